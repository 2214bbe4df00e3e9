#!/usr/bin/env python3
"""Sermovox in a real window, driven as a person drives it.

Starts the built program under its own Xvfb display (no window manager) in a temporary folder with
fixture tables made by make-tables, drives it with xdotool, keyboard first, and compares every saved
list with the expected one byte for byte:

  1. start-up shows "Sermovox v 1.2"; a Latin phrase, Enter, saved through the save dialog;
     a screenshot of the main window goes to the output folder;
  2. the same for a Russian phrase typed in Cyrillic, a masked phrase, a word-mode phrase, and a
     proverb search after switching the base;
  3. the editor: an entry added, posted and the window closed; found by a search in the main
     window and in the saved list; read back from the table file on disk;
  3a. inflected forms that no entry begins with (one of the entry just added) find their entries;
     "Формы" opens the forms window, and a double click on a reading searches its headword;
  4. a rejected phrase shows the error box, Enter closes it, the list stays and the focus is back
     in the key field; then "Выход" ends the program with status 0;
  5. with proverb.dbf missing the program shows the error box, never the main window, and ends
     when Enter closes the box.

Usage:
  e2e.py run --program P --make-tables M --fixture DIR --out DIR
  e2e.py screenshot --program P --tables DIR --phrase TEXT --png FILE [--forms]
      (the picture of the main window after a search, for the README; with --forms the forms
      window stands beside it)

Exit status: 0 passed, 1 failed, 77 skipped (Xvfb is not installed).

The expected lists in fixture/expected are UTF-8 with LF line ends, so that they can be read; the
program writes Windows-1251 with CR LF and no line end after the closing rule. expected() turns the
one into the other and changes nothing else.
"""

import argparse
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77
MAIN_TITLE = "^Sermovox v 1.2$"
SAVE_TITLE = "^Сохранить как$"  # Qt's own texts are Russian
ERROR_TITLE = "^Error$"
START_ERROR_TITLE = "^Sermovox$"
EDITOR_TITLE = "^Редактирование дополнительной базы$"
FORMS_TITLE = "^Формы слова$"
RULE = b"-" * 78

# The main window's tab order; the navigator, panels and status line are no tab stops.
TAB_ORDER = ["E_str", "CB_lat", "CB_rus", "B_enter", "B_save", "B_ruslat", "B_proverb", "B_edit",
             "B_tch", "B_forms", "B_help", "B_about", "B_close", "DBGrid"]


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.05):
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# --- the X display -------------------------------------------------------------------------------

class Display:
    """A private Xvfb server, 1024x768x24 unless told, no window manager."""

    def __init__(self, screen="1024x768x24"):
        read_end, write_end = os.pipe()
        # -noreset: the server keeps the keyboard map set below when the program disconnects.
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            raise Failure("Xvfb did not start")
        self.name = ":" + number
        add_cyrillic_keys(self.name)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(5)
        except subprocess.TimeoutExpired:
            self.process.kill()


def add_cyrillic_keys(display):
    """Gives the Russian letters keys of their own in the server's keyboard map.

    Without them xdotool binds each Cyrillic character to a spare key just before pressing it and
    unbinds it right after; a program that reads the key later than that (busy at start-up, say)
    sees a key with no symbol and loses the character. Keys that send multimedia symbols are taken
    over; keys with no symbol at all are left to xdotool."""
    x = ctypes.CDLL("libX11.so.6")
    x.XOpenDisplay.restype = ctypes.c_void_p
    x.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
    x.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int, ctypes.POINTER(ctypes.c_int)]
    x.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.c_int]
    x.XFree.argtypes = [ctypes.c_void_p]
    x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x.XCloseDisplay.argtypes = [ctypes.c_void_p]
    dpy = x.XOpenDisplay(display.encode())
    if not dpy:
        raise Failure(f"cannot open display {display}")
    low, high = ctypes.c_int(), ctypes.c_int()
    x.XDisplayKeycodes(dpy, ctypes.byref(low), ctypes.byref(high))
    per = ctypes.c_int()
    count = high.value - low.value + 1
    syms = x.XGetKeyboardMapping(dpy, low.value, count, ctypes.byref(per))
    spare = [low.value + i for i in range(count) if 0x1008FF00 <= syms[i * per.value] <= 0x1008FFFF]
    x.XFree(syms)
    letters = [chr(c) for c in range(ord("а"), ord("я") + 1)]
    if len(spare) < len(letters):
        raise Failure("the X server has too few spare keys for the Russian letters")
    for keycode, letter in zip(spare, letters):
        pair = (ctypes.c_ulong * 2)(0x1000000 + ord(letter), 0x1000000 + ord(letter.upper()))
        x.XChangeKeyboardMapping(dpy, keycode, 2, pair, 1)
    x.XSync(dpy, 0)
    x.XCloseDisplay(dpy)


