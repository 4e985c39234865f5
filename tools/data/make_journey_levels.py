#!/usr/bin/env python3
"""Journey seasons as designer files.

Writes tools/data/levels/Season{N}_Level{M}.json in the editor's indented form. Edit the
tables below (or tools/data/level_tuning.json, the measured knobs that tune_levels.py keeps),
run this script, then pack and check:

    python3 tools/data/make_journey_levels.py
    plorrix-levels pack tools/data/levels assets/levels
    plorrix-levels check assets/levels/manifest.json

Boards are drawn as grids of space-separated cell tokens, row 0 first:

    .            empty cell
    r o y g c b p  normal block: red, orange, yellow, green, light blue (c), blue, purple
    R O Y G B P  jewel of that colour (there is no light-blue jewel)
    @            rocket
    L            lemon box, its top-left cell; the other three cells are written '-'
    D4 .. D17    doll box of that gear kind on one cell; cells written D14a, D14a, ... with the
                 same letter form one box over several cells
    suffixes     ^ one ice layer, ^^ two ice layers, * a bubble (also on an empty cell)

A level's spawn table is the classic tier table of its difficulty; its first waves may be fixed.

Most boards are drawn from pictures (STENCILS below): small symmetric drawings placed at the
bottom of the board, whose letters a level maps to blocks and obstacles.

Gear collect targets follow the editor's count rule: the count is what the layout holds (all
bubbles, every ice layer with two-layer ice counting twice, four lemons a box, one per doll box);
only rockets and jewels have a typed count.
"""
import json
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "levels")

NORMAL = {"r": 1, "o": 2, "y": 3, "g": 4, "c": 5, "b": 6, "p": 7}
JEWEL = {"R": 1, "O": 2, "Y": 3, "G": 4, "B": 6, "P": 7}
COLOR = {"red": 1, "orange": 2, "yellow": 3, "green": 4, "lightblue": 5, "blue": 6, "purple": 7}
GEAR = {"bubble": 1, "ice": 2, "bunny": 4, "pengsu": 5, "alien1": 6, "alien2": 7, "cowboy": 8,
        "horse": 9, "lemon": 10, "rocket": 11, "koala": 12, "kangaroo": 13, "elephant0": 14,
        "elephant1": 15, "chinesedoll0": 16, "chinesedoll1": 17}
DIFFICULTY = {"starter": 1, "normal": 2, "hard": 3, "superhard": 4, "hell": 5}
TARGET = {"normal": 0, "jewel": 1, "bubble": 2, "ice": 3, "rocket": 4, "boxdoll": 5, "boxlemon": 6}
TOKEN = re.compile(r"^(?P<base>\.|[roygcbpROYGBP@L\-]|D(?P<kind>\d+)(?P<group>[a-z]?))(?P<ice>\^{0,2})(?P<bubble>\*?)$")


def tier_table(difficulty):
    with open(os.path.join(ROOT, "assets", "resources", "Classic_8x8_%d.json" % (difficulty - 1))) as f:
        return json.load(f)


