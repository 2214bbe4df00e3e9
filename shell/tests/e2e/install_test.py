#!/usr/bin/env python3
"""The installed tree: `cmake --install` into a temporary prefix, then

  - the menu entry passes desktop-file-validate, in the source tree and where it is installed;
  - the files are where the desktop expects them: bin/sermovox, the program and its launcher in
    libexec/sermovox, the four shipped tables (the very bytes of the build) in share/sermovox, the
    menu entry, the icon in each hicolor size, each picture of its size, and the AppStream metadata,
    which appstreamcli validate --pedantic accepts;
  - the launcher gives the user a data folder with copies of the tables, refreshes the main tables
    when the shipped ones change and never overwrites the user's additional tables;
  - bin/sermovox starts the installed program (offscreen) in the user's data folder, and refuses to
    start with no display at all.

Exit status: 0 passed, 1 failed, 77 skipped (desktop-file-validate or appstreamcli is not installed).
"""

import argparse
import filecmp
import os
import shutil
import stat
import struct
import subprocess
import sys
import time

SKIP = 77
TABLES = ["ruslat.dbf", "ruslatx.dbf", "proverb.dbf", "proverbx.dbf"]
ICON_SIZES = [16, 32, 48, 64, 128, 256]


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def validate(path):
    result = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    errors = [line for line in result.stdout.splitlines() if ": error:" in line]
    check(result.returncode == 0 and not errors, f"desktop-file-validate {path}:\n{result.stdout}{result.stderr}")


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    check(head[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is not a PNG picture")
    return struct.unpack(">II", head[16:24])


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line and not line.startswith("#"):
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


def user_env(root, **extra):
    env = {k: v for k, v in os.environ.items()
           if not k.startswith(("QT_", "WAYLAND_", "XDG_")) and k not in ("DISPLAY", "HOME")}
    env.update(HOME=os.path.join(root, "home"), XDG_DATA_HOME=os.path.join(root, "data"))
    env.update(extra)
    return env


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--scratch", required=True)
    args = parser.parse_args()
    for tool, package in (("desktop-file-validate", "desktop-file-utils"), ("appstreamcli", "appstream")):
        if not shutil.which(tool):
            print(f"SKIPPED: {tool} is not installed (tools/setup.sh installs {package})")
            return SKIP

    scratch = os.path.abspath(args.scratch)
    shutil.rmtree(scratch, ignore_errors=True)
    prefix = os.path.join(scratch, "prefix")

    print("the menu entry in the source tree")
    source_entry = os.path.join(args.source, "data", "sermovox.desktop")
    validate(source_entry)
    entry = desktop_entry(source_entry)
    check(entry.get("Name") == "Sermovox", "Name is not Sermovox")
    check(entry.get("Comment") and entry.get("Comment[ru]"), "an English or Russian comment is missing")
    check(entry.get("Categories") == "Education;Dictionary;", "Categories are not Education;Dictionary;")
    check(entry.get("Exec") == "sermovox" and entry.get("Icon") == "sermovox", "Exec or Icon is not sermovox")

    print("cmake --install into", prefix)
    result = subprocess.run([args.cmake, "--install", args.build, "--prefix", prefix], capture_output=True, text=True)
    check(result.returncode == 0, f"cmake --install failed:\n{result.stdout}{result.stderr}")

    print("the installed files")
    wrapper = os.path.join(prefix, "bin", "sermovox")
    program = os.path.join(prefix, "libexec", "sermovox", "sermovox")
    launcher = os.path.join(prefix, "libexec", "sermovox", "sermovox-launch")
    shipped = os.path.join(prefix, "share", "sermovox")
    for path in (wrapper, program, launcher):
        check(os.path.isfile(path) and os.stat(path).st_mode & stat.S_IXUSR, f"{path} is missing or not executable")
    with open(program, "rb") as f:
        check(f.read(4) == b"\x7fELF", f"{program} is not the built program")
    for table in TABLES:
        installed = os.path.join(shipped, table)
        check(os.path.isfile(installed), f"{installed} is missing")
        check(filecmp.cmp(installed, os.path.join(args.build, "data", table), shallow=False),
              f"{installed} differs from the built table")
    installed_entry = os.path.join(prefix, "share", "applications", "sermovox.desktop")
    check(os.path.isfile(installed_entry), f"{installed_entry} is missing")
    validate(installed_entry)
    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps", "sermovox.png")
        check(os.path.isfile(icon), f"{icon} is missing")
        check(png_size(icon) == (size, size), f"{icon} is {png_size(icon)}, not {size}x{size}")
    metainfo = os.path.join(prefix, "share", "metainfo", "io.github.sermovox.sermovox.metainfo.xml")
    result = subprocess.run(["appstreamcli", "validate", "--pedantic", "--no-net", metainfo],
                            capture_output=True, text=True)
    check(result.returncode == 0, f"appstreamcli validate {metainfo}:\n{result.stdout}{result.stderr}")

    print("the launcher and the user's data folder")
    stub = os.path.join(scratch, "stub")
    with open(stub, "w") as f:
        f.write('#!/bin/sh\npwd > "$HOME/ran-in"\n')
    os.chmod(stub, 0o755)
    user = os.path.join(scratch, "user")
    os.makedirs(os.path.join(user, "home"))
    data = os.path.join(user, "data", "sermovox")
    env = user_env(user, QT_QPA_PLATFORM="offscreen")
    subprocess.run([launcher, stub, shipped], env=env, check=True)
    with open(os.path.join(user, "home", "ran-in")) as f:
        check(f.read().strip() == data, "the launcher did not start the program in the user's data folder")
    for table in TABLES:
        check(filecmp.cmp(os.path.join(data, table), os.path.join(shipped, table), shallow=False),
              f"the user's {table} is not a copy of the shipped one")
    # The user's own entries, and a main table left from an older version.
    for table, content in (("ruslatx.dbf", b"the user's own entries"), ("proverbx.dbf", b"the user's own proverbs"),
                           ("ruslat.dbf", b"an older dictionary")):
        with open(os.path.join(data, table), "wb") as f:
            f.write(content)
    subprocess.run([launcher, stub, shipped], env=env, check=True)
    check(open(os.path.join(data, "ruslatx.dbf"), "rb").read() == b"the user's own entries",
          "the launcher overwrote the user's ruslatx.dbf")
    check(open(os.path.join(data, "proverbx.dbf"), "rb").read() == b"the user's own proverbs",
          "the launcher overwrote the user's proverbx.dbf")
    check(filecmp.cmp(os.path.join(data, "ruslat.dbf"), os.path.join(shipped, "ruslat.dbf"), shallow=False),
          "the launcher did not refresh ruslat.dbf from the shipped one")

    print("bin/sermovox with no display")
    result = subprocess.run([wrapper], env=user_env(user), capture_output=True, text=True, timeout=30)
    check(result.returncode == 1 and "DISPLAY" in result.stderr,
          f"with no display bin/sermovox gave status {result.returncode} and said {result.stderr!r}")

    print("bin/sermovox starts the installed program in a new user's data folder")
    fresh = os.path.join(scratch, "fresh")
    os.makedirs(os.path.join(fresh, "home"))
    runtime = os.path.join(fresh, "runtime")
    os.makedirs(runtime, mode=0o700)
    log_path = os.path.join(fresh, "program.log")
    log = open(log_path, "wb")
    process = subprocess.Popen([wrapper], env=user_env(fresh, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime),
                               stdout=log, stderr=log)
    try:
        fresh_data = os.path.join(fresh, "data", "sermovox")
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline and process.poll() is None:
            if os.path.realpath(f"/proc/{process.pid}/exe") == os.path.realpath(program):
                break
            time.sleep(0.05)
        time.sleep(1.0)  # long enough to fail on a table it cannot open, or a library it cannot find
        if process.poll() is not None:
            with open(log_path, errors="replace") as f:
                raise Failure(f"the installed program ended with status {process.returncode}: {f.read()!r}")
        check(os.path.realpath(f"/proc/{process.pid}/exe") == os.path.realpath(program),
              "bin/sermovox did not end up running the installed program")
        check(os.path.realpath(f"/proc/{process.pid}/cwd") == os.path.realpath(fresh_data),
              "the installed program does not run in the user's data folder")
        for table in TABLES:
            check(os.path.isfile(os.path.join(fresh_data, table)), f"the new user got no {table}")
    finally:
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        log.close()
    shutil.rmtree(scratch, ignore_errors=True)
    print("passed")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except (Failure, subprocess.CalledProcessError, subprocess.TimeoutExpired) as e:
        print("FAILED:", e)
        sys.exit(1)
