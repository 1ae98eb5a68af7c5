#!/usr/bin/env python3
"""Checks that the soak tells memory that levels off across a process's descents from a leak."""
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import soak  # noqa: E402


def run(floors, ticks=()):
    """A finished bot process with its figures: floors as "dungeon:floor=MB" words, and the
    ticks as (floor, MB)."""
    played = soak.Run.__new__(soak.Run)
    played.floors = [(where, float(memory)) for where, memory in
                     (word.split("=") for word in floors.split())]
    played.ticks = [memory for _, memory in ticks]
    played.tick_floors = [floor for floor, _ in ticks]
    return played


def leaking(floors, per_descent=0, per_floor=0):
    """The same figures with `per_descent` MB more held on each descent after the first, and
    `per_floor` MB more on each floor gone down to after the first."""
    descents = floors_down = 0
    words = []
    for word in floors.split():
        where, memory = word.split("=")
        if where.endswith(":1") and words and not words[-1].split("=")[0].endswith(":1"):
            descents += 1
        if words and not where.endswith(":0"):
            floors_down += 1
        grown = float(memory) + per_descent * descents + per_floor * floors_down
        words.append(f"{where}={grown:.1f}")
    return " ".join(words)


# As read, in MB: under the address sanitizer (seeds 9300 and 9211, each beaten on its first
# descent before the hollow's third floor), and in a release build by a process beaten on the
# second floor four times over and cut short on its fifth descent.
SHORT_FIRST_DESCENT = "1:1=388 1:2=569 1:0=579 1:1=634"
BACK_TO_THE_BOTTOM = "1:1=389 1:2=566 1:0=548 1:1=607 1:2=608 1:3=653"
FIVE_DESCENTS = ("1:1=123 1:2=263 1:0=304 1:1=312 1:2=323 1:0=315 1:1=321 1:2=331 1:0=336 1:1=336 "
                 "1:2=336 1:0=312 1:1=323 1:2=327")


class Judgement(unittest.TestCase):
    def test_memory_that_levels_off_after_the_first_descent_is_no_leak(self):
        for floors in [SHORT_FIRST_DESCENT, BACK_TO_THE_BOTTOM, FIVE_DESCENTS]:
            with self.subTest(floors=floors):
                self.assertFalse(run(floors).leaks())

    def test_growth_on_every_descent_is_a_leak(self):
        for floors, per_descent, per_floor in [(FIVE_DESCENTS, 30, 0), (FIVE_DESCENTS, 15, 0),
                                               (FIVE_DESCENTS, 0, 10), (BACK_TO_THE_BOTTOM, 0, 70)]:
            with self.subTest(floors=floors, per_descent=per_descent, per_floor=per_floor):
                self.assertTrue(run(leaking(floors, per_descent, per_floor)).leaks())

    def test_a_process_whose_later_descent_is_too_short_to_judge_is_judged_by_its_ticks(self):
        growing = [("1:2", 560 + 20 * index) for index in range(9)]
        self.assertTrue(run(SHORT_FIRST_DESCENT, growing).leaks())
        self.assertFalse(run(SHORT_FIRST_DESCENT, [("1:2", 600)] * 9).leaks())

if __name__ == "__main__":
    unittest.main()
