#!/usr/bin/env python3
"""Journey seasons as designer files.

Writes tools/data/levels/Season{N}_Level{M}.json in the editor's indented form, then pack and check:

    python3 tools/data/make_journey_levels.py
    plorrix-levels pack tools/data/levels assets/levels
    plorrix-levels check assets/levels/manifest.json

Every season is its own: its own way of drawing obstacle pictures (SEASONS below: a style, the
board sizes it uses, its palette), its own theme (the gear kind or mission idea it brings in with an
easy lesson level and then builds on) and its own twenty level plans. A picture is the set of cells
the board starts with taken, wherever it sits; each level draws its own from its season's style and
its own seed, and the script refuses to write two levels with one picture unless the later one is a
named callback (CALLBACKS).

A level's plan is (mission, featured things, tier); the measured knobs are kept in
tools/data/level_tuning.json by tune_levels.py: "work" (the target score of a score mission, the
number of targets of a collect mission), "tier" (the spawn table, 1 starter .. 5 hell; a lesson
stays at 2, normal, or below: it shows a new thing and is never dealt the hardest tiers) and, where
set, "density" (the share of the board its picture takes; by default density() below).

Rules the script holds every level to (an error stops it):
  - score missions carry no gear box, rocket or jewel (they could do nothing for the mission);
    bubbles and ice may stand in the way of their lines;
  - gear collect targets follow the editor's count rule (what the layout holds);
  - no row or column starts full, and at least one spot of the board takes a 3x3 piece.

Board tokens (as parse_board reads them, row 0 first):
    .            empty cell
    r o y g c b p  normal block: red, orange, yellow, green, light blue (c), blue, purple
    R O Y G B P  jewel of that colour (there is no light-blue jewel)
    @            rocket
    L            lemon box, its top-left cell; the other three cells are written '-'
    D4 .. D17    doll box of that gear kind on one cell; cells written D14a, D14a, ... with the
                 same letter form one box over several cells
    suffixes     ^ one ice layer, ^^ two ice layers, * a bubble (also on an empty cell)
"""
import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(HERE, "levels")
TUNING = os.path.join(HERE, "level_tuning.json")

NORMAL = {"r": 1, "o": 2, "y": 3, "g": 4, "c": 5, "b": 6, "p": 7}
JEWEL = {"R": 1, "O": 2, "Y": 3, "G": 4, "B": 6, "P": 7}
COLOR = {"red": 1, "orange": 2, "yellow": 3, "green": 4, "lightblue": 5, "blue": 6, "purple": 7}
COLOR_LETTER = {"red": "r", "orange": "o", "yellow": "y", "green": "g", "lightblue": "c", "blue": "b", "purple": "p"}
GEAR = {"bubble": 1, "ice": 2, "bunny": 4, "pengsu": 5, "alien1": 6, "alien2": 7, "cowboy": 8,
        "horse": 9, "lemon": 10, "rocket": 11, "koala": 12, "kangaroo": 13, "elephant0": 14,
        "elephant1": 15, "chinesedoll0": 16, "chinesedoll1": 17}
DOLLS = {"bunny": 4, "pengsu": 5, "alien1": 6, "alien2": 7, "cowboy": 8, "horse": 9, "koala": 12,
         "kangaroo": 13, "chinesedoll0": 16, "chinesedoll1": 17}
WIDE_DOLLS = {"elephant0": 14, "elephant1": 15}  # two cells side by side
TARGET = {"normal": 0, "jewel": 1, "bubble": 2, "ice": 3, "rocket": 4, "boxdoll": 5, "boxlemon": 6}
TOKEN = re.compile(r"^(?P<base>\.|[roygcbpROYGBP@L\-]|D(?P<kind>\d+)(?P<group>[a-z]?))(?P<ice>\^{0,2})(?P<bubble>\*?)$")
# A lesson stays at normal or below: it is there to show something, not to test.
MAX_TIER = 5
MAX_LESSON_TIER = 2
# The share of the board a picture may take when the tuner sets it ("density").
MIN_DENSITY = 0.08
MAX_DENSITY = 0.42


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
        if all(not t.startswith(".") for t in line):
            raise ValueError("a row starts full: %s" % " ".join(line))
    for c in range(size):
        if all(not grid[r][c].startswith(".") for r in range(size)):
            raise ValueError("column %d starts full" % c)
    return blocks, gears, bubbles


