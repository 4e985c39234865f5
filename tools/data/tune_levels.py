#!/usr/bin/env python3
"""Tunes the journey levels towards the casual bot's target curve by measuring them.

Each round writes the levels (make_journey_levels.py), packs them into a scratch folder, plays every
level with the casual bot (plorrix-sim levels --independent, one worker process a season, at most
--workers at once) on the tuning seeds, and moves each level's knobs in tools/data/level_tuning.json
towards its target (ClearCurve::CasualTarget, mirrored in target() below):

    work   the target score of a score mission, the number of targets of a collect mission
    tier   the spawn table (1 starter .. 5 hell; lessons at 2 or below), moved when work is at an end

After the last round the tuner scores itself on a held-out seed set it never tuned on (--check-seed)
and prints how far each level is from its target there, with the careful bot's rate beside it; a
level the careful bot clears less than one attempt in ten has its work lowered in the next round.

    python3 tools/data/tune_levels.py [--rounds 4] [--attempts 120] [--workers 4] [--build build/release]

Then pack into assets/levels (--ship does it) and measure the page on a seed of your own:

    plorrix-sim report --out docs/balance --attempts 600 --seed 7
"""
import argparse
import json
import math
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import make_journey_levels as gen  # noqa: E402

TUNE_SEED = 1000
CHECK_SEED = 2000


def target(season, number):
    """ClearCurve::CasualTarget (src/Rules/ClearCurve.cpp): keep the two alike."""
    arc, pos = (number - 1) // 5, (number - 1) % 5
    s = max(season, 1) - 1
    if number <= 3:
        return 0.965 - 0.01 * (number - 1)
    start = 0.90 - 0.02 * arc - 0.02 * s
    peak = 0.62 - 0.03 * arc - 0.022 * s
    if arc == 0:
        return 0.945 + (peak - 0.945) * (pos - 2) / 2.0
    return start + (peak - start) * pos / 4.0


def tool(build, name):
    return os.path.join(ROOT, build, "apps", name, name)


