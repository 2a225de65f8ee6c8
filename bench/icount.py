#!/usr/bin/env python3
"""Counts the instructions of one figure per statement run, under callgrind.

    bench/icount.py build/bench/order_queries_bench '^TagNoDupCheck/small/layer/' --shop=small

Runs the benchmark under valgrind's callgrind with a dump of the counts at the start and at the
end of every timed loop, adds up the instructions of the timed loops alone (set-up, capture and
reporting left out) and divides them by the sqlite3_reset calls in them: one per statement run,
for the layer (its kept statement given back) and the anchor alike. COUNT_FN=<function> counts
the calls of another function instead. The installed libbenchmark (1.7) takes no iteration count
on its command line ("--benchmark_min_time=200x" is not one), and the statement benchmarks set
their own minimum time: the loops run by time, and the count does not depend on how many ran.
KEEP=<folder> keeps the dumps for callgrind_annotate.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile


def main(binary, pattern, extra):
    keep = os.environ.get("KEEP")
    folder = keep or tempfile.mkdtemp(prefix="icount")
    os.makedirs(folder, exist_ok=True)
    out = os.path.join(folder, "cg.out")
    for old in glob.glob(out + "*"):
        os.remove(old)
    subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, "--compress-strings=no",
                    "--compress-pos=no", "--dump-before=benchmark::State::StartKeepRunning*",
                    "--dump-before=benchmark::State::FinishKeepRunning*", binary, "--benchmark_filter=" + pattern,
                    "--benchmark_enable_random_interleaving=false"] + extra,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    target = os.environ.get("COUNT_FN", "sqlite3_reset")
    instructions = 0
    calls = 0
    for dump in glob.glob(out + "*"):
        with open(dump, errors="replace") as f:
            text = f.read()
        trigger = next((line for line in text.splitlines() if line.startswith("desc: Trigger")), "")
        if "FinishKeepRunning" not in trigger:
            continue  # the counts before a timed loop
        total = re.search(r"^(?:summary|totals):\s+(\d+)", text, re.M)
        instructions += int(total.group(1)) if total else 0
        called = None
        for line in text.splitlines():
            if line.startswith("cfn="):
                called = line[4:]
            elif line.startswith("calls=") and called is not None:
                if called == target:
                    calls += int(line.split("=")[1].split()[0])
                called = None
    if not keep:
        shutil.rmtree(folder)
    print("%-50s %9d instructions per run (%d runs)" % (pattern, instructions // max(calls, 1), calls))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3:])