def shape(shape_id, color=None):
    return {"ShapeId": shape_id, "Probability": 1, "IsRandomColor": color is None,
            "Color": COLOR[color] if color else 0}


def counted_target(blocks, gears, bubbles, gear):
    """The editor's count rule for a gear collect target."""
    if gear == 1:
        return len(bubbles)
    if gear == 2:
        return sum(b["LayerType"] for b in blocks) + sum(g["LayerType"] for g in gears)
    n = sum(1 for g in gears if g["GearType"] == gear)
    return 4 * n if gear == 10 else n


# --- pictures ---------------------------------------------------------------------------------------
# Each style draws a set of (row, column) cells on a size x size board from a seeded generator and a
# density (the share of the board it aims to take). The styles are what make the seasons look apart.

def _blob(rng, cells, start, count, size, within=None):
    frontier = [start]
    cells.add(start)
    while len(cells) < count and frontier:
        r, c = rng.choice(frontier)
        dr, dc = rng.choice(((0, 1), (0, -1), (1, 0), (-1, 0)))
        n = (r + dr, c + dc)
        if 0 <= n[0] < size and 0 <= n[1] < size and (within is None or within(n)) and n not in cells:
            cells.add(n)
            frontier.append(n)


def style_motif(rng, size, density):
    """Season 1: a mirror-symmetric motif standing on the bottom rows, like a drawing."""
    target = max(6, int(size * size * density))
    half = (size + 1) // 2
    height = min(size - 2, 3 + int(target / max(3, half)) + rng.randrange(0, 2))
    top = size - height
    left_cells = set()
    _blob(rng, left_cells, (size - 1, half - 1 - rng.randrange(0, 2)), target // 2 + 1, size,
          within=lambda n: n[0] >= top and n[1] < half)
    cells = set()
    for r, c in left_cells:
        cells.add((r, c))
        cells.add((r, size - 1 - c))
    return cells