def parse_board(rows, size):
    grid = [line.split() for line in rows]
    if len(grid) != size or any(len(r) != size for r in grid):
        raise ValueError("the board is not %dx%d" % (size, size))
    blocks, gears, bubbles = [], [], []
    groups = {}
    for r, line in enumerate(grid):
        for c, token in enumerate(line):
            m = TOKEN.match(token)
            if not m:
                raise ValueError("bad cell %r at (%d, %d)" % (token, r, c))
            base, ice = m.group("base"), len(m.group("ice"))
            if m.group("bubble"):
                bubbles.append({"Row": r, "Column": c})
            if base in NORMAL or base in JEWEL:
                blocks.append({"RowId": r, "ColumnId": c, "BlockType": 1 if base in NORMAL else 2,
                               "BlockColor": NORMAL.get(base, JEWEL.get(base)), "BlockId": 0, "LayerType": ice})
            elif base == "@":
                gears.append({"GearType": 11, "LayerType": ice, "Positions": [{"x": r, "y": c}], "BlockId": 0,
                              "Count": 1})
            elif base == "L":
                for dr, dc in ((0, 1), (1, 0), (1, 1)):
                    if grid[r + dr][c + dc] != "-":
                        raise ValueError("lemon box at (%d, %d) needs '-' on its other cells" % (r, c))
                gears.append({"GearType": 10, "LayerType": ice,
                              "Positions": [{"x": r + dr, "y": c + dc} for dr, dc in ((0, 0), (0, 1), (1, 0), (1, 1))],
                              "BlockId": 0, "Count": 4})
            elif base.startswith("D"):
                kind = int(m.group("kind"))
                if not (4 <= kind <= 9 or 12 <= kind <= 17):
                    raise ValueError("D%d is no doll box" % kind)
                key = (kind, m.group("group")) if m.group("group") else (kind, "%d,%d" % (r, c))
                if key not in groups:
                    groups[key] = {"GearType": kind, "LayerType": ice, "Positions": [], "BlockId": 0, "Count": 1}
                    gears.append(groups[key])
                groups[key]["Positions"].append({"x": r, "y": c})
            elif ice:
                raise ValueError("ice needs something under it at (%d, %d)" % (r, c))
    for line in grid:
        if all(t not in (".", ) and not t.startswith(".") for t in line):
            raise ValueError("a row starts full: %s" % " ".join(line))
    for c in range(size):
        if all(not grid[r][c].startswith(".") for r in range(size)):
            raise ValueError("column %d starts full" % c)
    return blocks, gears, bubbles


def shape(shape_id, color=None):
    return {"ShapeId": shape_id, "Probability": 1, "IsRandomColor": color is None,
            "Color": COLOR[color] if color else 0}


def level(season, number, size, board, mission, difficulty, waves=(), rockets=0, priority=()):
    blocks, gears, bubbles = parse_board(board, size)
    kind, payload = mission
    if kind == "score":
        achievement = {"AchievementType": 0, "CollectDatas": [], "Count": payload}
    else:
        jewel_chance, targets = payload
        datas = []
        for what, colour, count, chance in targets:
            if what == "normal":
                datas.append({"BlockType": 1, "BlockColor": COLOR[colour], "GearType": 0, "Count": count, "Chance": chance})
            elif what == "jewel":
                datas.append({"BlockType": 2, "BlockColor": COLOR[colour], "GearType": 0, "Count": count, "Chance": chance})
            else:
                datas.append({"BlockType": 3, "BlockColor": 0, "GearType": GEAR[what], "Count": count, "Chance": chance})
        achievement = {"AchievementType": 1, "CollectDatas": datas, "Count": jewel_chance}
        for data in datas:
            if data["BlockType"] == 3 and data["GearType"] != 11:
                counted = counted_target(blocks, gears, bubbles, data["GearType"])
                if counted <= 0:
                    raise ValueError("S%d L%d: a target of gear %d with none on the board" % (season, number, data["GearType"]))
                data["Count"] = counted
            elif data["Count"] <= 0:
                raise ValueError("S%d L%d: a jewel or rocket target needs a count" % (season, number))
        if jewel_chance + rockets > 100:
            raise ValueError("jewel and rocket chances above 100")
    wave_sets = [{"Count": i, "IsRandomOrder": False, "Difficulty": 0, "ShapeList": list(w)}
                 for i, w in enumerate(waves)]
    d = DIFFICULTY[difficulty]
    return {
        "SeasonNumber": season,
        "LevelNumber": number,
        "RowCount": size,
        "ColumnCount": size,
        "ExistBlockDataList": blocks,
        "ExistGearDataList": gears,
        "ExistBubbleDataList": bubbles,
        "WaveCountSpecifiedShapeSpawnData": wave_sets,
        "FailedCountSpecifiedShapeSpawnData": [
            {"Count": 0, "IsRandomOrder": False, "Difficulty": d, "ShapeList": tier_table(d)}],
        "Achievement": achievement,
        "CustomTargetPriorityTypes": [TARGET[t] for t in priority],
        "IsSpawnRocket": rockets > 0,
        "RocketSpawnChance": float(rockets),
    }


