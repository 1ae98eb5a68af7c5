#!/usr/bin/env python3
"""Runs every benchmark program of a folder and prints their figures as one table.

A benchmark states its target as its label: state.SetLabel("at most 50 ms").
"""
import json
import pathlib
import subprocess
import sys
import tempfile

STANDARD_FIELDS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
    "error_occurred", "error_message",
}


def measure(program, arguments):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run([program, f"--benchmark_out={report.name}", *arguments], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        text = pathlib.Path(report.name).read_text()
    return json.loads(text)["benchmarks"] if text else []


def row_of(result):
    if result.get("error_occurred"):
        return result["name"], "failed", result["error_message"], ""
    # The spread of repetitions (`_cv`) is a share of the mean, for the time and every figure.
    if result.get("aggregate_unit") == "percentage":
        show = lambda value, unit: f"{100 * value:.3g} %"
    else:
        show = lambda value, unit: f"{value:.4g}{unit}"
    counters = (f"{name}={show(value, '')}" for name, value in result.items()
                if name not in STANDARD_FIELDS and isinstance(value, (int, float)))
    time = show(result["real_time"], f" {result['time_unit']}")
    return result["name"], time, " ".join(counters), result.get("label", "")


def main(folder, *arguments):
    rows = [("benchmark", "time", "figures", "target")]
    for program in sorted(pathlib.Path(folder).glob("*_bench")):
        print(f"Running {program.name}", file=sys.stderr)
        rows += map(row_of, measure(program, arguments))
    widths = [max(map(len, column)) for column in zip(*rows)]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    return any(row[1] == "failed" for row in rows)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
