#!/usr/bin/env python3
"""Tunes the journey levels towards the casual bot's target curve by measuring them.

Each round writes the levels (make_journey_levels.py), packs them into a scratch folder and plays every
level with the casual and careful bots (plorrix-sim report on that folder, no classic rounds, --workers
processes) on the round's tuning seed, then moves each level's knobs in tools/data/level_tuning.json
towards its casual target (ClearCurve::CasualTarget, mirrored in target() below):

    work     the target score of a score mission, the number of targets of a collect mission
    tier     the spawn table (1 starter .. 5 hell; lessons at 2 or below)
    density  the share of the board the picture takes (more cells for boxes to stand on)

A level is made harder the way a person feels it, not by length alone: its tier starts on a ladder
of its target (the lower the target, the harder the table), and once a level's rounds grow longer
than MAX_MOVES the tier (then the density) moves instead of the work. A box level whose picture holds
no more boxes moves its density. A hard level the careful bot never fails trades work for a harder
board. A lesson stays low in tier, so one that comes after another level of its arc may
clear more often than its target: the level before it then aims at the lesson's rate, since no level
may be clearly easier than the one before it. A level the careful bot clears less than CAREFUL_LOW of
its attempts is made easier whatever the casual bot says.

After the last round the tuner scores itself on a held-out seed it never tuned on (--check-seed):
the report's rules over both bots, their Spearman rank correlation and each level's distance from
its target there.

    python3 tools/data/tune_levels.py [--rounds 4] [--attempts 150] [--workers 6] [--restart]

Then pack into assets/levels (--ship does it) and measure the page on a seed of your own:

    plorrix-sim report --out docs/balance --attempts 600 --seed 7
"""
import argparse
import csv
import json
import math
import os
import subprocess
import sys
import tempfile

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
    start = 0.90 - 0.02 * arc - 0.025 * s
    peak = 0.62 - 0.03 * arc - 0.026 * s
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


def measure(build, manifest, attempts, seed, workers, folder):
    """Both bots over every level: {key: {"casual": (cleared, attempts, moves), "careful": ...}} and the
    report's summary line (its rules and Spearman)."""
    run = subprocess.run(["nice", tool(build, "plorrix-sim"), "report", "--out", folder, "--manifest", manifest,
                          "--attempts", str(attempts), "--classic-games", "0", "--seed", str(seed), "--jobs",
                          str(workers)], capture_output=True, text=True)
    summary = {}
    for line in run.stdout.splitlines():
        d = json.loads(line)
        if d.get("summary"):
            summary = d
    figures = {}
    with open(os.path.join(folder, "levels.csv")) as f:
        for row in csv.DictReader(f):
            key = "S%sL%s" % (row["season"], row["level"])
            figures.setdefault(key, {})[row["bot"]] = (int(row["cleared"]), int(row["attempts"]), float(row["moves"]))
    return figures, summary


def lesson(season, number):
    return gen.PLANS[season][number - 1][2]


# The longest round (the casual bot's mean moves) a level may ask for before it is made harder
# another way than by more work.
MAX_MOVES = 60
CAREFUL_LOW = 0.3
# Below this target a level the careful bot always clears is made harder by its board, not its work,
# while its rounds are longer than MIN_MOVES.
HARD_GOAL = 0.62
MIN_MOVES = 30
# Target at least -> the tier a level starts at; lower targets start at the hardest.
LADDER = ((0.93, 1), (0.80, 2), (0.68, 3), (0.56, 4))
DENSITY_STEP = 0.04


def ladder_tier(season, number):
    goal = target(season, number)
    tier = next((t for low, t in LADDER if goal >= low), gen.MAX_TIER)
    return min(tier, gen.MAX_LESSON_TIER if lesson(season, number) else gen.MAX_TIER)


def ladder_density(season, number):
    """The picture's share of the board a level starts at: the lower its target, the fuller."""
    if lesson(season, number) or number <= 3:
        return gen.density(season, number, True)
    return round(min(gen.MAX_DENSITY - 0.02, 0.12 + 0.5 * (0.93 - target(season, number))), 3)


def is_box_level(season, number):
    mission = gen.PLANS[season][number - 1][0]
    return mission[0] == "collect" and any(isinstance(w, str) and (w in gen.DOLLS or w in gen.WIDE_DOLLS or
                                                                   w == "lemon") for w in mission[1])