# --- the program ---------------------------------------------------------------------------------

class App:
    """One run of the program on a display, in a folder, and the keyboard that drives it."""

    def __init__(self, program, folder, display, scratch, shots):
        self.display = display
        self.shots = shots
        home = os.path.join(scratch, "home")
        runtime = os.path.join(scratch, "runtime")
        os.makedirs(home, exist_ok=True)
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "WAYLAND_", "XDG_")) and k not in ("DISPLAY", "HOME")}
        self.env.update(DISPLAY=display, HOME=home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"), QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8")
        self.log = open(os.path.join(scratch, "program.log"), "ab")
        self.process = subprocess.Popen([program], cwd=folder, env=self.env, stdout=self.log, stderr=self.log)
        self.focus_at = None  # the main window's control that has the focus, as the test expects it

    # xdotool
    def xdo(self, *args, check=True):
        result = tool(["xdotool", *args], self.env)
        if check and result.returncode != 0:
            raise Failure(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
        return result

    def windows(self, title, dialogs_only=False):
        found = self.xdo("search", "--onlyvisible", "--name", title, check=False).stdout.split()
        if dialogs_only:
            found = [w for w in found
                     if "_NET_WM_WINDOW_TYPE_DIALOG" in tool(["xprop", "-id", w, "_NET_WM_WINDOW_TYPE"], self.env).stdout]
        return found

    def wait_window(self, title, timeout=10.0):
        def probe():
            if self.process.poll() is not None:
                raise Failure(f"the program ended (status {self.process.returncode}) before showing {title}")
            found = self.windows(title)
            return found[0] if found else None
        return wait_for(f"a window titled {title}", probe, timeout)

    def wait_gone(self, window, title, timeout=10.0):
        wait_for(f"the window {title} to close", lambda: window not in self.windows(title), timeout)

    def focus(self, window):
        self.xdo("windowfocus", "--sync", window)

    def key(self, *keys):
        self.xdo("key", *keys)

    def type(self, text):
        self.xdo("type", text)

    def geometry(self, window):
        shell = dict(line.split("=", 1) for line in self.xdo("getwindowgeometry", "--shell", window).stdout.split())
        return int(shell["WIDTH"]), int(shell["HEIGHT"])

    def click(self, window, x, y, times=1):
        self.xdo("mousemove", "--window", window, str(x), str(y), "click", "--repeat", str(times), "1")

    def shot(self, window, name):
        path = os.path.join(self.shots, name)
        result = tool(["import", "-window", window, path], self.env)
        if result.returncode != 0:
            raise Failure(f"import -window {window}: {result.stderr.strip()}")
        return path

    def wait_exit(self, timeout=10.0):
        wait_for("the program to end", lambda: self.process.poll() is not None, timeout)
        return self.process.returncode

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    # The main window, as a person uses it.
    def start(self):
        self.main = self.wait_window(MAIN_TITLE)
        self.focus(self.main)
        self.focus_at = "E_str"  # the first activation puts the focus in the key field

    def tab_to(self, control):
        steps = (TAB_ORDER.index(control) - TAB_ORDER.index(self.focus_at)) % len(TAB_ORDER)
        if steps:
            self.key(*["Tab"] * steps)
        self.focus_at = control

    def press(self, button):
        """Tab to the button and Enter, which presses a focused button as Space does."""
        self.tab_to(button)
        self.key("Return")

    def search(self, phrase):
        self.tab_to("E_str")
        self.key("ctrl+a")
        self.type(phrase)
        self.key("Return")
        self.focus_at = "DBGrid"  # a search that runs moves the focus to the grid

    def switch_base(self, button):
        self.press(button)
        self.focus_at = "E_str"  # the base switch moves the focus to the key field

    def save_list(self, path):
        """"Сохранить", the file name typed into the save dialog, Enter; waits for the dialog to close."""
        self.press("B_save")
        dialog = self.wait_window(SAVE_TITLE)
        self.focus(dialog)
        self.key("ctrl+a")
        self.type(path)
        self.key("Return")
        self.wait_gone(dialog, SAVE_TITLE)
        self.focus(self.main)  # with no window manager the focus went to the root window

    def close_error_box(self, title):
        box = self.wait_window(title)
        self.shot(box, "error-box.png")
        self.focus(box)
        self.key("Return")
        self.wait_gone(box, title)


def tool(command, env, timeout=30):
    """Runs an X tool; one that hangs (a server grab that never ends, say) fails the test."""
    try:
        return subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"{' '.join(command)} did not end within {timeout} s") from None


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expected(fixture, name):
    with open(os.path.join(fixture, "expected", name), encoding="utf-8") as f:
        text = f.read()
    if text.endswith("\n"):
        text = text[:-1]
    return text.replace("\n", "\r\n").encode("cp1251")