def counted_target(blocks, gears, bubbles, gear):
    """The editor's count rule for a gear collect target."""
    if gear == 1:
        return len(bubbles)
    if gear == 2:
        return sum(b["LayerType"] for b in blocks) + sum(g["LayerType"] for g in gears)
    n = sum(1 for g in gears if g["GearType"] == gear)
    return 4 * n if gear == 10 else n


# --- pictures ---------------------------------------------------------------------------------------
# One character a cell: '.' empty, 'a' and 'b' the level's two block colours, 'X', 'Y' and 'Z' its
# featured cells (an obstacle, a jewel, a gear), 'W' 'w' a two-cell doll box (left, right), 'L' '-' a
# lemon box, '@' a rocket, '*' a bubble on an empty cell. Drawn bottom row last; placed at the
# bottom of the board, centred.
STENCILS = {
    "heart": [".aa.aa.", "aXaaaXa", "aaaaaaa", ".aaXaa.", "..aaa..", "...a..."],
    "diamond": ["...a...", "..aXa..", ".aabaa.", "aXbbbXa", ".aabaa.", "..aXa..", "...a..."],
    "arrow": ["...a...", "..aaa..", ".aaXaa.", "aa.a.aa", "...a...", "..XaX.."],
    "smile": [".aaaaa.", "aXaaaXa", "aaaaaaa", "abaaaba", "aabbbaa", ".aaaaa."],
    "tree": ["...X...", "..aaa..", ".aXaXa.", "aaaaaaa", "..aaa..", ".aXaXa.", "...b..."],
    "cross": ["..aXa..", "..aaa..", "XaabaaX", "aabbbaa", "XaabaaX", "..aaa..", "..aXa.."],
    "house": ["...a...", "..aaa..", ".aaaaa.", "aaaaaaa", ".bXbXb.", ".bbbbb.", ".bX.Xb."],
    "fish": ["..aaa...", ".aaaaa.a", "aXaaaaaa", "aaaaaaaa", ".aaaaa.a", "..aaa..."],
    "castle": ["a.a..a.a", "aaa..aaa", "aXa..aXa", "aaaaaaaa", "aL-aaL-a", "a--aa--a"],
    "waves": ["X.X.X.X.", "aaaaaaa.", ".bbbbbbb", "aaaaaaa.", ".bbbbbbb"],
    "checker": ["a.a.a.a.", ".XbXbXb.", "a.a.a.a.", ".bXbXbX.", "a.a.a.a."],
    "cup": ["aaaaaaa", "aXbbbXa", ".abbba.", ".aXbXa.", "..aaa..", "...a...", ".aaaaa."],
    "mushroom": ["..aaaa..", ".aXaaXa.", "aaaaaaaa", "aXaaaaXa", "...bb...", "..bbbb.."],
    "cat": ["a.....a", "aa...aa", "aaaaaaa", "aXaaaXa", "aaabaaa", ".aaaaa.", "..a.a.."],
    "boat": ["...a...", "...aa..", "...aaa.", "...aaaa", "...a...", "XbbbbbX", ".bbbbb."],
    "flower": [".a.a.a.", "aaXaXaa", ".aaaaa.", "aXabaXa", ".aaaaa.", "...b...", "..bbb.."],
    "star": ["...a...", "...a...", "aaaXaaa", ".aaaaa.", "..aXa..", ".aa.aa.", "aa...aa"],
    "pillars": ["X......X", "aa....aa", "aaX..Xaa", "aaa..aaa", "aaaXXaaa", "aaaa.aaa"],
    "bridge": ["aaaaaaaa", "aX.XX.Xa", "a......a", "aa....aa", "aaa..aaa"],
    "stairs": ["......X.", ".....aa.", "....aaa.", "...Xaaa.", "..aaaaa.", ".aaaaaX.", "aaaaaaa."],
    "twins": ["WwaaaaWw", "aXaaaaXa", "aaa..aaa", "aa....aa", "aWw..Wwa"],
    "lemons": ["L-a..aL-", "--a..a--", "aaaXXaaa", "aa....aa", "L-a..aL-", "--a..a--"],
    "rockets": ["a@a..a@a", "aaa..aaa", "aaXaaXaa", "a@aaaa@a", "aaa..aaa"],
}


