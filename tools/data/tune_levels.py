#!/usr/bin/env python3
"""Tunes the journey levels against the target curve by measuring them.

Each round writes the levels (make_journey_levels.py), packs them, plays every level with the
casual and the greedy bot (plorrix-sim report) and moves each level's knob towards its target:
the score of a score mission, the number of jewels of a collect mission with jewel targets, or
else the spawn tier. The knobs are kept in tools/data/level_tuning.json, which the generator reads.

    python3 tools/data/tune_levels.py [--rounds 4] [--attempts 100] [--build build/release]

Target per season (twenty levels, four arcs of five): the first two levels at 95 %, each arc
falling to its peak on every fifth level; peaks from 55 % down to 40 % through the seasons;
the greedy bot must fail at most one attempt in ten, which takes precedence.
"""
import argparse
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import make_journey_levels as gen  # noqa: E402


def target(season, number):
    arc, pos = (number - 1) // 5, (number - 1) % 5
    start = 0.95 - 0.02 * arc - 0.01 * (season - 1)
    peak = 0.54 - 0.015 * arc - 0.02 * (season - 1)
    value = start + (peak - start) * pos / 4.0
    return max(value, 0.95) if number <= 2 else value


def initial_knob(season, number, row):
    mission = row[3]
    kind = gen.knob_kind(mission)
    if kind == "score":
        return mission[1]
    if kind == "jewels":
        return 3 * sum(1 for t in mission[2] if t[0] == "jewel")
    return list(gen.DIFFICULTY).index(row[4]) + 1


def measure(build, attempts, out):
    subprocess.run([sys.executable, os.path.join(HERE, "make_journey_levels.py")], check=True, stdout=subprocess.DEVNULL)
    levels_tool = os.path.join(ROOT, build, "apps", "plorrix-levels", "plorrix-levels")
    subprocess.run([levels_tool, "pack", os.path.join(HERE, "levels"), os.path.join(ROOT, "assets", "levels")], check=True,
                   stdout=subprocess.DEVNULL)
    sim = os.path.join(ROOT, build, "apps", "plorrix-sim", "plorrix-sim")
    run = subprocess.run([sim, "report", "--out", out, "--attempts", str(attempts), "--classic-games", "0"],
                         capture_output=True, text=True)
    figures = {}
    for line in run.stdout.splitlines():
        d = json.loads(line)
        if "summary" not in d:
            figures["S%dL%d" % (d["season"], d["level"])] = d
    if run.returncode != 0:
        print(run.stderr, file=sys.stderr)
    return figures


def step(kind, knob, casual, greedy, goal):
    greedy_fails = greedy < 0.9
    if kind == "tier":
        if (casual < goal - 0.1 or greedy_fails) and knob > 1:
            return knob - 1
        if casual > goal + 0.12 and knob < 5 and not greedy < 0.95:
            return knob + 1
        return knob
    r = min(max(casual, 0.02), 0.995)
    ratio = math.log(goal) / math.log(r)
    ratio = min(max(ratio, 0.6), 1.8)
    if greedy_fails:
        ratio = min(ratio, 0.85)
    if abs(casual - goal) < 0.04 and not greedy_fails:
        return knob
    if kind == "score":
        return max(100, int(round(knob * ratio / 50.0)) * 50)
    return max(1, int(round(knob * ratio)))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--attempts", type=int, default=100)
    parser.add_argument("--build", default=os.path.join("build", "release"))
    args = parser.parse_args()
    tuning = gen.load_tuning()
    for season, plan in gen.SEASON_PLANS.items():
        for number, row in enumerate(plan, start=1):
            tuning.setdefault("S%dL%d" % (season, number), initial_knob(season, number, row))
    for round_ in range(args.rounds):
        with open(gen.TUNING, "w") as f:
            json.dump(tuning, f, indent=1, sort_keys=True)
            f.write("\n")
        figures = measure(args.build, args.attempts, "/tmp/plorrix-tune")
        misses = 0
        for season, plan in gen.SEASON_PLANS.items():
            for number, row in enumerate(plan, start=1):
                key = "S%dL%d" % (season, number)
                d = figures.get(key)
                if not d:
                    continue
                goal = target(season, number)
                kind = gen.knob_kind(row[3])
                new = step(kind, tuning[key], d["casual"], d["greedy"], goal)
                misses += 1 if d["misses"] else 0
                tuning[key] = new
        print("round %d: %d levels outside the band" % (round_ + 1, misses))
    with open(gen.TUNING, "w") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
        f.write("\n")
    measure(args.build, args.attempts, "/tmp/plorrix-tune")
    return 0


if __name__ == "__main__":
    sys.exit(main())