def check_list(fixture, name, path, saved_dir):
    want = expected(fixture, name)
    got = wait_for_stable(path)
    shutil.copy(path, os.path.join(saved_dir, name))
    if got != want:
        raise Failure(f"{name}: the saved list differs from the expected one\n" + diff(want, got))
    print(f"  {name}: {len(got)} bytes, as expected")


def wait_for_stable(path, timeout=10.0):
    """The file once two reads 50 ms apart agree and it ends with the closing rule."""
    last = [None]

    def probe():
        data = read(path) if os.path.exists(path) else None
        done = data is not None and data == last[0] and data.endswith(RULE)
        last[0] = data
        return done
    try:
        wait_for(f"{path} to be complete", probe, timeout)
    except Failure:
        pass  # compare what is there; the difference says more than the time-out
    return read(path) if os.path.exists(path) else b""


def diff(want, got):
    w = want.split(b"\r\n")
    g = got.split(b"\r\n")
    lines = []
    for i in range(max(len(w), len(g))):
        a = w[i].decode("cp1251", "replace") if i < len(w) else None
        b = g[i].decode("cp1251", "replace") if i < len(g) else None
        if a != b:
            lines.append(f"  line {i + 1}: expected {a!r}\n  line {i + 1}:      got {b!r}")
    return "\n".join(lines[:20])


def settled_rows(path):
    """dbf_rows, or None while the file is being written."""
    try:
        return dbf_rows(path)
    except (IndexError, ValueError, UnicodeDecodeError):
        return None


def dbf_rows(path):
    """The rows of a DBF table that are not marked deleted, as (LAT, RUS) texts without padding."""
    data = read(path)
    count = int.from_bytes(data[4:8], "little")
    header = int.from_bytes(data[8:10], "little")
    size = int.from_bytes(data[10:12], "little")
    fields = []
    offset = 32
    while data[offset] != 0x0D:
        name = data[offset:offset + 11].split(b"\0")[0].decode("ascii")
        fields.append((name, data[offset + 16]))
        offset += 32
    rows = []
    for r in range(count):
        record = data[header + r * size:header + (r + 1) * size]
        if record[:1] == b"*":
            continue
        values, at = {}, 1
        for name, width in fields:
            values[name] = record[at:at + width].rstrip(b" ").decode("cp1251")
            at += width
        rows.append((values.get("LAT"), values.get("RUS")))
    return rows


# --- the steps -----------------------------------------------------------------------------------

