#!/usr/bin/env python3
"""sermovox-query as a user runs it: rows as UTF-8 on stdout, and exit status 1 with a message on
stderr for a bad command line, an engine error or output that cannot be written.

    query_tool_test.py PROGRAM TABLES_DIR
"""
import subprocess
import sys

program, tables = sys.argv[1], sys.argv[2]
AQUA = ('SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER("aqua%") '
        'UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat')
failures = []


def run(args, stdout=subprocess.PIPE):
    return subprocess.run([program] + args, stdout=stdout, stderr=subprocess.PIPE, timeout=60)


def expect(name, condition, result):
    if not condition:
        failures.append('%s: exit %s, stdout %r, stderr %r' % (
            name, result.returncode, (result.stdout or b'')[:200], result.stderr[:300]))


listing = run(['-C', tables, AQUA])
lines = listing.stdout.decode('utf-8').splitlines()
expect('rows', listing.returncode == 0 and any(l.startswith('aqua, ae f\tвода') for l in lines)
       and all(l.lower().startswith('aqua') for l in lines), listing)

with open('/dev/full', 'wb') as full:
    result = run(['-C', tables, AQUA], stdout=full)
expect('full disk', result.returncode == 1 and 'нет места на диске' in result.stderr.decode(), result)

for name, args in [('-C without a folder', ['-C']),
                   ('-C and a statement but no folder', ['-C', AQUA]),
                   ('no statement', []),
                   ('two statements', [AQUA, AQUA])]:
    result = run(args)
    expect(name, result.returncode == 1 and result.stderr and not result.stdout, result)

missing = run(['-C', '/nonexistent-folder', AQUA])
expect('missing folder', missing.returncode == 1 and 'ruslat.dbf' in missing.stderr.decode(), missing)

for failure in failures:
    print('FAIL', failure)
sys.exit(1 if failures else 0)
