#!/usr/bin/env python3
"""Journey seasons as designer files.

Writes tools/data/levels/Season{N}_Level{M}.json in the editor's indented form. Edit the
tables below, run this script, then pack and check:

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
        check_collectable(blocks, gears, bubbles, datas, rockets, jewel_chance)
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


def check_collectable(blocks, gears, bubbles, datas, rockets, jewel_chance):
    """Gear and cover targets must be there to collect; shapes bring only blocks, jewels and rockets."""
    have = {1: len(bubbles), 2: sum(b["LayerType"] for b in blocks) + sum(g["LayerType"] for g in gears)}
    for g in gears:
        have[g["GearType"]] = have.get(g["GearType"], 0) + (4 if g["GearType"] == 10 else 1)
    for data in datas:
        gear = data["GearType"]
        if gear == 11 and rockets > 0:
            continue
        if data["BlockType"] == 2 and jewel_chance > 0:
            continue
        if data["BlockType"] == 2:
            on_board = sum(1 for b in blocks if b["BlockType"] == 2 and b["BlockColor"] == data["BlockColor"])
            if on_board < data["Count"]:
                raise ValueError("only %d jewels of colour %d" % (on_board, data["BlockColor"]))
        elif gear:
            if have.get(gear, 0) < data["Count"]:
                raise ValueError("gear %d: %d on the board, %d asked" % (gear, have.get(gear, 0), data["Count"]))
    if jewel_chance + rockets > 100:
        raise ValueError("jewel and rocket chances above 100")


# --- season 1: one new thing per level -------------------------------------------------------------
S1 = []
S1.append(level(1, 1, 8, [
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    "y y y . y y y y",
    "y y y . y y y y",
], ("score", 300), "starter", waves=[[shape(9, "blue"), shape(7), shape(1)]]))

S1.append(level(1, 2, 8, [
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    "b . . . . . . b",
    "b b R . . B b b",
    "b b b . . b b b",
], ("collect", (25, [("jewel", "red", 2, 1), ("jewel", "blue", 2, 1)])), "starter",
    waves=[[shape(7), shape(2), shape(3)]]))

S1.append(level(1, 3, 9, [
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . .* . . . . .",
    ". . . . . . . . .",
    "g g g* . . . g* g g",
    "g g g . . . g g g",
    "g g* g . . . g g* g",
], ("collect", (0, [("bubble", None, 5, 0)])), "starter"))

S1.append(level(1, 4, 9, [
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    "p^ . . . . . . . p^",
    "p^ p . . . . . p p^",
    "p p^ p . . . p p^ p",
    "p^ p p^ . . . p^ p p^",
], ("collect", (0, [("ice", None, 8, 0)])), "starter"))

S1.append(level(1, 5, 10, [
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . D4 . . D5 . . .",
    ". . o o . . o o . .",
    "D4 o o . . . . o o D5",
    "o o . . . . . . o o",
    "o D4 . . . . . . D5 o",
], ("collect", (0, [("bunny", None, 3, 0), ("pengsu", None, 3, 0)])), "normal"))

S1.append(level(1, 6, 10, [
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    "c c . . . . . . c c",
    "L - c . . . . c L -",
    "- - c c . . c c - -",
    "c c c . . . . c c c",
], ("collect", (0, [("lemon", None, 8, 0)])), "normal"))

S1.append(level(1, 7, 10, [
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    "r . . . . . . . . r",
    "r @ . . . . . . @ r",
    "r r b . . . . b r r",
    "r r @ b . . b @ r r",
], ("collect", (0, [("rocket", None, 6, 15), ("normal", "blue", 12, 0)])), "normal", rockets=15,
    priority=["rocket", "normal"]))

S1.append(level(1, 8, 11, [
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . .* . . . . . .",
    ". . . . . . . . . . .",
    ". .* . . . . . . .* . .",
    "y y . . . . . . . y y",
    "y G* y . . . . . y O* y",
    "y y y y . . . y y y y",
    "G y y* y . . . y y* y O",
], ("collect", (20, [("jewel", "green", 3, 1), ("jewel", "orange", 3, 1), ("bubble", None, 6, 0)])),
    "normal", priority=["bubble", "jewel"]))

S1.append(level(1, 9, 11, [
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    "b @ . . . . . . . @ b",
    "b b b . . . . . b b b",
    "b b @ b . . . b @ b b",
    "b b b b . . . b b b b",
], ("score", 1500), "normal"))

S1.append(level(1, 10, 12, [
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    "g . . . D6 . . D7 . . . g",
    "g g^ . . . . . . . . g^ g",
    "L - g . . . . . . g L -",
    "- - g^^ g . . . . g g^^ - -",
    "g D6 g g . . . . g g D7 g",
], ("collect", (0, [("alien1", None, 2, 0), ("alien2", None, 2, 0), ("lemon", None, 8, 0), ("ice", None, 6, 0)])),
    "hard"))

# --- season 2: the same things together, on bigger and busier boards --------------------------------
S2 = []
S2.append(level(2, 1, 8, [
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    ". . . . . . . .",
    "o . . . . . . o",
    "o o . . . . o o",
    "o o o . . o o o",
], ("score", 800), "normal"))

S2.append(level(2, 2, 9, [
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . D8 . . . .",
    ". . . . . . . . .",
    "p D9 . . . . . D8 p",
    "p p p . . . p p p",
    "D8 p p . . . p p D9",
], ("collect", (0, [("cowboy", None, 3, 0), ("horse", None, 2, 0)])), "normal"))

S2.append(level(2, 3, 9, [
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    ". . . . . . . . .",
    "r^^ . . . . . . . r^^",
    "r^ Y^ . . . . . P^ r^",
    "r r^^ r . . . r r^^ r",
    "Y^ r r^ . . . r^ r P^",
], ("collect", (20, [("ice", None, 14, 0), ("jewel", "yellow", 3, 1), ("jewel", "purple", 3, 1)])), "normal"))

S2.append(level(2, 4, 10, [
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". .* . . . . . . .* .",
    "g D12 . . . . . . D13 g",
    "g g* g . . . . g g* g",
    "D13 g g . . . . g g D12",
    "g g g* g . . g g* g g",
], ("collect", (0, [("koala", None, 2, 0), ("kangaroo", None, 2, 0), ("bubble", None, 6, 0)])), "hard"))

S2.append(level(2, 5, 10, [
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    ". . . . . . . . . .",
    "b @ . . . . . . @ b",
    "b b R . . . . R b b",
    "B b b . . . . b b B",
    "b @ b b . . b b @ b",
], ("collect", (25, [("jewel", "red", 4, 1), ("jewel", "blue", 4, 1), ("rocket", None, 6, 20)])), "hard",
    rockets=20, priority=["jewel", "rocket"]))

S2.append(level(2, 6, 11, [
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . D14a D14a . . . D15a D15a . .",
    "y y . . . . . . . y y",
    "L - y . . . . . y L -",
    "- - y y . . . y y - -",
    "y D15b D15b y . . . D14b D14b y y",
], ("collect", (0, [("elephant0", None, 2, 0), ("elephant1", None, 2, 0), ("lemon", None, 8, 0)])), "hard",
    priority=["boxlemon", "boxdoll"]))

S2.append(level(2, 7, 11, [
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . . . . . . .",
    ". . . . . D16^ . . . . .",
    ". . . . . . . . . . .",
    "c^ D17 . . . . . . . D16 c^",
    "c c^ c . . . . . c c^ c",
    "c^ c c^^ c . . . c c^^ c c^",
    "D16^ c c c . . . c c c D17^",
], ("collect", (0, [("chinesedoll0", None, 3, 0), ("chinesedoll1", None, 2, 0), ("ice", None, 12, 0)])),
    "hard"))

S2.append(level(2, 8, 12, [
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    "r r . . . . . . . . r r",
    "r r r . . . . . . r r r",
    "r @ r r . . . . r r @ r",
    "r r r r r . . r r r r r",
], ("score", 3000), "hard"))

S2.append(level(2, 9, 12, [
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . .* . . . . . .",
    ". . . . . . . . . . . .",
    "b* . . . . . . . . . . b*",
    "b @^ b . . . . . . b @^ b",
    "L^ - b* b . . . . b b* L^ -",
    "- - b b^ . . . . b^ b - -",
    "b* b b @* b . . b @* b b b*",
], ("collect", (0, [("bubble", None, 7, 0), ("lemon", None, 8, 0), ("rocket", None, 6, 15), ("ice", None, 6, 0)])),
    "superhard", rockets=15))

S2.append(level(2, 10, 12, [
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . . . . . . . .",
    ". . . . . D4* . . D5* . . .",
    "p G . . . . . . . . B p",
    "p p^ D8 . . . . . . D9 p^ p",
    "L - p^^ p . . . . p p^^ L -",
    "- - p D12 p . . p D13 p - -",
    "p @ p p p . . p p p @ p",
], ("collect", (20, [("jewel", "green", 3, 1), ("jewel", "blue", 3, 1), ("lemon", None, 8, 0),
                     ("bunny", None, 1, 0), ("pengsu", None, 1, 0), ("rocket", None, 4, 10)])),
    "superhard", rockets=10, priority=["bubble", "boxlemon", "jewel"]))


def main():
    os.makedirs(OUT, exist_ok=True)
    for data in S1 + S2:
        name = "Season%d_Level%d.json" % (data["SeasonNumber"], data["LevelNumber"])
        with open(os.path.join(OUT, name), "w", newline="\n") as f:
            json.dump(data, f, indent=2)
            f.write("\n")
    print("wrote %d levels to %s" % (len(S1) + len(S2), os.path.relpath(OUT, ROOT)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