def run(args):
    if not shutil.which("Xvfb"):
        print("SKIPPED: Xvfb is not installed (tools/setup.sh installs it)")
        return SKIP
    for name in ("xdotool", "xprop", "import"):
        if not shutil.which(name):
            raise Failure(f"{name} is not installed (tools/setup.sh installs it)")

    out = os.path.abspath(args.out)
    shutil.rmtree(out, ignore_errors=True)
    saved_dir = os.path.join(out, "saved")
    os.makedirs(saved_dir)
    scratch = tempfile.mkdtemp(prefix="sermovox-e2e-")
    display = Display()
    apps = []
    ok = False
    try:
        started = time.monotonic()
        tables = os.path.join(scratch, "tables")
        made = subprocess.run([args.make_tables, args.fixture, tables], capture_output=True, text=True)
        if made.returncode != 0:
            raise Failure(f"make-tables failed: {made.stderr.strip()}")
        lists = os.path.join(scratch, "saved")
        os.makedirs(lists)

        def start(folder):
            app = App(args.program, folder, display.name, scratch, out)
            apps.append(app)
            return app

        def saved(name):
            return os.path.join(lists, name)

        print("step 1: start-up, a Latin search, saved through the dialog")
        app = start(tables)
        app.start()
        app.search("temp")
        app.save_list(saved("1-latin.txt"))
        check_list(args.fixture, "1-latin.txt", saved("1-latin.txt"), saved_dir)
        time.sleep(0.3)  # let the main window repaint where the dialog was
        print("  screenshot:", app.shot(app.main, "main-window-step1.png"))

        print("step 2: Russian, masked, word-mode and proverb searches")
        app.search("вода")
        app.save_list(saved("2-russian.txt"))
        check_list(args.fixture, "2-russian.txt", saved("2-russian.txt"), saved_dir)
        app.search("*u?")
        app.save_list(saved("2-masked.txt"))
        check_list(args.fixture, "2-masked.txt", saved("2-masked.txt"), saved_dir)
        app.search("et sed")
        app.save_list(saved("2-words.txt"))
        check_list(args.fixture, "2-words.txt", saved("2-words.txt"), saved_dir)

        step3(app, args, tables, saved, saved_dir)
        step3a(app, args, saved, saved_dir)

        print("step 2, continued: a proverb search after switching the base")
        app.switch_base("B_proverb")
        app.search("amicus")
        app.save_list(saved("2-proverbs.txt"))
        check_list(args.fixture, "2-proverbs.txt", saved("2-proverbs.txt"), saved_dir)

        print("step 4: a rejected phrase")
        app.search("aqua-1")
        app.close_error_box(ERROR_TITLE)
        app.focus(app.main)
        # The box gave the focus back to the key field and left the list alone: saving now writes
        # the proverbs found before under the rejected phrase.
        app.focus_at = "E_str"
        app.save_list(saved("4-rejected.txt"))
        check_list(args.fixture, "4-rejected.txt", saved("4-rejected.txt"), saved_dir)
        app.press("B_close")
        status = app.wait_exit()
        if status != 0:
            raise Failure(f"'Выход' ended the program with status {status}, not 0")
        print("  'Выход' ended the program with status 0")

        print("step 5: proverb.dbf missing")
        broken = os.path.join(scratch, "broken")
        shutil.copytree(tables, broken)
        os.remove(os.path.join(broken, "proverb.dbf"))
        app = start(broken)
        box = wait_for("the start-up error box", lambda: first_visible(app, START_ERROR_TITLE), 10)
        app.shot(box, "start-up-error-box.png")
        app.focus(box)
        app.key("Return")
        status = app.wait_exit()
        if status != 1:
            raise Failure(f"the program ended with status {status}, not 1, after the start-up error")
        print("  the error box came, no main window, Enter ended the program with status 1")
        print(f"passed in {time.monotonic() - started:.1f} s")
        ok = True
        return 0
    except Failure:
        try:
            tool(["import", "-window", "root", os.path.join(out, "failure-screen.png")],
                 dict(os.environ, DISPLAY=display.name), timeout=10)
        except Failure:
            pass  # the picture only helps; the failure is reported anyway
        raise
    finally:
        for app in apps:
            app.stop()
        display.close()
        if ok:
            shutil.rmtree(scratch, ignore_errors=True)
        else:
            print(f"the program's folders and log stay in {scratch}")


def first_visible(app, title):
    """The first visible window titled so; fails as soon as the main window shows."""
    if app.windows(MAIN_TITLE):
        raise Failure("the main window showed although proverb.dbf is missing")
    if app.process.poll() is not None:
        raise Failure(f"the program ended (status {app.process.returncode}) with no error box")
    found = app.windows(title, dialogs_only=True)  # the splash can carry the same name
    return found[0] if found else None


