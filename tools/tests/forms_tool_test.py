#!/usr/bin/env python3
"""sermovox-forms as a user runs it: one UTF-8 line "WORD<TAB>LAT<TAB>GRAMMAR" for every entry a
word can come from, the word alone when it has none, words from the arguments or from standard
input, the paradigm of one entry, the unread entries, and exit status 1 with a message on stderr
for a bad command line, a missing table or an unknown entry.

    forms_tool_test.py PROGRAM TABLES_DIR
"""
import subprocess
import sys

program, tables = sys.argv[1], sys.argv[2]
failures = []


def run(args, stdin=None, stdout=subprocess.PIPE):
    return subprocess.run([program] + args, input=stdin, stdout=stdout, stderr=subprocess.PIPE,
                          timeout=60)


def expect(name, condition, result):
    if not condition:
        failures.append('%s: exit %s, stdout %r, stderr %r' % (
            name, result.returncode, (result.stdout or b'')[:300], result.stderr[:300]))


def lines(result):
    return result.stdout.decode('utf-8').splitlines()


words = run(['-C', tables, 'tulit', 'Hominum', 'xyzzy'])
out = lines(words)
expect('analyses', words.returncode == 0
       and 'tulit\tfero, tuli, latum, ferre\t3 л. ед. ч. перф. действ. изъяв.' in out
       and 'Hominum\thomo, inis m\tрод. п. мн. ч.' in out
       and out[-1] == 'xyzzy', words)

text = run(['-C', tables], stdin='Gallia est omnis divisa in partes tres,\nquarum unam incolunt Belgae.\n'.encode())
given = [line.split('\t')[0] for line in lines(text)]
expect('standard input', text.returncode == 0 and given[0] == 'Gallia' and 'Belgae' in given
       and 'quarum' in given and all(',' not in w and '.' not in w for w in given), text)

macrons = run(['-C', tables, 'dīvīsa', 'вода'], stdin=None)
expect('words that are not Latin letters', macrons.returncode == 0
       and lines(macrons) == ['dīvīsa', 'вода'], macrons)

marked = run(['-C', tables], stdin='Gallia est omnis dīvīsa — in partes trēs.\n'.encode())
given = [line.split('\t')[0] for line in lines(marked)]
expect('a line with macrons and a dash', marked.returncode == 0 and 'dīvīsa' in given
       and 'trēs' in given and '—' not in given and 'partes' in given, marked)

paradigm = run(['-C', tables, '--paradigm', 'aqua, ae f'])
table = lines(paradigm)
expect('paradigm', paradigm.returncode == 0 and table[0] == 'aqua, ae f'
       and any(l.startswith('род. п.') and 'aquae' in l and 'aquarum' in l for l in table), paradigm)

unread = run(['-C', tables, '--unread'])
expect('unread', unread.returncode == 0 and all('\t' not in l for l in lines(unread)), unread)

with open('/dev/full', 'wb') as full:
    result = run(['-C', tables, 'amo'], stdout=full)
expect('full disk', result.returncode == 1 and 'нет места на диске' in result.stderr.decode(), result)

for name, args in [('-C without a folder', ['-C']),
                   ('--paradigm without an entry', ['-C', tables, '--paradigm']),
                   ('unknown option', ['-C', tables, '--frobnicate']),
                   ('unknown entry', ['-C', tables, '--paradigm', 'aqua, ae m']),
                   ('--paradigm and words', ['-C', tables, '--paradigm', 'aqua, ae f', 'amo'])]:
    result = run(args)
    expect(name, result.returncode == 1 and result.stderr and not result.stdout, result)

missing = run(['-C', '/nonexistent-folder', 'amo'])
expect('missing folder', missing.returncode == 1 and 'ruslat.dbf' in missing.stderr.decode(), missing)

for failure in failures:
    print('FAIL', failure)
sys.exit(1 if failures else 0)
