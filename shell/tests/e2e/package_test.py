#!/usr/bin/env python3
"""The Debian package: `cpack -G DEB` in the build folder, then

  - the file is sermovox_<version>_amd64.deb, its control names the package, the architecture and the
    libraries and run-time parts it needs, and it has no maintainer scripts (so installing and
    removing it never touch a user's data folder);
  - `dpkg -x` puts everything under /usr where the desktop looks for it: the launcher and the
    command-line tools in /usr/bin, the program in /usr/libexec/sermovox, the very tables of the build
    in /usr/share/sermovox, the menu entry, the icons, AppStream metadata that `appstreamcli validate
    --pedantic` accepts, and compressed manual pages that `man -w` finds;
  - the extracted sermovox-query runs a statement over the extracted tables.

Exit status: 0 passed, 1 failed, 77 skipped (cpack's DEB tools, appstreamcli or man are missing).
"""

import argparse
import filecmp
import glob
import gzip
import os
import shutil
import subprocess
import sys

SKIP = 77
TABLES = ["ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"]
NEEDED = ["libqt6widgets6", "qt6-qpa-plugins", "qt6-translations-l10n", "fonts-liberation"]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(args, **kwargs):
    result = subprocess.run(args, capture_output=True, text=True, **kwargs)
    check(result.returncode == 0, f"{' '.join(args)} failed:\n{result.stdout}{result.stderr}")
    return result.stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cpack", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--version", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    for tool in ("dpkg-deb", "dpkg-shlibdeps", "appstreamcli", "man"):
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is not installed (tools/setup.sh installs it)")
            return SKIP

    scratch = os.path.abspath(args.scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    print("cpack -G DEB")
    run([args.cpack, "-G", "DEB", "--config", os.path.join(args.build, "CPackConfig.cmake"), "-B", scratch])
    deb = os.path.join(scratch, f"sermovox_{args.version}_amd64.deb")
    check(os.path.isfile(deb), f"no {os.path.basename(deb)} among {os.listdir(scratch)}")

    print("the control data")
    control = run(["dpkg-deb", "--field", deb, "Package", "Architecture", "Depends"])
    fields = dict(line.split(": ", 1) for line in control.splitlines() if ": " in line)
    check(fields.get("Package") == "sermovox" and fields.get("Architecture") == "amd64", control)
    depends = [d.strip().split(" ")[0] for d in fields.get("Depends", "").split(",")]
    for package in NEEDED:
        check(package in depends, f"Depends does not name {package}: {fields.get('Depends')}")
    control_dir = os.path.join(scratch, "control")
    run(["dpkg-deb", "--control", deb, control_dir])
    scripts = [n for n in os.listdir(control_dir) if n in ("preinst", "postinst", "prerm", "postrm", "config")]
    check(not scripts, f"the package has maintainer scripts: {scripts}")

    print("the files")
    root = os.path.join(scratch, "root")
    run(["dpkg-deb", "-x", deb, root])
    check(sorted(os.listdir(root)) == ["usr"], f"files outside /usr: {os.listdir(root)}")
    usr = os.path.join(root, "usr")
    tools = ["sermovox", "sermovox-query", "sermovox-forms"]
    executables = [os.path.join(usr, "bin", t) for t in tools] + [
        os.path.join(usr, "libexec", "sermovox", name) for name in ("sermovox", "sermovox-launch")]
    for path in executables:
        check(os.path.isfile(path) and os.access(path, os.X_OK), f"{path} is missing or not executable")
    for table in TABLES:
        check(filecmp.cmp(os.path.join(usr, "share", "sermovox", table), os.path.join(args.build, "data", table),
                          shallow=False), f"/usr/share/sermovox/{table} is not the built table")
    check(os.path.isfile(os.path.join(usr, "share", "applications", "sermovox.desktop")), "no menu entry")
    check(len(glob.glob(os.path.join(usr, "share", "icons", "hicolor", "*", "apps", "sermovox.png"))) == 6,
          "the icons are not there in six sizes")
    check(os.path.isfile(os.path.join(usr, "share", "doc", "sermovox", "copyright")), "no copyright file")

    print("the AppStream metadata")
    metainfo = glob.glob(os.path.join(usr, "share", "metainfo", "*.metainfo.xml"))
    check(len(metainfo) == 1, f"expected one metainfo file, found {metainfo}")
    run(["appstreamcli", "validate", "--pedantic", "--no-net", metainfo[0]])

    print("the manual pages")
    man_path = os.path.join(usr, "share", "man")
    for tool in tools:
        page = os.path.join(man_path, "man1", f"{tool}.1.gz")
        with gzip.open(page, "rt", encoding="utf-8") as f:
            check(f".TH {tool.upper()} 1" in f.read(), f"{page} is not the manual page of {tool}")
        found = run(["man", "-w", "-M", man_path, tool]).strip()
        check(os.path.realpath(found) == os.path.realpath(page), f"man -w {tool} found {found!r}")

    print("the extracted sermovox-query")
    rows = run([os.path.join(usr, "bin", "sermovox-query"), "-C", os.path.join(usr, "share", "sermovox"),
                'SELECT lat,rus FROM ruslat.dbf WHERE UPPER(lat) LIKE UPPER("aqua, %") '
                'UNION SELECT lat,rus FROM ruslatx.dbf ORDER BY lat'])
    check(rows.startswith("aqua, ae f\t"), f"sermovox-query printed {rows[:200]!r}")

    shutil.rmtree(scratch, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, subprocess.TimeoutExpired) as e:
        print("FAILED:", e)
        sys.exit(1)