def picture(size, name, subs, top=None):
    """The board drawn from a picture: `subs` maps picture letters to cell tokens."""
    art = STENCILS[name]
    subs = dict(subs)
    for letter in "bXYZ":
        subs.setdefault(letter, subs["a"])  # an unused feature is a plain block of the picture
    width = max(len(r) for r in art)
    if width > size or len(art) >= size:
        raise ValueError("picture %s does not fit %dx%d" % (name, size, size))
    left = (size - width) // 2
    first = size - len(art) if top is None else top
    grid = [["." for _ in range(size)] for _ in range(size)]
    group = iter("abcdefghijklmnopqrstuvwxyz")
    for r, line in enumerate(art):
        for c, ch in enumerate(line.ljust(width, ".")):
            token = subs.get(ch, ch)
            if ch == "W":
                letter = next(group)
                base = subs.get("W", "D14")
                token = base.replace("^", "") + letter + ("^" if "^" in base else "")
                grid[first + r][left + c + 1] = token
                continue
            if ch == "w":
                continue
            grid[first + r][left + c] = token
    return [" ".join(row) for row in grid]


# --- seasons ----------------------------------------------------------------------------------------
# One row a level: board size, picture, letter map, mission, base tier, extras. Missions:
#   ("score", knob)                         target score (the knob, tuned)
#   ("collect", chance, [targets])          targets: ("ice"), ("bubble"), ("lemon"), a doll kind,
#                                           ("jewel", colour) with the count from the knob split
#                                           over the jewel targets, ("rocket", count)
# Extras: waves (fixed waves that teach), rockets (chance of a rocket on a shape), priority (rocket
# target order), knob (starting value before tuning).
TUNING = os.path.join(HERE, "level_tuning.json")
TEACH_LINES = [[shape(5, "blue"), shape(3, "blue"), shape(1, "blue")]]
TEACH_SQUARES = [[shape(7, "green"), shape(7, "green"), shape(0, "green")]]
TEACH_COLUMNS = [[shape(8, "purple"), shape(6, "purple"), shape(9, "purple")],
                 [shape(7), shape(2), shape(1)]]

