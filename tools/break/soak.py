#!/usr/bin/env python3
"""The soak of ./break: the bot and the monkeys of tests/play over many seeds, under the
sanitizers, with the memory of each process read at every change of floor.

    soak.py PLAYTEST [--turns N] [--frames N] [--jobs N] [--process-frames N] [--first-seed N]
            [--cases NAME,...] [--seconds S]

The bot (dungeon_clear) plays new seeds until its turns add up to --turns; each monkey plays until
its frames add up to --frames; each process plays at most --process-frames. A run fails on its own failure
(a sanitizer's report included), and the soak fails when a process's memory grows across its
floors beyond noise: in a later descent into a dungeon, on floors no deeper than its first descent
into it went, beyond the mark that the process reached before it had been down every dungeon it
goes down once and had come down to a first floor again; or, for a process that goes down no
dungeon twice, across its rounds on the floor that it played longest (a deeper floor and another
dungeon hold more).
--cases picks some of bot, dungeon_monkey and camp_monkey; --seconds starts no new process after
that long, so that a soak fits the time at hand (the processes under way finish). Each process's
line gives its frames per second over its first and its last ticks, where a slowing game shows.
"""

import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PLAY = os.path.join(ROOT, "tests", "play")
WRAPPER = os.path.join(ROOT, "tools", "break", "soak.lua")
LINE = re.compile(r"^soak (floor \S+|tick|round \d+|end|stop) frames (\d+) turns (\d+)")
# Growth beyond both of these, from the early samples of a process to its late ones, is a leak.
NOISE_MB = 24.0
NOISE_SHARE = 0.10


def resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def module_of(case):
    """The module that a monkey's first script plays."""
    first = sorted(name for name in os.listdir(case) if name.endswith(".lua"))[0]
    with open(os.path.join(case, first)) as script:
        return re.search(r'require\("([\w_]+)"\)', script.read()).group(1)


def game_arguments(script):
    with open(script) as text:
        found = re.search(r"^-- args: (.*)$", text.read(), re.M)
    return found.group(1).split() if found else []


