#!/usr/bin/env python3
"""Start-up to the login dialog first drawn, beside a Qt Widgets hello-world, in paired runs.

    bench/start_pairs.py --build build [--runs 30] [--program path/to/tolviaM [--program other/tolviaM]]

Both programs start on one Xvfb of the script's own with the first-drawn probe preloaded
(build/bench/libfirst_drawn_probe.so), which ends each process once its first window is drawn.
The programs take turns, the order reversed from round to round; given two tolviaM (say two
builds), each is printed beside the same hello-world runs. tolviaM runs on a
shop folder made once in a temporary folder from the runnable folder (its first start fills
the database). Prints the medians, their ratio and the load average.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

LINE = re.compile(rb"\[first-drawn\] mapped=(\d+) drawn=(\d+) cpu=(\d+) minflt=(\d+) window=(\S*)")


def start_xvfb():
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(read, 16)
        if not chunk:
            sys.exit("Xvfb did not start")
        number += chunk
    os.close(read)
    return server, ":" + number.decode().strip()


def make_shop(stage, home, environment, program):
    for folder in ("conf", "data", "template", "log", "lib", "backup", "images", "tmp"):
        os.makedirs(os.path.join(home, folder), exist_ok=True)
    shutil.copy(os.path.join(stage, "conf", "tolvia.conf"), os.path.join(home, "conf", "tolvia.conf"))
    shutil.copy(os.path.join(stage, "template", "init.tolvia.db3"), os.path.join(home, "template", "init.tolvia.db3"))
    for name in os.listdir(os.path.join(stage, "images")):
        shutil.copy(os.path.join(stage, "images", name), os.path.join(home, "images", name))
    first = dict(environment, TOLVIA_TEST_AUTOCLOSE="1")
    subprocess.run([program, token_of(home)], env=first, stderr=subprocess.DEVNULL, timeout=120, check=False)
    if not os.path.exists(os.path.join(home, "data", "tolvia.db3")):
        sys.exit("the first start made no database")


def token_of(home):
    with open(os.path.join(home, "conf", "tolvia.conf"), encoding="utf-8") as conf:
        for line in conf:
            if line.startswith("token="):
                return line.split("=", 1)[1].strip()
    return "TolviaLaunch-5B7E"


def one_run(command, environment, expected):
    start = time.monotonic_ns()
    finished = subprocess.run(command, env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=60)
    found = LINE.search(finished.stderr)
    if not found:
        sys.exit("no first-drawn line from %s: %s" % (command[0], finished.stderr[-400:]))
    mapped, drawn, cpu, minflt = (int(x) for x in found.groups()[:4])
    window = found.group(5).decode()
    if window not in expected:
        sys.exit("%s drew %s first, not %s" % (command[0], window, " or ".join(expected)))
    return {"mapped": (mapped - start) / 1e6, "drawn": (drawn - start) / 1e6, "cpu": cpu / 1e3, "minflt": minflt}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--program", action="append", help="tolviaM to time (default: the build's stage); twice for two")
    parser.add_argument("--runs", type=int, default=30)
    options = parser.parse_args()
    build = os.path.abspath(options.build)
    stage = os.path.join(build, "stage")
    programs = [os.path.abspath(p) for p in (options.program or [os.path.join(stage, "tolviaM")])]
    names = ["tolviaM"] if len(programs) == 1 else ["tolviaM %d" % (k + 1) for k in range(len(programs))]
    hello = os.path.join(build, "bench", "hello_widgets")
    probe = os.path.join(build, "bench", "libfirst_drawn_probe.so")

    server, display = start_xvfb()
    try:
        with tempfile.TemporaryDirectory() as work:
            home = os.path.join(work, "shop")
            environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", TOLVIA_HOME=home)
            environment.pop("TOLVIA_TEST_AUTOCLOSE", None)
            make_shop(stage, home, environment, programs[0])
            probed = dict(environment, LD_PRELOAD=probe)
            commands = {name: [program, token_of(home)] for name, program in zip(names, programs)}
            commands["hello"] = [hello]
            windows = {name: ("TfLogin",) for name in names}
            windows["hello"] = ("QDialog",)
            results = {name: [] for name in commands}
            # One start of each first, not counted: the files are in the page cache for all.
            for name, command in commands.items():
                one_run(command, probed, windows[name])
            for run in range(options.runs):
                order = list(commands) if run % 2 == 0 else list(reversed(list(commands)))
                for name in order:
                    results[name].append(one_run(commands[name], probed, windows[name]))
    finally:
        server.terminate()
        server.wait()

    with open("/proc/loadavg") as load:
        loadavg = " ".join(load.read().split()[:3])
    print("start-up to the first window drawn, %d paired runs taking turns, load %s" % (options.runs, loadavg))
    for name, program in zip(names, programs):
        if len(programs) > 1:
            print("%s: %s" % (name, program))
    median = {name: {key: statistics.median(r[key] for r in runs) for key in ("mapped", "drawn", "cpu", "minflt")}
              for name, runs in results.items()}
    for name in names:
        for key, unit in (("drawn", "ms"), ("mapped", "ms"), ("cpu", "ms"), ("minflt", "")):
            a, b = median[name][key], median["hello"][key]
            print("  %-7s %s %9.1f %-2s  hello %9.1f %-2s  %.2f x" % (key, name, a, unit, b, unit, a / b))
        ratios = sorted(a["drawn"] / b["drawn"] for a, b in zip(results[name], results["hello"]))
        print("  drawn, ratio of each pair: median %.2f, quartiles %.2f-%.2f" %
              (statistics.median(ratios), ratios[len(ratios) // 4], ratios[(3 * len(ratios)) // 4]))


if __name__ == "__main__":
    main()