SEASON_PLANS = {
    # season 1: every thing arrives on its own first, on small boards
    1: [
        (8, "heart", {"a": "r", "X": "r"}, ("score", 300), "starter", {"waves": TEACH_LINES}),
        (8, "smile", {"a": "y", "b": "o", "X": "R"}, ("collect", 20, [("jewel", "red")]), "starter", {"waves": TEACH_SQUARES}),
        (8, "arrow", {"a": "g", "X": "g"}, ("score", 500), "starter", {}),
        (9, "flower", {"a": "c", "b": "g", "X": "c*"}, ("collect", 0, [("bubble",)]), "starter", {"waves": TEACH_COLUMNS}),
        (9, "diamond", {"a": "p", "b": "b", "X": "P"}, ("collect", 20, [("jewel", "purple")]), "normal", {}),
        (9, "tree", {"a": "g", "b": "o", "X": "g^"}, ("collect", 0, [("ice",)]), "starter", {}),
        (9, "cat", {"a": "o", "b": "r", "X": "D4"}, ("collect", 0, [("bunny",)]), "starter", {}),
        (10, "house", {"a": "r", "b": "y", "X": "D5"}, ("collect", 0, [("pengsu",)]), "starter", {}),
        (10, "cup", {"a": "b", "b": "c", "X": "b*"}, ("collect", 20, [("bubble",), ("jewel", "blue")]), "normal", {}),
        (10, "heart", {"a": "p", "X": "D4^"}, ("collect", 20, [("bunny",), ("ice",), ("jewel", "purple")]), "normal", {}),
        (10, "lemons", {"a": "y", "X": "y"}, ("collect", 0, [("lemon",)]), "starter", {}),
        (10, "rockets", {"a": "b", "X": "b"}, ("score", 900), "starter", {}),
        (10, "boat", {"a": "c", "b": "b", "X": "@"}, ("collect", 0, [("rocket", 4)]), "normal", {"rockets": 15}),
        (10, "castle", {"a": "o", "X": "o^"}, ("collect", 0, [("lemon",), ("ice",)]), "normal", {}),
        (11, "mushroom", {"a": "r", "b": "y", "X": "R*"}, ("collect", 20, [("jewel", "red"), ("bubble",)]), "normal", {}),
        (11, "fish", {"a": "c", "X": "D6"}, ("collect", 0, [("alien1",)]), "starter", {}),
        (11, "pillars", {"a": "g", "X": "D7"}, ("collect", 0, [("alien2",)]), "normal", {}),
        (11, "star", {"a": "y", "X": "Y*"}, ("collect", 25, [("jewel", "yellow"), ("bubble",)]), "normal", {}),
        (12, "rockets", {"a": "p", "X": "P"}, ("collect", 20, [("jewel", "purple"), ("rocket", 4)]), "normal",
         {"rockets": 15, "priority": ["jewel", "rocket"]}),
        (12, "castle", {"a": "b", "X": "D6^"}, ("collect", 20, [("alien1",), ("lemon",), ("ice",), ("jewel", "blue")]), "hard", {}),
    ],
    # season 2: the remaining doll kinds, two-layer ice, rocket orders
    2: [
        (9, "smile", {"a": "o", "b": "r"}, ("score", 600), "normal", {"waves": TEACH_LINES}),
        (9, "house", {"a": "b", "b": "c", "X": "D8"}, ("collect", 0, [("cowboy",)]), "starter", {}),
        (9, "cat", {"a": "y", "b": "o", "X": "D9"}, ("collect", 0, [("horse",)]), "starter", {}),
        (10, "diamond", {"a": "c", "b": "b", "X": "c^^"}, ("collect", 0, [("ice",)]), "normal", {}),
        (10, "pillars", {"a": "r", "X": "D8"}, ("collect", 20, [("cowboy",), ("jewel", "orange")]), "normal", {}),
        (10, "tree", {"a": "g", "b": "y", "X": "D12"}, ("collect", 0, [("koala",)]), "normal", {}),
        (10, "flower", {"a": "p", "b": "y", "X": "D13"}, ("collect", 0, [("kangaroo",)]), "normal", {}),
        (10, "checker", {"a": "o", "b": "y", "X": "o^"}, ("collect", 20, [("ice",), ("jewel", "green")]), "normal", {}),
        (11, "cross", {"a": "b", "b": "c", "X": "D12*"}, ("collect", 0, [("koala",), ("bubble",)]), "normal", {}),
        (11, "mushroom", {"a": "r", "b": "o", "X": "D13^^"}, ("collect", 20, [("kangaroo",), ("ice",), ("jewel", "red")]), "normal", {}),
        (11, "twins", {"a": "g", "W": "D14", "X": "g"}, ("collect", 0, [("elephant0",)]), "normal", {}),
        (11, "twins", {"a": "c", "W": "D15", "X": "c"}, ("collect", 0, [("elephant1",)]), "normal", {}),
        (11, "bridge", {"a": "y", "X": "Y"}, ("score", 1800), "normal", {}),
        (11, "rockets", {"a": "o", "X": "o*"}, ("collect", 0, [("bubble",), ("rocket", 5)]), "normal",
         {"rockets": 15, "priority": ["bubble", "rocket"]}),
        (12, "lemons", {"a": "p", "X": "P"}, ("collect", 20, [("lemon",), ("jewel", "purple")]), "hard", {}),
        (11, "cup", {"a": "r", "b": "y", "X": "D16"}, ("collect", 0, [("chinesedoll0",)]), "normal", {}),
        (11, "heart", {"a": "p", "X": "D17"}, ("collect", 0, [("chinesedoll1",)]), "normal", {}),
        (12, "stairs", {"a": "g", "X": "G^"}, ("collect", 25, [("jewel", "green"), ("ice",)]), "hard", {}),
        (12, "boat", {"a": "b", "b": "c", "X": "@^"}, ("collect", 20, [("jewel", "blue"), ("ice",), ("rocket", 4)]),
         "hard", {"rockets": 15, "priority": ["ice", "jewel"]}),
        (12, "castle", {"a": "c", "X": "D16^^"}, ("collect", 20, [("chinesedoll0",), ("lemon",), ("ice",), ("jewel", "blue")]), "hard", {}),
    ],
}

