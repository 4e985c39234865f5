#!/usr/bin/env python3
"""The journey art, for make_sprites.py (which writes it with the rest): for every season a picture
(season{S}_picture, shown whole in the gallery and the complete view, with the
cuts of its jigsaw on it) and the twenty jigsaw pieces cut from it
(Season{S}_Jigsaw1..20, five across, four down, piece i covering level i), the
empty jigsaw board, the gallery frame and the covered gallery picture.

The cut is a real jigsaw: every inner edge has a tab on one side and the
matching blank on the other, and a piece's outline is made of the very edges
its neighbours use, so pieces lock together. A piece's sprite is its cell of
the picture with MARGIN more on every side (room for its tabs), transparent
outside its outline; the journey panel draws it that much larger.

    python3 tools/art/make_sprites.py            # writes these with every other sprite

Standard library only; the palette follows make_sprites.py (ink #2b2350,
soft bevels, bright flat colours).
"""
import argparse
import os

INK = "#2b2350"
W, H = 560, 448
COLS, ROWS = 5, 4
PW, PH = W // COLS, H // ROWS
# Room a tab takes beyond its cell, in picture units (the panel's PieceArtMargin).
MARGIN = 30

# (sky top, sky bottom, far hills, near hills, sun or moon, accent)
SEASONS = {
    1: ("#7fd3ff", "#d9f4ff", "#7ccf6b", "#44b35a", "#ffd23f", "#ff7aa8"),   # Sunny Meadow
    2: ("#1c6fd1", "#5fc3f0", "#1a4f9c", "#123a7a", "#bfefff", "#ffb347"),   # Ocean Dive
    3: ("#ff9ad5", "#ffe3f3", "#ffc2e2", "#f27fbf", "#fff3a6", "#7fd8ff"),   # Candy Hills
    4: ("#141a4a", "#3b3b8f", "#2a2f6e", "#1c2050", "#fff6c9", "#ffe27a"),   # Starry Night
    5: ("#ffb36b", "#ffe2b8", "#d9652b", "#a8451f", "#fff1a0", "#ff5e3a"),   # Autumn Forest
    6: ("#9fd8ff", "#eef8ff", "#dfefff", "#ffffff", "#fff6d6", "#7fb2ff"),   # Snow Castle
}


def picture_body(season):
    sky0, sky1, far, near, sun, accent = SEASONS[season]
    b = [f'<defs><linearGradient id="sky{season}" x1="0" y1="0" x2="0" y2="1">'
         f'<stop offset="0" stop-color="{sky0}"/><stop offset="1" stop-color="{sky1}"/></linearGradient></defs>',
         f'<rect x="0" y="0" width="{W}" height="{H}" fill="url(#sky{season})"/>']
    if season == 4:  # stars
        for i in range(28):
            x, y = (i * 97) % W, (i * 53) % 220 + 12
            b.append(f'<circle cx="{x}" cy="{y}" r="{2 + i % 3}" fill="#fff6c9" opacity="0.9"/>')
    b.append(f'<circle cx="430" cy="110" r="62" fill="{sun}" stroke="{INK}" stroke-width="6"/>')
    if season in (1, 3, 5):  # a face on the sun
        b.append(f'<circle cx="410" cy="100" r="7" fill="{INK}"/><circle cx="450" cy="100" r="7" fill="{INK}"/>'
                 f'<path d="M408 126 Q430 144 452 126" stroke="{INK}" stroke-width="6" fill="none" stroke-linecap="round"/>')
    b.append(f'<path d="M0 300 Q120 210 240 280 T560 250 L560 448 L0 448 Z" fill="{far}" stroke="{INK}" stroke-width="6"/>')
    b.append(f'<path d="M0 360 Q160 300 300 350 T560 330 L560 448 L0 448 Z" fill="{near}" stroke="{INK}" stroke-width="6"/>')
    if season == 2:  # fish and bubbles
        for (x, y, c) in ((120, 170, "#ffb347"), (250, 230, "#ff7aa8"), (330, 150, "#ffe27a")):
            b.append(f'<ellipse cx="{x}" cy="{y}" rx="40" ry="24" fill="{c}" stroke="{INK}" stroke-width="5"/>'
                     f'<path d="M{x+36} {y} L{x+66} {y-20} L{x+66} {y+20} Z" fill="{c}" stroke="{INK}" stroke-width="5"/>'
                     f'<circle cx="{x-18}" cy="{y-4}" r="5" fill="{INK}"/>')
        for i in range(10):
            b.append(f'<circle cx="{60 + i * 50}" cy="{60 + (i * 37) % 120}" r="{8 + i % 4 * 3}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>')
    elif season == 6:  # a castle
        b.append(f'<path d="M170 330 L170 210 L200 210 L200 190 L230 190 L230 210 L330 210 L330 190 L360 190 L360 210 L390 210 L390 330 Z" '
                 f'fill="#cfe6ff" stroke="{INK}" stroke-width="6"/><path d="M255 330 L255 270 Q280 240 305 270 L305 330 Z" fill="{accent}" stroke="{INK}" stroke-width="5"/>')
    else:  # trees or flowers along the hills
        for i, x in enumerate((60, 150, 250, 360, 480)):
            y = 330 + (i % 2) * 20
            if season == 5 or season == 4:
                b.append(f'<rect x="{x-6}" y="{y-10}" width="12" height="40" fill="#7a4a2a" stroke="{INK}" stroke-width="4"/>'
                         f'<circle cx="{x}" cy="{y-30}" r="30" fill="{accent if i % 2 else near}" stroke="{INK}" stroke-width="5"/>')
            else:
                b.append(f'<path d="M{x} {y+30} L{x} {y-6}" stroke="#2e8b3e" stroke-width="6"/>'
                         f'<circle cx="{x}" cy="{y-16}" r="16" fill="{accent}" stroke="{INK}" stroke-width="5"/>'
                         f'<circle cx="{x}" cy="{y-16}" r="6" fill="#fff3a6"/>')
    return "".join(b)


