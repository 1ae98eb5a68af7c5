#!/usr/bin/env python3
"""Checks that the benchmark table judges each form of target as its label states it."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import benchmark_table  # noqa: E402


def result(name, label, real_time=1.0, time_unit="ms", family=0, **figures):
    return {"name": name, "run_name": name, "family_index": family, "run_type": "iteration",
            "iterations": 1, "real_time": real_time, "cpu_time": real_time,
            "time_unit": time_unit, "label": label, **figures}


def verdicts(*results):
    return [row[4] for row in benchmark_table.rows_of(list(results))]


class Verdicts(unittest.TestCase):
    def test_bounds_on_the_time_and_on_figures(self):
        cases = [
            (result("a", "at most 50 ms", 49.9), "met"),
            (result("a", "at most 50 ms", 50.1), "missed"),
            (result("a", "at most 0.5 ms", 400, "us"), "met"),
            (result("a", "at most 0.5 s", 600), "missed"),
            (result("a", "target: under 50 ms for a second of sound", 15), "met"),
            (result("a", "ratio to bare OpenGL at most 1.25", 9, ratio=1.3), "missed"),
            (result("a", "at most 500 ms; peak_mib at most 200", 300, peak_mib=201), "missed"),
            (result("a", "at most 500 ms; peak_mib at most 200", 300, peak_mib=120), "met"),
            (result("a", "no allocation", allocs_per_frame=0), "met"),
            (result("a", "no allocations", allocations_per_frame=0.5), "missed"),
            (result("a", "part of the 1 ms of a turn", 5), ""),
            (result("a", ""), ""),
        ]
        for row, expected in cases:
            with self.subTest(label=row["label"], figures=row):
                self.assertEqual(verdicts(row), [expected])

    def test_a_long_list_against_a_short_one(self):
        short = result("menu/30", "1,000 entries as fast as 30", 100)
        self.assertEqual(verdicts(short, result("menu/1000", "1,000 entries as fast as 30", 109)),
                         ["", "met"])
        self.assertEqual(verdicts(short, result("menu/1000", "1,000 entries as fast as 30", 150)),
                         ["", "missed"])

    def test_growth_by_tiles_and_by_the_fit(self):
        rows = [result("floor/3", "about linear in tiles", 1.0, tiles=1000),
                result("floor/5", "about linear in tiles", 2.9, tiles=2000),
                result("floor/7", "about linear in tiles", 4.0, tiles=4000)]
        self.assertEqual(verdicts(*rows), ["", "met", "met"])
        rows[2]["real_time"] = 6.5
        self.assertEqual(verdicts(*rows), ["", "met", "missed"])

        fitted = [result("sparks/10", "about linear", 1.0), result("sparks/1000", "about linear", 900),
                  {"name": "sparks_BigO", "run_name": "sparks", "family_index": 0,
                   "run_type": "aggregate", "aggregate_name": "BigO", "big_o": "N",
                   "real_coefficient": 0.1, "cpu_coefficient": 0.1, "time_unit": "ms",
                   "label": "about linear"},
                  {"name": "sparks_RMS", "run_name": "sparks", "family_index": 0,
                   "run_type": "aggregate", "aggregate_name": "RMS", "aggregate_unit": "percentage",
                   "rms": 0.12, "label": "about linear"}]
        self.assertEqual(verdicts(*fitted), ["", "", "", "missed"])

    def test_a_failed_benchmark_is_not_judged(self):
        failed = {"name": "a", "family_index": 0, "error_occurred": True,
                  "error_message": "no save", "label": "at most 1 ms"}
        self.assertEqual(benchmark_table.rows_of([failed])[0][1:], ("failed", "no save", "", ""))


if __name__ == "__main__":
    unittest.main()