# Seasons 3 to 6 mix everything; each takes the same twenty-level arc on bigger boards and harder tiers.
MIX_ARC = [
    ("heart", {"a": "r", "X": "R"}, ("collect", 20, [("jewel", "red")]), 0),
    ("smile", {"a": "y", "b": "o"}, ("score", 900), 0),
    ("flower", {"a": "p", "b": "g", "X": "p*"}, ("collect", 0, [("bubble",)]), 0),
    ("tree", {"a": "g", "b": "o", "X": "D12^"}, ("collect", 0, [("koala",), ("ice",)]), 1),
    ("castle", {"a": "b", "X": "B"}, ("collect", 20, [("lemon",), ("jewel", "blue")]), 1),
    ("arrow", {"a": "c", "X": "c^^"}, ("collect", 0, [("ice",)]), 0),
    ("cat", {"a": "o", "b": "r", "X": "D8"}, ("collect", 0, [("cowboy",)]), 0),
    ("rockets", {"a": "g", "X": "G"}, ("collect", 20, [("jewel", "green"), ("rocket", 4)]), 1),
    ("twins", {"a": "y", "W": "D14", "X": "y*"}, ("collect", 0, [("elephant0",), ("bubble",)]), 1),
    ("mushroom", {"a": "r", "b": "y", "X": "D5^"}, ("collect", 20, [("pengsu",), ("ice",), ("jewel", "yellow")]), 2),
    ("diamond", {"a": "p", "b": "b"}, ("score", 1500), 0),
    ("house", {"a": "c", "b": "b", "X": "D9*"}, ("collect", 0, [("horse",), ("bubble",)]), 1),
    ("checker", {"a": "o", "b": "y", "X": "O"}, ("collect", 20, [("jewel", "orange")]), 1),
    ("boat", {"a": "b", "b": "c", "X": "@"}, ("collect", 0, [("rocket", 5)]), 1),
    ("lemons", {"a": "g", "X": "g^"}, ("collect", 20, [("lemon",), ("ice",), ("jewel", "green")]), 2),
    ("cup", {"a": "p", "b": "y", "X": "D16"}, ("collect", 0, [("chinesedoll0",)]), 1),
    ("star", {"a": "y", "X": "Y*"}, ("collect", 25, [("jewel", "yellow"), ("bubble",)]), 1),
    ("twins", {"a": "c", "W": "D15^", "X": "c^"}, ("collect", 0, [("elephant1",), ("ice",)]), 2),
    ("pillars", {"a": "r", "X": "D13"}, ("collect", 20, [("kangaroo",), ("jewel", "red")]), 2),
    ("cross", {"a": "b", "b": "p", "X": "D17^"}, ("collect", 20, [("chinesedoll1",), ("ice",), ("jewel", "purple")]), 2),
]
PRIORITIES = [["rocket", "jewel"], ["bubble", "jewel"], ["jewel", "rocket"], ["ice", "boxdoll"]]
MIX_SIZES = {3: [9, 9, 10, 10, 10], 4: [10, 10, 10, 11, 11], 5: [10, 11, 11, 11, 12], 6: [11, 11, 12, 12, 12]}
# Bigger shapes past "hard" beat the greedy bot as often as a person, so the peaks stay at "hard"
# and get their difficulty from the work they ask (jewels to gather, points to make).
MIX_TIERS = {3: ["normal", "normal", "hard"], 4: ["normal", "hard", "hard"], 5: ["normal", "hard", "hard"],
             6: ["hard", "hard", "hard"]}
