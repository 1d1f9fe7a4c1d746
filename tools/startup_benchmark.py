#!/usr/bin/env python3
"""How long the table takes to come up, against a plain Qt window.

Starts the program and the reference window (the build's `startup_reference`) one after the
other on a virtual display of their own, several times each, and measures from the start of
the process to the moment its window is mapped (the X server's MapNotify, watched with xev).
Prints the median of each and their ratio.

    tools/startup_benchmark.py [--build build] [--runs 15] [--table-scale PERCENT]

Needs Xvfb, xev, xprop and xdotool. The program runs from a copy of itself in a temporary
folder with the files it ships with (the table at its smallest unless --table-scale says
otherwise) and a runtime folder of its own, so the build's Data folder is left as it is.
"""

import argparse
import glob
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_display():
    for number in range(90, 140):
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        display = f":{number}"
        server = subprocess.Popen(
            ["Xvfb", display, "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                return server, display
            time.sleep(0.05)
        server.kill()
    sys.exit("no virtual display could be started")


def window_name(display, window):
    result = subprocess.run(["xdotool", "getwindowname", window], capture_output=True, text=True,
                            env=dict(os.environ, DISPLAY=display))
    return result.stdout.strip()


def is_splash(display, window):
    # The splash carries the program's name too; only its window type tells it from the table.
    result = subprocess.run(["xprop", "-id", window, "_NET_WM_WINDOW_TYPE"], capture_output=True,
                            text=True, env=dict(os.environ, DISPLAY=display))
    return "_NET_WM_WINDOW_TYPE_SPLASH" in result.stdout


def time_to_map(command, title, display, env, watcher):
    """Seconds from starting `command` until a window titled `title` is mapped."""
    started = time.monotonic()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        while True:
            line = watcher.stdout.readline()
            if not line:
                sys.exit("the event watcher ended")
            if not line.startswith("MapNotify"):
                continue
            mapped = time.monotonic()
            # The next line names the window: "    event 0x..., window 0x..., override NO"
            detail = watcher.stdout.readline()
            window = detail.split("window ")[1].split(",")[0] if "window " in detail else ""
            if window and window_name(display, window) == title and not is_splash(display, window):
                return mapped - started
    finally:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build", help="the build folder (default: build)")
    parser.add_argument("--runs", type=int, default=15, help="starts of each (default: 15)")
    parser.add_argument("--table-scale", type=int, metavar="PERCENT",
                        help="the table size the player chose last, in percent of the smallest "
                             "(default: none chosen, as at a first start)")
    arguments = parser.parse_args()

    build = os.path.abspath(arguments.build)
    program = os.path.join(build, "dravik")
    reference = os.path.join(build, "startup_reference")
    for needed in (program, reference):
        if not os.access(needed, os.X_OK):
            sys.exit(f"{needed} is missing: build the targets dravik and startup_reference")

    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "program")
        os.makedirs(folder)
        shutil.copy2(program, folder)
        for module in glob.glob(os.path.join(build, "dravik-*.so")):
            shutil.copy2(module, folder)
        # The files the program ships with, as a new player first has them; the build's own
        # Data folder holds whatever was last played there.
        for sub, shipped in (("Data", "data"), ("Sounds", "sounds")):
            shutil.copytree(os.path.join(SOURCE, shipped), os.path.join(folder, sub))
        if arguments.table_scale:
            with open(os.path.join(folder, "Data", "DVK.DAT"), "w", newline="") as master:
                master.write(f"[Options]\r\nTableScale={arguments.table_scale}\r\n")
        # A desktop session's runtime folder is in memory (/run/user/...): the lock the program
        # takes there costs nothing. One on the disk would be flushed at every start.
        memory = "/dev/shm" if os.path.isdir("/dev/shm") else None
        runtime = tempfile.mkdtemp(prefix="dravik-runtime-", dir=memory)

        server, display = start_display()
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM="xcb")
        watcher = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                   env=env, stdout=subprocess.PIPE, text=True)
        try:
            time.sleep(0.3)
            # One start of each first, so that neither pays for a cold disk cache.
            time_to_map([reference], "Reference", display, env, watcher)
            time_to_map([os.path.join(folder, "dravik")], "Dravik", display, env, watcher)
            plain, table = [], []
            for _ in range(arguments.runs):
                plain.append(time_to_map([reference], "Reference", display, env, watcher))
                table.append(time_to_map([os.path.join(folder, "dravik")], "Dravik", display,
                                         env, watcher))
        finally:
            watcher.terminate()
            server.terminate()
            watcher.wait()
            server.wait()
            shutil.rmtree(runtime, ignore_errors=True)

    plain_median = statistics.median(plain)
    table_median = statistics.median(table)
    print(f"reference window: median {plain_median * 1000:.0f} ms over {len(plain)} starts")
    print(f"table window:     median {table_median * 1000:.0f} ms over {len(table)} starts")
    print(f"ratio:            {table_median / plain_median:.2f}")


if __name__ == "__main__":
    main()