def pure_box(season, number):
    """A collect mission of boxes only: the board's room is all the work it can ask."""
    mission = gen.PLANS[season][number - 1][0]
    return mission[0] == "collect" and all(isinstance(w, str) and (w in gen.DOLLS or w in gen.WIDE_DOLLS or
                                                                   w == "lemon") for w in mission[1])


def density_of(season, number, knobs):
    if "density" in knobs:
        return knobs["density"]
    return gen.density(season, number, lesson(season, number))


def buildable(season, number, knobs):
    """Whether the generator can draw the level with these knobs (a full picture may not fit its style)."""
    try:
        gen.build_level(season, number, gen.PLANS[season][number - 1], {"S%dL%d" % (season, number): knobs}, {})
    except ValueError:
        return False
    return True


def fuller(season, number, knobs, step=DENSITY_STEP):
    dens = density_of(season, number, knobs)
    out = {"work": knobs["work"], "tier": knobs["tier"], "density": round(min(gen.MAX_DENSITY, dens + step), 3)}
    if out["density"] <= dens:
        return None
    return out if out["density"] <= gen.MAX_DENSITY and buildable(season, number, out) else None


def harder_board(season, number, knobs, box, held, far=False):
    """The knobs one step harder by tier or density, the work kept; None when both are at their end.
    A box level whose picture holds no more boxes gets a fuller picture first."""
    top_tier = gen.MAX_LESSON_TIER if lesson(season, number) else gen.MAX_TIER
    # far from its goal, a held box level's picture grows in bigger steps
    step = 2 * DENSITY_STEP if far else DENSITY_STEP
    if held and box and fuller(season, number, knobs, step):
        return fuller(season, number, knobs, step)
    if knobs["tier"] < top_tier:
        out = {"work": knobs["work"], "tier": knobs["tier"] + 1}
        if "density" in knobs:
            out["density"] = knobs["density"]
        return out
    return fuller(season, number, knobs)


def easier_board(season, number, knobs):
    dens = density_of(season, number, knobs)
    if knobs["tier"] > 1:
        out = {"work": knobs["work"], "tier": knobs["tier"] - 1}
        if "density" in knobs:
            out["density"] = knobs["density"]
        return out
    if dens - DENSITY_STEP >= gen.MIN_DENSITY:
        return {"work": knobs["work"], "tier": 1, "density": round(dens - DENSITY_STEP, 3)}
    return None


def goal_of(season, number, figures):
    """The casual rate a level aims at: its target, or near the next level's rate when that is a lesson
    of the same arc already as hard as a lesson may be (no level may be clearly easier than the one
    before it)."""
    goal = target(season, number)
    nxt = "S%dL%d" % (season, number + 1)
    if number % 5 == 0 or number >= 20 or not lesson(season, number + 1) or "casual" not in figures.get(nxt, {}):
        return goal
    k, n, _ = figures[nxt]["casual"]
    return max(goal, min(0.995, k / n - 0.02)) if n and k / n > target(season, number + 1) + 0.03 else goal


def step(season, number, knobs, rate, moves, careful_rate, held, goal=None):
    """The next knobs: bisect the work between the last too easy and too hard values seen, else
    move it by a power law of the rate; tier and density move when the work is at an end, when the
    level grows too long or when its picture holds no more boxes."""
    mission = gen.PLANS[season][number - 1][0]
    goal = target(season, number) if goal is None else goal
    key = "S%dL%d" % (season, number)
    if held and pure_box(season, number) and gen.HELD.get(key, knobs["work"]) < knobs["work"]:
        # The board holds fewer boxes than asked: what it holds is the work.
        knobs = {k: v for k, v in knobs.items() if k not in ("easy", "hard")}
        knobs["work"] = gen.HELD[key]
    work = knobs["work"]
    lo, hi = knobs.get("easy"), knobs.get("hard")  # work values seen too easy and too hard
    floor = 100 if mission[0] == "score" else len(mission[1])
    too_hard_for_careful = careful_rate is not None and careful_rate < CAREFUL_LOW
    box = is_box_level(season, number)
    if abs(rate - goal) < 0.03 and not too_hard_for_careful:
        # A hard level the careful bot never fails is hard by length alone: trade work for a harder board.
        if goal < HARD_GOAL and careful_rate is not None and careful_rate >= 0.995 and moves > MIN_MOVES:
            board = harder_board(season, number, knobs, box, held)
            if board is not None:
                return board
        return knobs
    too_easy = rate > goal and not too_hard_for_careful
    if too_easy and (held or moves > MAX_MOVES):
        board = harder_board(season, number, knobs, box, held, rate - goal > 0.1)
        if board is not None:
            return board
    if too_easy:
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
        new = work + (1 if too_easy else -1) * (10 if mission[0] == "score" else 1)
    out = {"work": new, "tier": knobs["tier"]}
    if "density" in knobs:
        out["density"] = knobs["density"]
    if lo is not None:
        out["easy"] = lo
    if hi is not None:
        out["hard"] = hi
    if new < floor:
        board = easier_board(season, number, knobs)
        out = board if board is not None else {"work": floor, "tier": knobs["tier"]}
        out["work"] = max(floor, out["work"])
    return out