def pack(build, folder):
    subprocess.run([sys.executable, os.path.join(HERE, "make_journey_levels.py")], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run([tool(build, "plorrix-levels"), "pack", os.path.join(HERE, "levels"), folder], check=True,
                   stdout=subprocess.DEVNULL)
    return os.path.join(folder, "manifest.json")


def measure(build, manifest, bot, attempts, seed, workers):
    def one(season):
        run = subprocess.run([tool(build, "plorrix-sim"), "levels", "--independent", "--bot", bot, "--attempts",
                              str(attempts), "--seed", str(seed), "--manifest", manifest, "--season", str(season)],
                             capture_output=True, text=True)
        out = {}
        for line in run.stdout.splitlines():
            d = json.loads(line)
            if "clearRate" in d and "level" in d:
                out["S%dL%d" % (d["season"], d["level"])] = (d["clearedAttempts"], d["attempts"])
        return out

    figures = {}
    with ThreadPoolExecutor(max_workers=workers) as pool:
        for part in pool.map(one, sorted(gen.PLANS)):
            figures.update(part)
    return figures


def lesson(season, number):
    return gen.PLANS[season][number - 1][2]


def step(season, number, knobs, rate, careful_rate, held):
    """The next knobs: bisect the work between the last too easy and too hard values seen, else
    move it by a power law of the rate; the tier moves when the work is at an end."""
    mission = gen.PLANS[season][number - 1][0]
    goal = target(season, number)
    work, tier = knobs["work"], knobs["tier"]
    lo, hi = knobs.get("easy"), knobs.get("hard")  # work values seen too easy and too hard
    top_tier = gen.MAX_LESSON_TIER if lesson(season, number) else gen.MAX_TIER
    floor = 100 if mission[0] == "score" else len(mission[1])
    too_hard_for_careful = careful_rate is not None and careful_rate < 0.15
    if abs(rate - goal) < 0.03 and not too_hard_for_careful:
        return knobs
    if rate > goal and not too_hard_for_careful:
        lo = work if lo is None else max(lo, work)
        if hi is not None and hi <= lo:
            hi = None
    else:
        hi = work if hi is None else min(hi, work)
        if lo is not None and lo >= hi:
            lo = None
    if lo is not None and hi is not None:
        new = math.sqrt(lo * hi)
    else:
        r = min(max(rate, 0.02), 0.995)
        # Clear rates move like a power of the work asked: aim the exponent at the goal.
        ratio = math.log(goal) / math.log(r)
        # A level cleared nearly always says little about how much more it takes: bigger steps there.
        ratio = min(max(ratio, 0.5), 2.0 if rate > 0.98 else 1.6)
        if too_hard_for_careful:
            ratio = min(ratio, 0.8)
        new = work * ratio
    new = int(round(new / 10.0)) * 10 if mission[0] == "score" else int(round(new))
    if new == work:
        new = work + (1 if rate > goal else -1) * (10 if mission[0] == "score" else 1)
    out = {"work": new, "tier": tier}
    if lo is not None:
        out["easy"] = lo
    if hi is not None:
        out["hard"] = hi
    if new < floor:
        out = {"work": floor, "tier": max(1, tier - 1)}
    # more than the board can hold: the tier has to do the rest
    if held and new > work and tier < top_tier:
        out = {"work": work, "tier": tier + 1}
    return out


def initial(season, number):
    plan = gen.PLANS[season][number - 1]
    size = gen.SEASONS[season]["sizes"][number - 1]
    return {"work": gen.initial_work(plan[0], size), "tier": gen.initial_tier(season, number, plan[2])}


def save(tuning):
    with open(gen.TUNING, "w") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
        f.write("\n")


def report(figures, careful):
    off = 0
    for season in sorted(gen.PLANS):
        line = []
        for number in range(1, 21):
            key = "S%dL%d" % (season, number)
            k, n = figures.get(key, (0, 0))
            rate = k / n if n else 0
            off += abs(rate - target(season, number)) > 0.1
            c = careful.get(key)
            line.append("%d:%2.0f/%2.0f%s" % (number, 100 * rate, 100 * target(season, number),
                                             "" if not c else "(%2.0f)" % (100 * c[0] / c[1])))
        print("S%d " % season + " ".join(line))
    print("%d levels over 10 points from their target" % off, flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--attempts", type=int, default=120)
    parser.add_argument("--careful-attempts", type=int, default=20)
    parser.add_argument("--workers", type=int, default=4)
    parser.add_argument("--build", default=os.path.join("build", "release"))
    parser.add_argument("--tune-seed", type=int, default=TUNE_SEED)
    parser.add_argument("--check-seed", type=int, default=CHECK_SEED)
    parser.add_argument("--ship", action="store_true", help="pack the tuned levels into assets/levels")
    args = parser.parse_args()
    tuning = gen.load_tuning()
    for season in gen.PLANS:
        for number in range(1, 21):
            tuning.setdefault("S%dL%d" % (season, number), initial(season, number))
    scratch = tempfile.mkdtemp(prefix="plorrix-tune-")
    careful = {}
    for round_ in range(args.rounds):
        save(tuning)
        manifest = pack(args.build, scratch)
        figures = measure(args.build, manifest, "casual", args.attempts, args.tune_seed + round_, args.workers)
        if args.careful_attempts:
            careful = measure(args.build, manifest, "careful", args.careful_attempts, args.tune_seed + round_,
                              args.workers)
        gen.SHORT.clear()
        gen.all_levels()
        held = {key: key in gen.SHORT for key in figures}
        print("round %d (tuning seeds):" % (round_ + 1), flush=True)
        report(figures, careful)
        for season in gen.PLANS:
            for number in range(1, 21):
                key = "S%dL%d" % (season, number)
                if key not in figures:
                    continue
                k, n = figures[key]
                c = careful.get(key)
                tuning[key] = step(season, number, tuning[key], k / n, c[0] / c[1] if c else None, held[key])
    save(tuning)
    manifest = pack(args.build, scratch)
    held = measure(args.build, manifest, "casual", args.attempts, args.check_seed, args.workers)
    print("held-out seeds:")
    report(held, {})
    if args.ship:
        pack(args.build, os.path.join(ROOT, "assets", "levels"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