class Run:
    """One process of a case with one seed."""

    def __init__(self, playtest, name, case, seed, frames):
        self.name, self.seed = name, seed
        # The frames it may play at most: a monkey that leaves the battle for good ends sooner.
        self.cap = frames
        self.floors, self.ticks, self.tick_times = [], [], []
        # The floor that each of the ticks was read on.
        self.tick_floors = []
        self.frames = self.turns = 0
        self.failure = None
        self.seconds = 0.0
        first = case if case.endswith(".lua") else os.path.join(
            case, sorted(n for n in os.listdir(case) if n.endswith(".lua"))[0])
        env = dict(os.environ, SOAK_CASE=case, SOAK_SEED=str(seed))
        if not case.endswith(".lua"):
            env["SOAK_MODULE"] = module_of(case)
        if frames:
            env["SOAK_FRAMES"] = str(frames)
        # A small quarantine, so that what the address sanitizer holds back stays out of the figures.
        env["ASAN_OPTIONS"] = ":".join(
            filter(None, [env.get("ASAN_OPTIONS", ""), "quarantine_size_mb=16"]))
        self.command = [playtest, "--seed", str(seed), "--no-raster", WRAPPER]
        self.command += game_arguments(first)
        self.env = env

    def play(self):
        started = time.monotonic()
        with tempfile.TemporaryDirectory(prefix="soak-") as work:
            process = subprocess.Popen(self.command, cwd=work, env=self.env, text=True,
                                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
            tail = []
            for line in process.stdout:
                tail = (tail + [line])[-150:]
                found = LINE.match(line)
                if not found:
                    continue
                what, self.frames, self.turns = found.group(1), int(found.group(2)), int(found.group(3))
                memory = resident_mb(process.pid)
                if memory is None:
                    continue
                if what.startswith("floor"):
                    self.floors.append((what.split()[1], memory))
                elif what == "tick" or what.startswith("round"):
                    self.ticks.append(memory)
                    self.tick_floors.append(self.floors[-1][0] if self.floors else None)
                if what == "tick":
                    self.tick_times.append((time.monotonic(), self.frames))
            status = process.wait()
        self.seconds = time.monotonic() - started
        if status != 0:
            self.failure = f"ended with {status}:\n" + "".join(tail)
        return self

    def samples(self):
        """The figures that flatness is judged by: the floors', when a dungeon was gone down twice;
        else the rounds' on the floor that the process played longest."""
        if self.returns():
            return "floors", [memory for _, memory in self.floors]
        if not self.tick_floors:
            return "rounds", self.ticks
        longest = max(set(self.tick_floors), key=self.tick_floors.count)
        return "rounds", [memory for memory, floor in zip(self.ticks, self.tick_floors)
                          if floor == longest]

    def descents(self):
        """Each stay below ground as [dungeon, [(floor, MB), ...], index of its last figure]; a
        descent ends where the party comes outside (floor 0) or goes into another dungeon."""
        descents = []
        for index, (where, memory) in enumerate(self.floors):
            dungeon, _, floor = where.rpartition(":")
            if not floor.isdigit() or floor == "0":
                continue
            last = descents[-1] if descents else None
            if last and last[0] == dungeon and last[2] == index - 1:
                last[1].append((int(floor), memory))
                last[2] = index
            else:
                descents.append([dungeon, [(int(floor), memory)], index])
        return descents

    def returns(self):
        """The mark that the process reached on its first pass (up to the end of its first descent
        into the last dungeon that it enters, and the first floor of its first descent after that),
        and the figures after that pass of its descents into a dungeon gone down before, on floors
        no deeper than the first descent into it went; None when there are none. What a deep floor
        or a heavier dungeon freed stays with the process, so later floors read at that mark: a
        leak grows beyond it. A short first descent ends before the game holds all that its floors
        load; the way down again, through the camp's screens onto a floor loaded once more, lifts
        the process to its mark once, so that first floor is read as part of the pass."""
        descents, deepest, first_pass = self.descents(), {}, -1
        for dungeon, floors, end in descents:
            if dungeon not in deepest:
                deepest[dungeon] = max(floor for floor, _ in floors)
                first_pass = end
        later = [(end - len(floors) + 1 + index, memory)
                 for dungeon, floors, end in descents if end > first_pass
                 for index, (floor, memory) in enumerate(floors) if floor <= deepest[dungeon]]
        if len(later) < 2:
            return None
        settled = later[0][0]
        return max(memory for _, memory in self.floors[:settled + 1]), \
            [memory for _, memory in later[1:]]

    def growth(self):
        """Megabytes that the late samples hold beyond the early ones; None with too few."""
        kind, figures = self.samples()
        if kind == "floors":
            mark, later = self.returns()
            return statistics.median(later[-max(1, len(later) // 3):]) - mark
        # The first figure is taken while the game still settles in.
        figures = figures[1:]
        if len(figures) < 3:
            return None
        third = max(1, len(figures) // 3)
        return statistics.median(figures[-third:]) - statistics.median(figures[:third])

    def leaks(self):
        growth = self.growth()
        _, figures = self.samples()
        return growth is not None and growth > NOISE_MB and growth > NOISE_SHARE * figures[1]

    def rates(self):
        """Frames per second between the first two ticks and the last two; None with too few."""
        ticks = self.tick_times
        if len(ticks) < 3:
            return None
        def rate(a, b):
            return (b[1] - a[1]) / max(b[0] - a[0], 1e-6)
        return rate(ticks[0], ticks[1]), rate(ticks[-2], ticks[-1])

    def describe(self):
        kind, figures = self.samples()
        rates = self.rates()
        pace = "" if rates is None else f"; {rates[0]:.0f} then {rates[1]:.0f} frames/s"
        growth = self.growth()
        floors = " ".join(f"{where}={memory:.0f}" for where, memory in self.floors[:12])
        more = " ..." if len(self.floors) > 12 else ""
        grown = "n/a" if growth is None else f"{growth:+.1f} MB"
        return (f"{self.name} seed {self.seed}: {self.frames} frames, {self.turns} turns, "
                f"{self.seconds:.0f} s{pace}; RSS MB at floors [{floors}{more}]; "
                f"{len(figures)} {kind} figures, {figures[0] if figures else 0:.0f} to "
                f"{figures[-1] if figures else 0:.0f} MB, growth {grown}")


def soak(options):
    cases = [("bot", os.path.join(PLAY, "dungeon_clear.lua"), "turns", options.turns),
             ("dungeon_monkey", os.path.join(PLAY, "dungeon_monkey"), "frames", options.frames),
             ("camp_monkey", os.path.join(PLAY, "camp_monkey"), "frames", options.frames)]
    unknown = set(options.cases) - {name for name, *_ in cases}
    if unknown:
        print("soak: no such case:", ", ".join(sorted(unknown)), file=sys.stderr)
        return 2
    started = time.monotonic()
    def in_time():
        return options.seconds is None or time.monotonic() - started < options.seconds
    failures, short_cases = [], []
    for name, case, unit, goal in cases:
        if goal <= 0 or name not in options.cases:
            continue
        done, planned, seed, runs, pending = 0, 0, options.first_seed, [], []
        failures_before = len(failures)
        # A case stops at its first failure: the runs under way end, no new one starts.
        failed = False
        with ThreadPoolExecutor(options.jobs) as pool:
            while True:
                while len(pending) < options.jobs and not failed and in_time() and (
                        planned < goal if unit == "frames" else done < goal):
                    frames = min(options.process_frames, goal - planned) if unit == "frames" \
                        else options.process_frames
                    planned += frames or 0
                    pending.append(pool.submit(Run(options.playtest, name, case, seed, frames).play))
                    seed += 1
                if not pending:
                    break
                finished = pending.pop(0).result()
                runs.append(finished)
                done += getattr(finished, unit)
                if unit == "frames":
                    # What a run left unplayed is played by the runs that follow.
                    planned -= max(0, finished.cap - finished.frames)
                print(finished.describe(), flush=True)
                if finished.failure:
                    failures.append(f"{name} seed {finished.seed} {finished.failure}")
                elif finished.leaks():
                    failures.append(f"{name} seed {finished.seed}: memory grew across floors")
                elif getattr(finished, unit) == 0:
                    failures.append(f"{name} seed {finished.seed}: played nothing")
                failed = failed or len(failures) > failures_before
        seconds = sum(r.seconds for r in runs)
        short = "" if done >= goal or failed else f" (of {goal}: out of time)"
        if short:
            short_cases.append(name)
        print(f"== {name}: {len(runs)} runs, {done} {unit}{short} in {seconds:.0f} "
              f"process-seconds", flush=True)
    for failure in failures:
        print("FAIL", failure)
    verdict = "FAILED" if failures else "passed"
    if not failures and short_cases:
        verdict += " as far as it went (short of the goal: " + ", ".join(short_cases) + ")"
    print("soak:", verdict, flush=True)
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("playtest")
    parser.add_argument("--turns", type=int, default=100_000)
    parser.add_argument("--frames", type=int, default=1_000_000)
    parser.add_argument("--process-frames", type=int, default=100_000)
    parser.add_argument("--jobs", type=int, default=2)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--cases", default="bot,dungeon_monkey,camp_monkey",
                        type=lambda text: [name for name in text.split(",") if name])
    parser.add_argument("--seconds", type=float, default=None)
    options = parser.parse_args()
    options.playtest = os.path.abspath(options.playtest)
    return soak(options)


if __name__ == "__main__":
    sys.exit(main())