def step3(app, args, tables, saved, saved_dir):
    """The editor: add an entry, post it, close; find it in the main window; see it on disk."""
    print("step 3: an entry added in the editor")
    entry = ("tempestivus, a, um", "своевременный, подходящий")
    app.press("B_edit")  # the dictionary is the current base: the editor opens ruslatx.dbf
    editor = app.wait_window(EDITOR_TITLE)
    app.focus(editor)
    # The grid has the focus: Insert starts a new row that takes typing at once; Tab goes to RUS.
    app.key("Insert")
    app.type(entry[0])
    app.key("Tab")
    app.type(entry[1])
    # The navigator's buttons take no focus, so posting is a click, as it is for a person. They are
    # ten of 34 pixels from 112 in the bottom panel (35 high, buttons 8 from its top, 25 high);
    # "Сохранить запись" is the eighth, "Закрыть" stands at 464, 75 wide.
    height = app.geometry(editor)[1]
    app.click(editor, 112 + 7 * 34 + 17, height - 35 + 8 + 12)
    additional = os.path.join(tables, "ruslatx.dbf")
    rows = wait_for("the posted entry in ruslatx.dbf", lambda: settled_rows(additional) == [entry] and [entry])
    print(f"  ruslatx.dbf read back from disk: {rows}")
    app.click(editor, 464 + 75 // 2, height - 35 + 8 + 12)
    app.wait_gone(editor, EDITOR_TITLE)
    app.focus(app.main)
    app.search("tempes")
    app.save_list(saved("3-added.txt"))
    check_list(args.fixture, "3-added.txt", saved("3-added.txt"), saved_dir)


def step3a(app, args, saved, saved_dir):
    """Inflected forms found through their entries; the forms window and a reading chosen there."""
    print("step 3a: inflected forms, the forms window")
    # "temporibus" is a form of tempus, "tempestivis" of the entry added in step 3: no entry begins
    # with either, so the list is the entries of their forms.
    app.search("temporibus tempestivis")
    app.save_list(saved("3a-forms.txt"))
    check_list(args.fixture, "3a-forms.txt", saved("3a-forms.txt"), saved_dir)
    app.press("B_forms")
    forms = app.wait_window(FORMS_TITLE)
    app.focus(forms)
    time.sleep(0.3)  # let the window paint its readings
    print("  screenshot:", app.shot(forms, "forms-window.png"))
    # The readings list stands at 8, 24; under its header (17 pixels) the first row, the reading of
    # "temporibus" as a form of tempus, reaches from 41 to 55.
    app.click(forms, 60, 48, times=2)
    app.key("Escape")  # the forms window hides; the main window has searched "tempus"
    app.wait_gone(forms, FORMS_TITLE)
    app.focus(app.main)
    app.focus_at = "DBGrid"  # the search moved the focus to the grid
    app.save_list(saved("3a-chosen.txt"))
    check_list(args.fixture, "3a-chosen.txt", saved("3a-chosen.txt"), saved_dir)


def screenshot(args):
    """The main window on the given tables after a search, the picture shown in the README; with
    --forms, the forms window beside it."""
    if not shutil.which("Xvfb"):
        print("Xvfb is not installed (tools/setup.sh installs it)")
        return 1
    scratch = tempfile.mkdtemp(prefix="sermovox-shot-")
    folder = os.path.join(scratch, "tables")
    shutil.copytree(args.tables, folder)
    display = Display("1320x768x24" if args.forms else "1024x768x24")
    app = App(args.program, folder, display.name, scratch, scratch)
    try:
        app.start()
        if args.phrase:
            app.search(args.phrase)
        if args.forms:
            forms_beside_main(app, args.png)
        else:
            time.sleep(0.5)
            shutil.copy(app.shot(app.main, "main.png"), args.png)
        print("wrote", args.png)
    finally:
        app.stop()
        display.close()
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


def forms_beside_main(app, png):
    """Opens the forms window, puts it right of the main window, and takes both in one picture."""
    app.press("B_forms")
    forms = app.wait_window(FORMS_TITLE)
    app.xdo("windowmove", "--sync", app.main, "0", "0")
    main_width, main_height = app.geometry(app.main)
    app.xdo("windowmove", "--sync", forms, str(main_width + 8), "0")
    forms_width, forms_height = app.geometry(forms)
    app.focus(forms)
    time.sleep(0.5)
    whole = os.path.join(app.shots, "root.png")
    tool(["import", "-window", "root", whole], app.env)
    size = f"{main_width + 8 + forms_width}x{max(main_height, forms_height)}+0+0"
    result = tool(["/usr/bin/convert", whole, "-crop", size, "+repage", png], app.env)
    if result.returncode != 0:
        raise Failure(f"convert: {result.stderr.strip()}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    r = sub.add_parser("run")
    r.add_argument("--program", required=True)
    r.add_argument("--make-tables", required=True)
    r.add_argument("--fixture", required=True)
    r.add_argument("--out", required=True)
    s = sub.add_parser("screenshot")
    s.add_argument("--program", required=True)
    s.add_argument("--tables", required=True)
    s.add_argument("--phrase", default="")
    s.add_argument("--png", required=True)
    s.add_argument("--forms", action="store_true")
    args = parser.parse_args()
    for name in ("program", "make_tables", "fixture", "tables"):
        if getattr(args, name, None):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    try:
        return run(args) if args.command == "run" else screenshot(args)
    except Failure as e:
        print("FAILED:", e)
        return 1


if __name__ == "__main__":
    sys.exit(main())