JEWEL_LETTER = {"red": "R", "orange": "O", "yellow": "Y", "green": "G", "blue": "B", "purple": "P"}


def mixed_season(season):
    plan = []
    colours = ["r", "o", "y", "g", "c", "b", "p"]
    for i, (pic, subs, mission, weight) in enumerate(MIX_ARC):
        subs = dict(subs)
        # each season recolours the pictures so a picture seen before looks new
        shift = season - 2
        for key in ("a", "b"):
            if key in subs:
                subs[key] = colours[(colours.index(subs[key]) + shift) % 7]
        size = MIX_SIZES[season][min(4, i // 4)]
        while max(len(r) for r in STENCILS[pic]) > size:
            size += 1
        extras = {}
        kind = mission[0]
        if kind == "collect" and any(t[0] == "rocket" for t in mission[2]):
            extras["rockets"] = 15
            extras["priority"] = PRIORITIES[(season + i) % len(PRIORITIES)]
        if i == 0 and season == 3:
            extras["waves"] = TEACH_SQUARES
        plan.append((size, pic, subs, mission, MIX_TIERS[season][weight], extras))
    return plan


for _season in (3, 4, 5, 6):
    SEASON_PLANS[_season] = mixed_season(_season)


def load_tuning():
    if os.path.exists(TUNING):
        with open(TUNING) as f:
            return json.load(f)
    return {}


def knob_kind(mission):
    if mission[0] == "score":
        return "score"
    return "jewels" if any(t[0] == "jewel" for t in mission[2]) else "tier"


def build_level(season, number, row, tuning):
    size, pic, subs, mission, tier, extras = row
    key = "S%dL%d" % (season, number)
    knob = tuning.get(key)
    kind = knob_kind(mission)
    tiers = list(DIFFICULTY)
    if kind == "tier" and knob is not None:
        tier = tiers[max(0, min(len(tiers) - 1, int(knob) - 1))]
    board = picture(size, pic, subs)
    if mission[0] == "score":
        payload = int(knob) if knob is not None else mission[1]
        full = ("score", payload)
    else:
        chance, targets = mission[1], mission[2]
        jewels = [t for t in targets if t[0] == "jewel"]
        total = int(knob) if (knob is not None and kind == "jewels") else 3 * len(jewels)
        rows = []
        for n, t in enumerate(targets):
            if t[0] == "jewel":
                share = total // len(jewels) + (1 if n < total % len(jewels) else 0)
                rows.append(("jewel", t[1], max(1, share), 1))
            elif t[0] == "rocket":
                rows.append(("rocket", None, t[1], extras.get("rockets", 15)))
            else:
                rows.append((t[0], None, 0, 0))
        full = ("collect", (chance, rows))
    data = level(season, number, size, board, full, tier, waves=extras.get("waves", ()),
                 rockets=extras.get("rockets", 0), priority=extras.get("priority", ()))
    return data


def all_levels():
    tuning = load_tuning()
    out = []
    for season in sorted(SEASON_PLANS):
        for number, row in enumerate(SEASON_PLANS[season], start=1):
            out.append(build_level(season, number, row, tuning))
    return out


def main():
    levels = all_levels()
    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        if name.endswith(".json"):
            os.remove(os.path.join(OUT, name))
    for data in levels:
        name = "Season%d_Level%d.json" % (data["SeasonNumber"], data["LevelNumber"])
        with open(os.path.join(OUT, name), "w", newline="\n") as f:
            json.dump(data, f, indent=2)
            f.write("\n")
    print("wrote %d levels to %s" % (len(levels), os.path.relpath(OUT, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
