#!/usr/bin/env python3
"""Prints each figure of a Google Benchmark run beside its anchor and their ratio.

Run a benchmark with --benchmark_out=run.json (and repetitions, as every benchmark here has),
then: bench/ratios.py run.json. A figure "<name>/layer" (or "<name>/layer_in_sequence",
"<name>/layer_and_model", "<name>/service", "<name>") is paired with "<name>/sqlite" or, for the restore,
"<name>/sqlite_bulk_insert"; the medians are compared (real time, or the rate counter when
both have one). The load average of the run's machine is printed first.
"""
import json
import re
import sys

ANCHORS = ("sqlite", "sqlite_bulk_insert")


def main(path):
    with open(path) as f:
        run = json.load(f)
    context = run.get("context", {})
    load = context.get("load_avg")
    if load:
        print("load average during the run:", " ".join("%.2f" % v for v in load))
    medians = {}
    aggregated = {b["run_name"] for b in run["benchmarks"] if b.get("run_type") == "aggregate"}
    for b in run["benchmarks"]:
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") != "median":
                continue
        elif b["run_name"] in aggregated:
            continue
        name = re.sub(r"/(?:repeats|iterations|min_time):[^/]*", "", b["run_name"]).replace("/real_time", "")
        medians[name] = b
    rows = []
    for name, b in medians.items():
        parts = name.split("/")
        if parts[-1] in ANCHORS:
            continue
        base = "/".join(parts[:-1]) if parts[-1] in ("layer", "layer_in_sequence", "layer_and_model", "service") else name
        anchor = next((medians[base + "/" + a] for a in ANCHORS if base + "/" + a in medians), None)
        if anchor is None:
            rows.append((name, b["real_time"], b["time_unit"], None, None))
            continue
        if "rows_per_s" in b and "rows_per_s" in anchor:
            rows.append((name, b["rows_per_s"], "rows/s", anchor["rows_per_s"], b["rows_per_s"] / anchor["rows_per_s"]))
        else:
            rows.append((name, b["real_time"], b["time_unit"], anchor["real_time"], b["real_time"] / anchor["real_time"]))
    width = max((len(r[0]) for r in rows), default=10)
    print("%-*s %12s %12s %6s %s" % (width, "figure (median)", "figure", "anchor", "unit", "ratio"))
    for name, value, unit, anchor, ratio in sorted(rows):
        if anchor is None:
            print("%-*s %12.4g %12s %6s" % (width, name, value, "-", unit))
        else:
            print("%-*s %12.4g %12.4g %6s %.2f" % (width, name, value, anchor, unit, ratio))


if __name__ == "__main__":
    main(sys.argv[1])
