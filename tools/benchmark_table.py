#!/usr/bin/env python3
"""Runs every benchmark program of a folder and prints their figures as one table, each beside its
target and whether it is met.

A benchmark states its target as its label, in clauses parted by ";":
    at most 50 ms                the row's time (ns, us, ms or s)
    ratio at most 1.25           a figure of the row, named by the clause's first word
    no allocation                every figure whose name speaks of allocations is 0
    1,000 entries as fast as 30  at most 1.1 times the CPU time of the row of 30 of the same
                                 benchmark
    about linear in tiles        where the benchmark fits its growth, the fit is at most 10 % off;
                                 else its cost a tile (an item, or by its argument) is at most 1.5
                                 times that of the smallest row of the same benchmark
A clause that says none of these is shown and not judged.
"""
import json
import pathlib
import re
import subprocess
import sys
import tempfile

STANDARD_FIELDS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "label",
    "error_occurred", "error_message", "cpu_coefficient", "real_coefficient", "rms",
}
MILLISECONDS = {"ns": 1e-6, "us": 1e-3, "µs": 1e-3, "ms": 1.0, "s": 1000.0}
AS_FAST_SLACK = 1.1
LINEAR_SLACK = 1.5
LINEAR_FIT_RMS = 0.1
UNJUDGED_AGGREGATES = {"stddev", "cv", "BigO"}

BOUND = re.compile(r"^(?:(?P<subject>\S+) .*?)?(?:at most|under) (?P<bound>[\d,.]+) ?(?P<unit>ns|us|µs|ms|s)?\b")
AS_FAST = re.compile(r"^(?P<size>[\d,]+) \w+ as fast as (?P<other>[\d,]+)")


def measure(program, arguments):
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run([program, f"--benchmark_out={report.name}", *arguments], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        text = pathlib.Path(report.name).read_text()
    return json.loads(text)["benchmarks"] if text else []


def number(text):
    return float(text.replace(",", ""))


def milliseconds(result):
    return result["real_time"] * MILLISECONDS[result["time_unit"]]


def argument(result):
    """The first number among the parts of the row's name: its size."""
    for part in result.get("run_name", result["name"]).split("/")[1:]:
        value = part.rpartition(":")[2]
        if value.isdigit():
            return int(value)
    return None


def figures(result):
    return {name: value for name, value in result.items()
            if name not in STANDARD_FIELDS and isinstance(value, (int, float))}


class Family:
    """The rows of one benchmark that differ by their argument alone."""

    def __init__(self, results):
        self.rows = [result for result in results if result.get("run_type") != "aggregate" and
                     not result.get("error_occurred")]
        self.fitted = any(result.get("aggregate_name") == "RMS" for result in results)

    def of_size(self, size):
        return next((row for row in self.rows if argument(row) == size), None)

    @staticmethod
    def unit_cost(row):
        counters = figures(row)
        if counters.get("tiles"):
            return milliseconds(row) / counters["tiles"]
        if counters.get("items_per_second"):
            return 1 / counters["items_per_second"]
        return milliseconds(row) / argument(row) if argument(row) else None

    def smallest(self):
        sized = [row for row in self.rows if argument(row) is not None]
        return min(sized, key=argument) if sized else None


def judge_clause(clause, result, family):
    """True or False when the clause is a target this table can judge, else None."""
    counters = figures(result)
    if "rms" in result and "linear" not in clause:
        return None
    if clause.startswith("no allocation"):
        counted = [value for name, value in counters.items() if "alloc" in name]
        return all(value == 0 for value in counted) if counted else None
    if match := AS_FAST.match(clause):
        if argument(result) != number(match["size"]):
            return None
        other = family.of_size(number(match["other"]))
        return None if other is None else result["cpu_time"] <= AS_FAST_SLACK * other["cpu_time"]
    if "linear" in clause:
        if family.fitted:
            return result["rms"] <= LINEAR_FIT_RMS if "rms" in result else None
        base = family.smallest()
        if base is None or base is result:
            return None
        cost, base_cost = Family.unit_cost(result), Family.unit_cost(base)
        return None if not cost or not base_cost else cost <= LINEAR_SLACK * base_cost
    if match := BOUND.match(clause):
        bound = number(match["bound"])
        if match["subject"] in counters:
            return counters[match["subject"]] <= bound
        if match["unit"]:
            return milliseconds(result) <= bound * MILLISECONDS[match["unit"]]
    return None


def verdict(result, family):
    if result.get("error_occurred") or result.get("aggregate_name") in UNJUDGED_AGGREGATES:
        return ""
    clauses = [clause.strip() for clause in result.get("label", "").split(";") if clause.strip()]
    judged = [judge_clause(clause, result, family) for clause in clauses]
    judged = [outcome for outcome in judged if outcome is not None]
    if not judged:
        return ""
    return "met" if all(judged) else "missed"


def row_of(result, family):
    if result.get("error_occurred"):
        return result["name"], "failed", result["error_message"], "", ""
    # The spread of repetitions (`_cv`) is a share of the mean, for the time and every figure.
    if result.get("aggregate_unit") == "percentage":
        show = lambda value, unit: f"{100 * value:.3g} %"
    else:
        show = lambda value, unit: f"{value:.4g}{unit}"
    counters = (f"{name}={show(value, '')}" for name, value in figures(result).items())
    if result.get("aggregate_name") == "BigO":
        time = f"{result['real_coefficient']:.4g} {result['time_unit']} x {result['big_o']}"
    elif result.get("aggregate_name") == "RMS":
        time = f"{100 * result['rms']:.3g} % off the fit"
    else:
        time = show(result["real_time"], f" {result['time_unit']}")
    return (result["name"], time, " ".join(counters), result.get("label", ""),
            verdict(result, family))


def rows_of(results):
    families = {}
    for result in results:
        families.setdefault(result.get("family_index"), []).append(result)
    families = {index: Family(members) for index, members in families.items()}
    return [row_of(result, families[result.get("family_index")]) for result in results]


def main(folder, *arguments):
    rows = [("benchmark", "time", "figures", "target", "met")]
    for program in sorted(pathlib.Path(folder).glob("*_bench")):
        print(f"Running {program.name}", file=sys.stderr)
        rows += rows_of(measure(program, arguments))
    widths = [max(map(len, column)) for column in zip(*rows)]
    for row in rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)).rstrip())
    verdicts = [row[4] for row in rows[1:]]
    missed = [row[0] for row in rows[1:] if row[4] == "missed"]
    print(f"\n{verdicts.count('met')} targets met, {len(missed)} missed" +
          (": " + ", ".join(missed) if missed else ""))
    return any(row[1] == "failed" for row in rows)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