def initial(season, number):
    plan = gen.PLANS[season][number - 1]
    size = gen.SEASONS[season]["sizes"][number - 1]
    return {"work": gen.initial_work(plan[0], size), "tier": ladder_tier(season, number),
            "density": ladder_density(season, number)}


def save(tuning):
    with open(gen.TUNING, "w") as f:
        json.dump(tuning, f, indent=1, sort_keys=True)
        f.write("\n")


def report(figures, summary):
    off = 0
    for season in sorted(gen.PLANS):
        line = []
        for number in range(1, 21):
            key = "S%dL%d" % (season, number)
            k, n, _ = figures.get(key, {}).get("casual", (0, 0, 0))
            rate = k / n if n else 0
            off += abs(rate - target(season, number)) > 0.1
            c = figures.get(key, {}).get("careful")
            line.append("%d:%2.0f/%2.0f%s" % (number, 100 * rate, 100 * target(season, number),
                                             "" if not c or not c[1] else "(%2.0f)" % (100 * c[0] / c[1])))
        print("S%d " % season + " ".join(line))
    print("%d levels over 10 points from their target; %s of %s rules hold, %s levels miss, Spearman %.2f" %
          (off, summary.get("rulesHeld"), summary.get("rules"), summary.get("levelsMissing"),
           summary.get("spearman", 0.0)), flush=True)
    for miss in summary.get("journeyMisses", []):
        print("  " + miss)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--attempts", type=int, default=150)
    parser.add_argument("--check-attempts", type=int, default=300)
    parser.add_argument("--workers", type=int, default=6)
    parser.add_argument("--build", default=os.path.join("build", "release"))
    parser.add_argument("--tune-seed", type=int, default=TUNE_SEED)
    parser.add_argument("--check-seed", type=int, default=CHECK_SEED)
    parser.add_argument("--restart", action="store_true", help="start every level from its initial knobs")
    parser.add_argument("--ship", action="store_true", help="pack the tuned levels into assets/levels")
    args = parser.parse_args()
    tuning = {} if args.restart else gen.load_tuning()
    for season in gen.PLANS:
        for number in range(1, 21):
            tuning.setdefault("S%dL%d" % (season, number), initial(season, number))
    scratch = tempfile.mkdtemp(prefix="plorrix-tune-")
    levels, page = os.path.join(scratch, "levels"), os.path.join(scratch, "page")
    for round_ in range(args.rounds):
        save(tuning)
        manifest = pack(args.build, levels)
        figures, summary = measure(args.build, manifest, args.attempts, args.tune_seed + round_, args.workers, page)
        gen.SHORT.clear()
        gen.HELD.clear()
        gen.all_levels()
        print("round %d (tuning seed %d):" % (round_ + 1, args.tune_seed + round_), flush=True)
        report(figures, summary)
        for season in gen.PLANS:
            for number in range(1, 21):
                key = "S%dL%d" % (season, number)
                if "casual" not in figures.get(key, {}):
                    continue
                k, n, moves = figures[key]["casual"]
                c = figures[key].get("careful")
                tuning[key] = step(season, number, tuning[key], k / n, moves, c[0] / c[1] if c and c[1] else None,
                                   key in gen.SHORT, goal_of(season, number, figures))
    save(tuning)
    manifest = pack(args.build, levels)
    figures, summary = measure(args.build, manifest, args.check_attempts, args.check_seed, args.workers, page)
    print("held-out seed %d:" % args.check_seed)
    report(figures, summary)
    if args.ship:
        pack(args.build, os.path.join(ROOT, "assets", "levels"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