# A tab as a chain of cubic curves along an edge of length 1: (along, out)
# points, the out side being +1. It leaves the edge at the neck and swells
# into a knob wider than its neck, so it holds.
TAB = [(0.0, 0.0),
       (0.34, 0.0), (0.42, 0.02), (0.40, 0.07),
       (0.37, 0.14), (0.33, 0.24), (0.50, 0.24),
       (0.67, 0.24), (0.63, 0.14), (0.60, 0.07),
       (0.58, 0.02), (0.66, 0.0), (1.0, 0.0)]


def tab_side(kind, index):
    """Which way the tab of one inner edge points (+1 or -1): fixed per edge, mixed over the board."""
    return 1 if (index * 7 + kind * 3 + index // 3) % 2 == 0 else -1


def edge_points(a, b, side, straight):
    """The points (start, then three per curve) of the edge from a to b; the tab bulges to the
    left of a->b when side is +1, to the right when -1."""
    (ax, ay), (bx, by) = a, b
    if straight:
        return [a, (ax + (bx - ax) / 3, ay + (by - ay) / 3), (ax + 2 * (bx - ax) / 3, ay + 2 * (by - ay) / 3), b]
    dx, dy = bx - ax, by - ay
    # Left of the direction, in SVG's y-down picture.
    nx, ny = dy, -dx
    return [(ax + t * dx + side * o * nx, ay + t * dy + side * o * ny) for t, o in TAB]


def horizontal_edge(row, col):
    """The edge under row-1 and over row, in column col, drawn left to right."""
    a, b = (col * PW, row * PH), ((col + 1) * PW, row * PH)
    return edge_points(a, b, tab_side(0, row * COLS + col), row in (0, ROWS))


def vertical_edge(row, col):
    """The edge left of column col (right of col-1), in row row, drawn top to bottom."""
    a, b = (col * PW, row * PH), (col * PW, (row + 1) * PH)
    return edge_points(a, b, tab_side(1, row * (COLS + 1) + col), col in (0, COLS))


def chain_path(points, move=True):
    out = [f"M{points[0][0]:.2f} {points[0][1]:.2f}"] if move else []
    for i in range(1, len(points), 3):
        (x1, y1), (x2, y2), (x3, y3) = points[i:i + 3]
        out.append(f"C{x1:.2f} {y1:.2f} {x2:.2f} {y2:.2f} {x3:.2f} {y3:.2f}")
    return " ".join(out)


def piece_outline(i):
    """Piece i's outline, clockwise: its top, right, bottom and left edges, the bottom and left
    walked backwards, all four shared with the neighbour on that side."""
    row, col = i // COLS, i % COLS
    top = horizontal_edge(row, col)
    right = vertical_edge(row, col + 1)
    bottom = list(reversed(horizontal_edge(row + 1, col)))
    left = list(reversed(vertical_edge(row, col)))
    path = chain_path(top)
    for edge in (right, bottom, left):
        path += " " + chain_path(edge, move=False)
    return path + " Z"


def cut_lines():
    """Every inner edge once (what the finished picture shows of its cut)."""
    paths = []
    for row in range(1, ROWS):
        for col in range(COLS):
            paths.append(chain_path(horizontal_edge(row, col)))
    for row in range(ROWS):
        for col in range(1, COLS):
            paths.append(chain_path(vertical_edge(row, col)))
    return " ".join(paths)


def svg(w, h, body, view=None):
    vb = view or f"0 0 {w} {h}"
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">{body}</svg>\n'


def sprites():
    """(key, SVG text, description) of every journey sprite."""
    out = []
    for season in SEASONS:
        body = picture_body(season)
        frame = f'<rect x="3" y="3" width="{W-6}" height="{H-6}" rx="18" fill="none" stroke="{INK}" stroke-width="6"/>'
        seams = (f'<path d="{cut_lines()}" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="3" '
                 f'stroke-linejoin="round"/>')
        out.append((f"season{season}_picture", svg(W, H, body + seams + frame), f"The finished picture of season {season}"))
        for i in range(COLS * ROWS):
            x, y = (i % COLS) * PW, (i // COLS) * PH
            outline = piece_outline(i)
            # The picture inside the outline, then the outline itself: a dark
            # rim and a light seam, so the piece reads on the empty board and
            # the finished jigsaw still reads as one picture.
            piece = (f'<defs><clipPath id="cut{season}_{i}"><path d="{outline}"/></clipPath></defs>'
                     f'<g clip-path="url(#cut{season}_{i})">{body}</g>'
                     f'<path d="{outline}" fill="none" stroke="{INK}" stroke-opacity="0.45" stroke-width="4" '
                     f'stroke-linejoin="round"/>'
                     f'<path d="{outline}" fill="none" stroke="#ffffff" stroke-opacity="0.7" stroke-width="2" '
                     f'stroke-linejoin="round"/>')
            view = f"{x - MARGIN} {y - MARGIN} {PW + 2 * MARGIN} {PH + 2 * MARGIN}"
            out.append((f"Season{season}_Jigsaw{i+1}", svg(PW + 2 * MARGIN, PH + 2 * MARGIN, piece, view),
                        f"Jigsaw piece {i+1} of season {season} (level {i+1})"))
    # The places of the pieces, by the same cut.
    cells = "".join(
        f'<path d="{piece_outline(i)}" fill="#ffffff" fill-opacity="{0.45 if (i + i // COLS) % 2 else 0.25}" '
        f'stroke="#9aa3d6" stroke-width="3" stroke-dasharray="10 8" stroke-linejoin="round"/>'
        for i in range(COLS * ROWS))
    out.append(("jigsaw_empty", svg(W, H, f'<rect width="{W}" height="{H}" rx="16" fill="#e7e9fb"/>' + cells),
                "The jigsaw board before its pieces"))
    out.append(("gallery_frame", svg(200, 250, f'<rect x="4" y="4" width="192" height="242" rx="22" fill="#3b3170" '
                                               f'stroke="{INK}" stroke-width="6"/><rect x="12" y="12" width="176" height="176" rx="14" fill="#4d4393"/>'),
                "Frame of a gallery item"))
    out.append(("gallery_covered", svg(170, 170, f'<rect width="170" height="170" rx="14" fill="#5b56a6"/>'
                                                 f'<text x="85" y="118" font-size="110" font-weight="900" text-anchor="middle" '
                                                 f'fill="#8c88d4" font-family="sans-serif">?</text>'),
                "Picture of a gallery item still locked"))
    return out
if __name__ == "__main__":
    raise SystemExit("run tools/art/make_sprites.py: it writes these with every other sprite")
