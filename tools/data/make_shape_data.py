#!/usr/bin/env python3
"""Writes the shape catalogue and the eight classic tier tables.

The JSON files in assets/resources/ are what the game loads; this script is
where they are made, so edit the tables here and run it again:

    python3 tools/data/make_shape_data.py

The reasoning behind the weights is in assets/resources/SPAWN_TABLES.md.
"""
import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "resources"

# BlockColor values
RED, ORANGE, YELLOW, GREEN, LIGHT_BLUE, BLUE, PURPLE = range(1, 8)


def grid(*rows):
    """Cells of a picture such as "X.", "XX" in row-major order."""
    return [(r, c) for r, line in enumerate(rows) for c, ch in enumerate(line) if ch == "X"]


def turns(picture):
    """The four quarter turns of a picture (clockwise), duplicates removed."""
    result = []
    current = [list(line) for line in picture]
    for _ in range(4):
        text = tuple("".join(row) for row in current)
        if text not in result:
            result.append(text)
        current = [list(row) for row in zip(*current[::-1])]
    return result


# (id, name, colour, picture). Ids 0, 1, 7 and 9 are reserved by the game:
# 0 is dealt twice after a revive, 1/9/7 are the three tutorial waves.
SHAPES = [
    (0, "Shape_Single", YELLOW, ("X",)),
    (1, "Shape_Line2_H", ORANGE, ("XX",)),
    (2, "Shape_Line2_V", ORANGE, ("X", "X")),
    (3, "Shape_Line3_H", GREEN, ("XXX",)),
    (4, "Shape_Line4_H", LIGHT_BLUE, ("XXXX",)),
    (5, "Shape_Line5_H", BLUE, ("XXXXX",)),
    (6, "Shape_Line4_V", LIGHT_BLUE, ("X", "X", "X", "X")),
    (7, "Shape_Square2", RED, ("XX", "XX")),
    (8, "Shape_Line5_V", BLUE, ("X", "X", "X", "X", "X")),
    (9, "Shape_Line3_V", GREEN, ("X", "X", "X")),
    (10, "Shape_Square3", PURPLE, ("XXX", "XXX", "XXX")),
]

FAMILIES = [
    # name prefix, colour, picture whose quarter turns are listed
    ("Shape_Corner3", YELLOW, ("X.", "XX")),
    ("Shape_L4", ORANGE, ("X.", "X.", "XX")),
    ("Shape_J4", BLUE, (".X", ".X", "XX")),
    ("Shape_L5", RED, ("X..", "X..", "XXX")),
    ("Shape_T4", PURPLE, ("XXX", ".X.")),
    ("Shape_S4", GREEN, (".XX", "XX.")),
    ("Shape_Z4", RED, ("XX.", ".XX")),
]


def build_catalogue():
    shapes = list(SHAPES)
    next_id = max(s[0] for s in shapes) + 1
    family_ids = {}
    for prefix, colour, picture in FAMILIES:
        ids = []
        for turn, pic in enumerate(turns(picture)):
            shapes.append((next_id, f"{prefix}_{turn * 90}", colour, pic))
            ids.append(next_id)
            next_id += 1
        family_ids[prefix] = ids
    return shapes, family_ids


def template(shape_id, name, colour, picture):
    cells = grid(*picture)
    first_row, first_column = cells[0]
    # The offsets carry the first cell onto the anchor of the board's mapping.
    return {
        "Name": name,
        "ShapeID": shape_id,
        "DefaultColor": colour,
        "StartOffsetX": -first_row,
        "StartOffSetY": first_column,
        "ShapeBlocks": [{"RowId": r, "ColumnId": c} for r, c in cells],
    }


# Weight per tier, Starter..SuperHell3 (0 = not in that tier's table).
WEIGHTS = {
    "single":  [6, 4, 3, 2, 2, 1, 1, 1],
    "line2":   [8, 6, 4, 3, 2, 2, 1, 1],
    "line3":   [8, 7, 5, 4, 3, 3, 2, 2],
    "line4":   [3, 5, 5, 5, 5, 5, 5, 4],
    "line5":   [0, 2, 4, 5, 6, 6, 7, 7],
    "square2": [10, 8, 6, 5, 4, 4, 3, 3],
    "square3": [0, 2, 3, 4, 5, 6, 7, 8],
    "corner3": [7, 6, 5, 4, 3, 3, 2, 2],
    "l4":      [3, 4, 5, 5, 5, 5, 5, 5],
    "l5":      [0, 1, 3, 4, 5, 6, 6, 7],
    "t4":      [2, 4, 5, 5, 5, 5, 5, 5],
    "sz":      [0, 1, 2, 3, 4, 5, 6, 7],
}


def family_members(family_ids):
    return [
        ("single", [0]),
        ("line2", [1, 2]),
        ("line3", [3, 9]),
        ("line4", [4, 6]),
        ("line5", [5, 8]),
        ("square2", [7]),
        ("square3", [10]),
        ("corner3", family_ids["Shape_Corner3"]),
        ("l4", family_ids["Shape_L4"] + family_ids["Shape_J4"]),
        ("l5", family_ids["Shape_L5"]),
        ("t4", family_ids["Shape_T4"]),
        ("sz", family_ids["Shape_S4"] + family_ids["Shape_Z4"]),
    ]


def write(name, data):
    text = json.dumps(data, indent=2) + "\n"
    (OUT / name).write_text(text, encoding="utf-8")


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    shapes, family_ids = build_catalogue()
    write("GlobalShapeList.json", {
        "globalShapeDictionary": {
            "keys": [s[0] for s in shapes],
            "values": [template(*s) for s in shapes],
        }
    })
    members = family_members(family_ids)
    for tier in range(8):
        table = []
        for family, ids in members:
            weight = WEIGHTS[family][tier]
            if weight == 0:
                continue
            for shape_id in ids:
                table.append({"ShapeId": shape_id, "Probability": weight, "IsRandomColor": False, "Color": 0})
        write(f"Classic_8x8_{tier}.json", table)


if __name__ == "__main__":
    main()