def style_bands(rng, size, density):
    """Season 2: frozen bands across the board, each with gaps where the water shows."""
    target = int(size * size * density)
    cells = set()
    rows = list(range(size // 3, size))
    rng.shuffle(rows)
    for r in rows:
        if len(cells) >= target:
            break
        length = rng.randrange(size // 2, size - 1)
        start = rng.randrange(0, size - length + 1)
        gaps = set(rng.sample(range(start, start + length), k=min(length - 2, 1 + rng.randrange(0, 3))))
        for c in range(start, start + length):
            if c not in gaps:
                cells.add((r, c))
    return cells


def style_towers(rng, size, density):
    """Season 3: towers rising from the floor, of uneven heights, with windows."""
    target = int(size * size * density)
    cells = set()
    columns = list(range(size))
    rng.shuffle(columns)
    for c in columns:
        if len(cells) >= target:
            break
        height = rng.randrange(2, max(3, size * 2 // 3))
        width = 1 if rng.random() < 0.6 else 2
        for dc in range(width):
            if c + dc >= size:
                continue
            for r in range(size - height, size):
                if rng.random() > 0.12:
                    cells.add((r, c + dc))
    return cells


def style_orchard(rng, size, density):
    """Season 4: an orchard of 2x2 trees on a loose grid, a few fallen cells between."""
    target = int(size * size * density)
    cells = set()
    spots = [(r, c) for r in range(1, size - 1, 3) for c in range(0, size - 1, 3)]
    rng.shuffle(spots)
    for r, c in spots:
        if len(cells) >= target:
            break
        r += rng.randrange(0, 2)
        c += rng.randrange(0, 2)
        for dr in (0, 1):
            for dc in (0, 1):
                if r + dr < size and c + dc < size:
                    cells.add((r + dr, c + dc))
    for _ in range(rng.randrange(1, 4)):
        cells.add((rng.randrange(size // 2, size), rng.randrange(0, size)))
    return cells


def style_stairs(rng, size, density):
    """Season 5: launch ramps, diagonal stairs climbing from one side."""
    target = int(size * size * density)
    cells = set()
    while len(cells) < target:
        step = rng.choice((1, 1, 2))
        r0 = rng.randrange(size // 2, size)
        c0 = rng.randrange(0, size)
        direction = rng.choice((1, -1))
        r, c = r0, c0
        for _ in range(rng.randrange(3, size)):
            if not (0 <= r < size and 0 <= c < size):
                break
            for k in range(step):
                if 0 <= c + direction * k < size:
                    cells.add((r, c + direction * k))
            r -= 1
            c += direction * step
    return cells


def style_rings(rng, size, density):
    """Season 6: rings and broken walls, a maze to break through."""
    target = int(size * size * density)
    cells = set()
    while len(cells) < target:
        h = rng.randrange(3, max(4, size // 2 + 1))
        w = rng.randrange(3, max(4, size // 2 + 2))
        r0 = rng.randrange(0, size - h + 1)
        c0 = rng.randrange(0, size - w + 1)
        ring = [(r0, c) for c in range(c0, c0 + w)] + [(r0 + h - 1, c) for c in range(c0, c0 + w)]
        ring += [(r, c0) for r in range(r0, r0 + h)] + [(r, c0 + w - 1) for r in range(r0, r0 + h)]
        door = rng.randrange(0, len(ring))
        for i, cell in enumerate(ring):
            if abs(i - door) > 1:
                cells.add(cell)
    return cells


STYLES = {"motif": style_motif, "bands": style_bands, "towers": style_towers, "orchard": style_orchard,
          "stairs": style_stairs, "rings": style_rings}


def legal(cells, size):
    if len(cells) < 4:
        return False
    for r in range(size):
        if all((r, c) in cells for c in range(size)):
            return False
    for c in range(size):
        if all((r, c) in cells for r in range(size)):
            return False
    # a 3x3 piece must have somewhere to go
    for r in range(size - 2):
        for c in range(size - 2):
            if all((r + i, c + j) not in cells for i in range(3) for j in range(3)):
                return True
    return False


def picture_key(cells):
    top = min(r for r, _ in cells)
    left = min(c for _, c in cells)
    return tuple(sorted((r - top, c - left) for r, c in cells))


# --- seasons ----------------------------------------------------------------------------------------
# style, palette (two or three normal colours), sizes per arc (five levels each) and the season's
# theme: the things it brings in, the level that teaches each, and the pool its later levels mix.
SEASONS = {
    1: {"name": "Meadow", "style": "motif", "palette": ["r", "y", "o"],
        "sizes": [8, 8, 9, 8, 9, 9, 8, 9, 10, 9, 10, 9, 10, 10, 9, 10, 9, 10, 10, 9]},
    2: {"name": "Frost", "style": "bands", "palette": ["c", "b", "p"],
        "sizes": [9, 9, 10, 9, 10, 11, 10, 9, 11, 10, 11, 10, 11, 9, 11, 10, 11, 11, 10, 11]},
    3: {"name": "Safari", "style": "towers", "palette": ["o", "g", "y"],
        "sizes": [8, 10, 8, 12, 10, 12, 8, 10, 12, 10, 8, 12, 10, 12, 8, 10, 12, 8, 10, 12]},
    4: {"name": "Orchard", "style": "orchard", "palette": ["g", "y", "r"],
        "sizes": [9, 11, 9, 12, 11, 9, 12, 11, 12, 9, 11, 12, 9, 11, 12, 12, 11, 9, 11, 12]},
    5: {"name": "Launch", "style": "stairs", "palette": ["b", "p", "c"],
        "sizes": [10, 11, 12, 10, 11, 12, 10, 11, 12, 11, 10, 12, 11, 12, 10, 12, 11, 12, 10, 11]},
    6: {"name": "Festival", "style": "rings", "palette": ["p", "r", "b"],
        "sizes": [8, 11, 12, 10, 11, 12, 8, 11, 12, 10, 12, 11, 8, 12, 11, 12, 10, 11, 12, 12]},
}

# One plan a level: (mission, things, lesson). Missions:
#   ("score",)                     reach the score (work = the score)
#   ("collect", [targets])         targets: a gear name, ("jewel", colour), ("normal", colour),
#                                  ("rocket",); the work is split over them
# things: gear names placed on the board that are not targets (they stand in the way), and
# "rockets" for rockets dealt on shapes. lesson: the level brings a thing in (easy, low tier).
S, C = "score", "collect"
PLANS = {
    # Meadow: the first things, one at a time: score, jewels, bubbles, ice, the bunny and pengsu boxes,
    # rockets, lemons
    1: [
        ((S,), [], True),
        ((C, [("jewel", "red")]), [], True),
        ((C, ["bubble"]), [], True),
        ((S,), ["ice"], False),
        ((C, ["bubble", ("jewel", "yellow")]), [], False),
        ((C, ["ice"]), [], True),
        ((C, ["bunny"]), [], True),
        ((C, ["ice", "bubble"]), [], False),
        ((S,), ["bubble"], False),
        ((C, ["bunny", ("jewel", "red")]), ["ice"], False),
        ((C, ["pengsu"]), [], True),
        ((S,), ["ice", "bubble"], False),
        ((C, ["pengsu", "ice"]), [], False),
        ((C, ["bunny", "bubble"]), [], False),
        ((C, [("jewel", "orange"), "pengsu"]), ["ice"], False),
        ((C, [("rocket",)]), [], True),
        ((S,), ["ice"], False),
        ((C, ["lemon"]), [], True),
        ((C, ["bunny", "pengsu", ("jewel", "red")]), ["bubble"], False),
        ((C, [("jewel", "yellow"), "ice", "bunny"]), [], False)],
    # Frost: two-layer ice, then the cowboy and horse boxes frozen in it
    2: [
        ((S,), ["ice"], False),
        ((C, ["ice2"]), [], True),
        ((C, ["ice2", "bubble"]), [], False),
        ((S,), ["ice2"], False),
        ((C, ["ice2", ("jewel", "blue")]), [], False),
        ((C, ["cowboy"]), [], True),
        ((C, ["cowboy", "ice"]), [], False),
        ((S,), ["bubble", "ice"], False),
        ((C, ["cowboy", "ice2"]), ["bubble"], False),
        ((C, [("jewel", "purple"), "ice2"]), ["cowboy"], False),
        ((C, ["horse"]), [], True),
        ((C, ["horse", "bubble"]), ["ice"], False),
        ((S,), ["ice2"], False),
        ((C, ["horse", "cowboy"]), ["ice"], False),
        ((C, ["ice2", "horse"]), ["bubble"], False),
        ((C, ["chinesedoll0"]), [], True),
        ((S,), ["bubble"], False),
        ((C, ["bunny", "ice2"]), [], False),
        ((C, [("jewel", "blue"), "horse"]), ["ice2"], False),
        ((C, ["ice2", "cowboy", "horse"]), [], False)],
    # Safari: the zoo's boxes (koala, kangaroo, the two-cell elephants) and blocks of one colour
    3: [
        ((S,), ["bubble"], False),
        ((C, ["koala"]), [], True),
        ((C, ["koala", "bubble"]), [], False),
        ((S,), [], False),
        ((C, ["koala", ("jewel", "green")]), ["ice"], False),
        ((C, [("normal", "orange")]), [], True),
        ((C, ["kangaroo"]), [], True),
        ((S,), ["ice"], False),
        ((C, ["kangaroo", ("normal", "green")]), [], False),
        ((C, ["kangaroo", "koala", ("normal", "green")]), ["bubble"], False),
        ((C, ["elephant0"]), [], True),
        ((C, ["elephant0", "ice"]), [], False),
        ((S,), ["bubble"], False),
        ((C, ["cowboy", ("normal", "yellow")]), [], False),
        ((C, ["elephant0", ("jewel", "yellow")]), ["kangaroo"], False),
        ((C, ["elephant1"]), [], True),
        ((S,), ["ice2"], False),
        ((C, ["kangaroo", "bubble"]), [], False),
        ((C, ["elephant1", "kangaroo", ("jewel", "yellow"), "rocket_board"]), ["ice"], False),
        ((C, ["elephant0", "koala", ("jewel", "orange")]), [], False)],
    # Orchard: lemons, the alien boxes among the trees, the doll boxes
    4: [
        ((S,), [], False),
        ((C, ["lemon"]), [], True),
        ((C, ["lemon", ("jewel", "green")]), [], False),
        ((S,), ["bubble"], False),
        ((C, ["lemon", "ice"]), [], False),
        ((C, ["alien1"]), [], True),
        ((C, ["alien2"]), [], True),
        ((S,), ["ice"], False),
        ((C, ["alien1", "lemon"]), [], False),
        ((C, ["alien2", "lemon"]), ["bubble"], False),
        ((C, ["chinesedoll0"]), [], True),
        ((C, ["chinesedoll0", ("jewel", "red")]), [], False),
        ((S,), ["bubble", "ice"], False),
        ((C, ["lemon", "chinesedoll0"]), ["ice"], False),
        ((C, ["alien1", "alien2", ("jewel", "green")]), ["lemon"], False),
        ((C, ["chinesedoll1"]), [], True),
        ((S,), ["ice2"], False),
        ((C, ["elephant0", "lemon"]), [], False),
        ((C, ["chinesedoll0", "alien2", ("jewel", "red")]), ["bubble"], False),
        ((C, ["lemon", ("jewel", "yellow"), "alien1"]), [], False)],
    # Launch: rockets, from the board and from shapes, with their target orders
    5: [
        ((S,), ["ice"], False),
        ((C, [("rocket",)]), ["rockets"], True),
        ((C, [("rocket",), "bubble"]), ["rockets"], False),
        ((S,), [], False),
        ((C, [("jewel", "blue"), ("rocket",)]), ["rockets"], False),
        ((C, ["horse", "rocket_board"]), [], True),
        ((C, ["pengsu", ("rocket",)]), ["rockets"], False),
        ((S,), ["bubble"], False),
        ((C, ["ice", "rocket_board"]), [], False),
        ((C, ["elephant1", ("rocket",)]), ["rockets"], False),
        ((C, ["koala", "rocket_board"]), [], False),
        ((S,), ["ice2"], False),
        ((C, ["alien1", "alien2"]), ["rockets"], False),
        ((C, ["lemon", "rocket_board"]), [], False),
        ((C, [("rocket",), "ice2"]), ["rockets"], False),
        ((C, ["chinesedoll1"]), [], True),
        ((S,), ["bubble"], False),
        ((C, ["chinesedoll1", "rocket_board"]), [], False),
        ((C, ["kangaroo", ("rocket",)]), ["rockets"], False),
        ((C, ["chinesedoll1", ("jewel", "blue"), "rocket_board"]), ["rockets"], False)],
    # Festival: missions of three kinds at once, over everything seen so far
    6: [
        ((S,), ["bubble"], False),
        ((C, ["bubble", "ice", ("jewel", "purple")]), [], True),
        ((C, ["chinesedoll1", "bubble"]), [], False),
        ((S,), ["ice"], False),
        ((C, ["elephant1", "ice2"]), [], False),
        ((C, [("normal", "red"), ("normal", "blue")]), [], True),
        ((C, ["cowboy", "bunny", ("jewel", "purple")]), ["bubble"], False),
        ((S,), ["ice2"], False),
        ((C, ["alien2", "horse", "ice"]), [], False),
        ((C, ["chinesedoll0", "chinesedoll1", ("jewel", "red")]), ["bubble"], False),
        ((C, ["pengsu", ("rocket",)]), ["rockets"], False),
        ((S,), ["bubble", "ice"], False),
        ((C, ["alien1", "koala", "bubble"]), [], False),
        ((C, ["elephant0", ("normal", "purple")]), [], False),
        ((C, ["lemon", "kangaroo", "ice"]), [], False),
        ((C, ["chinesedoll1", "elephant1", ("jewel", "blue")]), ["ice"], False),
        ((S,), ["ice2"], False),
        ((C, ["horse", ("jewel", "red"), "rocket_board"]), [], False),
        ((C, ["chinesedoll0", "alien2", "ice2"]), [], False),
        ((C, ["elephant1", "lemon", ("jewel", "blue")]), ["bubble"], False)],
}

# Levels whose board could not hold all the work asked (the tuner then moves the board instead), and
# the work each of them holds.
SHORT = set()
HELD = {}

# A picture may come back only on purpose: (season, level) -> (season, level) it calls back to.
CALLBACKS = {}

TEACH_LINES = [[shape(5, "blue"), shape(3, "blue"), shape(1, "blue")]]
TEACH_SQUARES = [[shape(7, "green"), shape(7, "green"), shape(0, "green")]]
JEWEL_CHANCE = 20
ROCKET_CHANCE = 15


def load_tuning():
    if os.path.exists(TUNING):
        with open(TUNING) as f:
            return json.load(f)
    return {}


def density(season, number, lesson):
    arc, pos = (number - 1) // 5, (number - 1) % 5
    if lesson or number <= 3:
        return 0.10 + 0.01 * season
    return 0.13 + 0.02 * pos + 0.015 * arc + 0.01 * season


def initial_tier(season, number, lesson):
    if lesson or number <= 3:
        return 1
    pos = (number - 1) % 5
    return 2 if pos < 4 or season < 3 else 3


def initial_work(mission, size):
    if mission[0] == S:
        return 40 * size
    return 4 + 2 * len(mission[1])


def draw_picture(season, number, size, dens, attempt):
    style = STYLES[SEASONS[season]["style"]]
    for retry in range(50):
        rng = random.Random(season * 100003 + number * 1009 + attempt * 53 + retry)
        cells = {cell for cell in style(rng, size, dens) if 0 <= cell[0] < size and 0 <= cell[1] < size}
        if legal(cells, size):
            return cells
    raise ValueError("no legal picture")


class Layout:
    """The board being dressed: the picture's cells get colours, then the featured things."""

    def __init__(self, season, number, size, cells):
        self.size = size
        self.rng = random.Random(season * 7919 + number)
        palette = SEASONS[season]["palette"]
        self.tokens = [["." for _ in range(size)] for _ in range(size)]
        for r, c in cells:
            # a pattern by rows and columns, not noise, so the picture reads as drawn
            self.tokens[r][c] = palette[(r // 2 + c // 3) % len(palette)]
        self.free = sorted(cells)
        self.rng.shuffle(self.free)

    def take(self, fits=lambda r, c: True):
        # a cell already under ice or a bubble keeps its cover
        for i, (r, c) in enumerate(self.free):
            if self.tokens[r][c] in NORMAL and fits(r, c):
                return self.free.pop(i)
        return None

    def put(self, count, what, colour=None):
        placed = 0
        for _ in range(count):
            if what in DOLLS:
                cell = self.take()
                if cell is None:
                    break
                self.tokens[cell[0]][cell[1]] = "D%d" % DOLLS[what]
            elif what in WIDE_DOLLS:
                cell = self.take(lambda r, c: (r, c + 1) in self.free)
                if cell is None:
                    break
                r, c = cell
                self.free.remove((r, c + 1))
                letter = "abcdefghijklmnopqrstuvwxyz"[placed % 26]
                self.tokens[r][c] = self.tokens[r][c + 1] = "D%d%s" % (WIDE_DOLLS[what], letter)
            elif what == "lemon":
                cell = self.take(lambda r, c: all(x in self.free for x in ((r, c + 1), (r + 1, c), (r + 1, c + 1))))
                if cell is None:
                    # no tree of the picture left: the box stands on empty ground
                    cell = self.empty_square()
                    if cell is None:
                        break
                r, c = cell
                for x in ((r, c + 1), (r + 1, c), (r + 1, c + 1)):
                    if x in self.free:
                        self.free.remove(x)
                self.tokens[r][c] = "L"
                self.tokens[r][c + 1] = self.tokens[r + 1][c] = self.tokens[r + 1][c + 1] = "-"
            elif what == "rocket":
                cell = self.take()
                if cell is None:
                    break
                self.tokens[cell[0]][cell[1]] = "@"
            elif what == "jewel":
                cell = self.take()
                if cell is None:
                    break
                self.tokens[cell[0]][cell[1]] = COLOR_LETTER[colour].upper()
            elif what == "normal":
                cell = self.take()
                if cell is None:
                    break
                self.tokens[cell[0]][cell[1]] = COLOR_LETTER[colour]
            elif what in ("ice", "ice2"):
                # ice goes over a block, a jewel or a one-cell box that has none yet
                cell = self.cover(lambda t: t in NORMAL or t in JEWEL or re.fullmatch(r"D\d+", t) is not None)
                if cell is None:
                    break
                self.tokens[cell[0]][cell[1]] += "^^" if what == "ice2" else "^"
            elif what == "bubble":
                # a bubble over a block (iced or not), else on open ground
                cell = self.cover(lambda t: t.rstrip("^") in NORMAL or t.rstrip("^") in JEWEL)
                if cell is None:
                    cell = self.cover(lambda t: t == ".", everywhere=True)
                    if cell is None:
                        break
                self.tokens[cell[0]][cell[1]] += "*"
            else:
                raise ValueError("nothing called %r" % what)
            placed += 1
        return placed

    def cover(self, fits, everywhere=False):
        cells = [(r, c) for r in range(self.size) for c in range(self.size) if fits(self.tokens[r][c])]
        if everywhere:
            # open ground next to the picture, so the bubble reads as part of it
            cells = [(r, c) for r, c in cells
                     if any(0 <= r + dr < self.size and 0 <= c + dc < self.size and self.tokens[r + dr][c + dc] != "."
                            for dr, dc in ((0, 1), (0, -1), (1, 0), (-1, 0)))]
        return self.rng.choice(cells) if cells else None

    def empty_square(self):
        spots = [(r, c) for r in range(self.size - 1) for c in range(self.size - 1)
                 if all(self.tokens[r + i][c + j] == "." for i in (0, 1) for j in (0, 1))]
        return self.rng.choice(spots) if spots else None

    def rows(self):
        return [" ".join(row) for row in self.tokens]


def split(total, parts):
    return [total // parts + (1 if i < total % parts else 0) for i in range(parts)]


def build_level(season, number, plan, tuning, seen):
    mission, things, lesson = plan
    size = SEASONS[season]["sizes"][number - 1]
    key = "S%dL%d" % (season, number)
    knobs = tuning.get(key, {})
    work = int(knobs.get("work", initial_work(mission, size)))
    tier = int(knobs.get("tier", initial_tier(season, number, lesson)))
    tier = max(1, min(MAX_LESSON_TIER if lesson else MAX_TIER, tier))
    dens = knobs.get("density")
    dens = None if dens is None else max(MIN_DENSITY, min(MAX_DENSITY, float(dens)))
    for attempt in range(200):
        try:
            data = dress(season, number, plan, size, work, tier, attempt, dens)
        except ValueError as e:
            problem = e
            continue
        picture = picture_key(occupied(data))
        if picture in seen and CALLBACKS.get((season, number)) != seen[picture]:
            problem = "the picture of S%d L%d" % seen[picture]
            continue
        seen.setdefault(picture, (season, number))
        return data
    raise ValueError("%s: no board of its own in 200 tries (last: %s)" % (key, problem))


def occupied(data):
    cells = {(b["RowId"], b["ColumnId"]) for b in data["ExistBlockDataList"]}
    cells |= {(p["x"], p["y"]) for g in data["ExistGearDataList"] for p in g["Positions"]}
    cells |= {(b["Row"], b["Column"]) for b in data["ExistBubbleDataList"]}
    return cells


def dress(season, number, plan, size, work, tier, attempt, dens=None):
    mission, things, lesson = plan
    key = "S%dL%d" % (season, number)
    cells = draw_picture(season, number, size, dens if dens is not None else density(season, number, lesson), attempt)
    layout = Layout(season, number, size, cells)
    # Obstacles in the way first (a small, fixed number), then what the mission asks for.
    for thing in things:
        if thing != "rockets":
            layout.put(2 if lesson else 3, "ice2" if thing == "ice2" else thing)
    targets = []
    rockets = 0
    if mission[0] == C:
        # rockets on the board are help, not a target: the work is split over the targets
        wanted = [w for w in mission[1] if w != "rocket_board"]
        if "rocket_board" in mission[1]:
            layout.put(3, "rocket")
        shares = split(max(work, len(wanted)), len(wanted))
        held = 0
        # the things that take cells of the picture share what is left of it
        takers = [w for w in wanted if w not in ("ice", "ice2", "bubble")
                  and not (isinstance(w, tuple) and w[0] in ("normal",))]
        room = max(1, len(layout.free) // max(1, len(takers)))
        for want, share in zip(wanted, shares):
            if isinstance(want, tuple) and want[0] == "jewel":
                # a few on the board to start with, the rest dealt on shapes
                layout.put(min(share, 2 + share // 3, room), "jewel", want[1])
                targets.append({"BlockType": 2, "BlockColor": COLOR[want[1]], "GearType": 0, "Count": share,
                                "Chance": 1})
            elif isinstance(want, tuple) and want[0] == "normal":
                targets.append({"BlockType": 1, "BlockColor": COLOR[want[1]], "GearType": 0, "Count": share,
                                "Chance": 0})
            elif isinstance(want, tuple) and want[0] == "rocket":
                layout.put(min(1 + share // 4, room), "rocket")
                rockets = ROCKET_CHANCE
                targets.append({"BlockType": 3, "BlockColor": 0, "GearType": 11, "Count": share,
                                "Chance": ROCKET_CHANCE})
            else:
                per = {"lemon": 4, "ice2": 2}.get(want, 1)
                cells = {"lemon": 4}.get(want, 2 if want in WIDE_DOLLS else 1)
                asked = max(1, -(-share // per))
                count = asked
                if want not in ("ice", "ice2", "bubble"):
                    count = min(count, max(1, room // cells))
                placed = layout.put(count, want)
                if placed == 0:
                    raise ValueError("%s: no room for %s" % (key, want))
                if placed < asked:
                    SHORT.add(key)
                held += min(share, placed * per) - share
                gear = GEAR["ice" if want == "ice2" else want]
                targets.append({"BlockType": 3, "BlockColor": 0, "GearType": gear, "Count": 0, "Chance": 0})
        if "rockets" in things:
            rockets = ROCKET_CHANCE
        if key in SHORT:
            HELD[key] = sum(shares) + held
    board = layout.rows()
    blocks, gears, bubbles = parse_board(board, size)
    for t in targets:
        if t["BlockType"] == 3 and t["GearType"] != 11:
            t["Count"] = counted_target(blocks, gears, bubbles, t["GearType"])
            if t["Count"] <= 0:
                raise ValueError("%s: gear %d asked for and none left on the board" % (key, t["GearType"]))
    jewel_chance = JEWEL_CHANCE if any(t["BlockType"] == 2 for t in targets) else 0
    if mission[0] == S:
        achievement = {"AchievementType": 0, "CollectDatas": [], "Count": max(100, work)}
        if gears or any(b["BlockType"] == 2 for b in blocks):
            raise ValueError("%s: a score level with gears or jewels" % key)
    else:
        achievement = {"AchievementType": 1, "CollectDatas": targets, "Count": jewel_chance}
    priority = []
    if rockets or any(g["GearType"] == 11 for g in gears):
        kinds = [t for t in targets if t["GearType"] != 11]
        order = {1: "bubble", 2: "ice"}
        for t in kinds:
            if t["BlockType"] == 2:
                priority.append("jewel")
            elif t["BlockType"] == 1:
                priority.append("normal")
            elif t["GearType"] in order:
                priority.append(order[t["GearType"]])
            elif t["GearType"] == 10:
                priority.append("boxlemon")
            else:
                priority.append("boxdoll")
        priority = list(dict.fromkeys(priority))
    waves = []
    if season == 1 and number == 1:
        waves = TEACH_LINES
    elif season == 1 and number == 2:
        waves = TEACH_SQUARES
    return {
        "SeasonNumber": season,
        "LevelNumber": number,
        "RowCount": size,
        "ColumnCount": size,
        "ExistBlockDataList": blocks,
        "ExistGearDataList": gears,
        "ExistBubbleDataList": bubbles,
        "WaveCountSpecifiedShapeSpawnData": [{"Count": i, "IsRandomOrder": False, "Difficulty": 0,
                                              "ShapeList": list(w)} for i, w in enumerate(waves)],
        "FailedCountSpecifiedShapeSpawnData": [
            {"Count": 0, "IsRandomOrder": False, "Difficulty": tier, "ShapeList": tier_table(tier)}],
        "Achievement": achievement,
        "CustomTargetPriorityTypes": [TARGET[t] for t in priority],
        "IsSpawnRocket": rockets > 0,
        "RocketSpawnChance": float(rockets),
    }


def lessons():
    return [(season, n) for season, plan in PLANS.items() for n, row in enumerate(plan, start=1) if row[2]]


def all_levels():
    tuning = load_tuning()
    seen = {}
    out = []
    for season in sorted(PLANS):
        if len(PLANS[season]) != 20 or len(SEASONS[season]["sizes"]) != 20:
            raise ValueError("season %d needs twenty plans and sizes" % season)
        for number, plan in enumerate(PLANS[season], start=1):
            out.append(build_level(season, number, plan, tuning, seen))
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
