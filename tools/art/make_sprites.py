#!/usr/bin/env python3
"""Writes every sprite of the game as an SVG file into assets/sprites/.

One palette and one set of shape helpers keep the look consistent: rounded
cells with a soft bevel and a gloss band, chunky dark outlines on icons and
pop-ups. Edit the palette or a helper and re-run:

    python3 tools/art/make_sprites.py            # writes assets/sprites/*.svg
    python3 tools/art/make_sprites.py --out DIR  # somewhere else

Standard library only. The game rasterises these files at load time at the
size they take on screen, so every file carries a viewBox and no pixel size
assumptions beyond it.
"""
import argparse
import math
import os
import sys

# --------------------------------------------------------------------------
# Palette
# --------------------------------------------------------------------------

INK = "#2b2350"       # outline colour of icons, digits and faces
WHITE = "#ffffff"

# Block colours by sprite key: (base colour, inner mark).
# The marks let players who cannot tell two colours apart still tell the
# blocks apart; each colour owns one shape.
BLOCKS = {
    "9": ("#f2434b", "dot"),        # Red
    "1": ("#ff8a2b", "diamond"),    # Orange
    "2": ("#ffc926", "star"),       # Yellow
    "6": ("#44c75a", "triangle"),   # Green
    "5": ("#38c6f0", "ring"),       # LightBlue
    "4": ("#3f6fe8", "square"),     # Blue
    "7": ("#a457e6", "cross"),      # Purple
    "10": ("#c58b55", "wood"),      # Wood
}
# The extra colours of the season preview pictures (plain, no mark: they are
# pixels of a small picture, not playing pieces).
EXTENDED = {
    "11": "#f3f4f9",  # White
    "12": "#3b3e4c",  # Black
    "13": "#ffcfa4",  # Skin
    "14": "#8a5a3c",  # Brown
    "15": "#a3a9b7",  # Gray
}
JEWELS = {  # jewel suffix -> block key of the same colour
    "r": "9", "o": "1", "y": "2", "g": "6", "b": "4", "p": "7",
}

# Themes of the board: (background top, background bottom, board, empty cell, accent).
THEMES = {
    1: ("#4b5fd6", "#2d2f8f", "#22256e", "#343a9c", "#ffd447"),  # base: indigo night
    2: ("#b34ad8", "#5a1f8f", "#44166e", "#6a2fa0", "#ffe066"),  # violet
    3: ("#1fb5b0", "#0f5c80", "#0b4664", "#1a6f8c", "#fff36b"),  # lagoon
    4: ("#ff7a59", "#b02e5e", "#861f4a", "#b43c6c", "#fff0a0"),  # sunset
    5: ("#35c46e", "#116b5b", "#0b5146", "#1c7d66", "#ffe26b"),  # emerald
}

FONT = "'Noto Sans CJK JP', 'Noto Sans CJK KR', 'Noto Sans', sans-serif"


def rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def hexc(t):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in t)


def mix(a, b, t):
    ra, rb = rgb(a), rgb(b)
    return hexc(tuple(ra[i] + (rb[i] - ra[i]) * t for i in range(3)))


def light(c, t):
    return mix(c, WHITE, t)


def dark(c, t):
    return mix(c, "#000000", t)


# --------------------------------------------------------------------------
# SVG plumbing
# --------------------------------------------------------------------------

class Svg:
    """One file: a viewBox, a defs section and a body."""

    def __init__(self, w=128, h=128, view=None, stretch=False):
        self.w, self.h = w, h
        # Stretchable sprites (dimmer, bars, beams) fill whatever box they are drawn in.
        self.stretch = stretch
        self.view = view or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._ids = 0

    def uid(self, stem):
        self._ids += 1
        return "%s%d" % (stem, self._ids)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%g"' % a) if a != 1 else "") for o, c, a in _stops(stops))
        self.defs.append('<linearGradient id="%s" x1="%g" y1="%g" x2="%g" y2="%g">%s</linearGradient>'
                         % (gid, x1, y1, x2, y2, s))
        return "url(#%s)" % gid

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
        gid = self.uid("r")
        s = "".join('<stop offset="%g" stop-color="%s"%s/>' % (
            o, c, (' stop-opacity="%g"' % a) if a != 1 else "") for o, c, a in _stops(stops))
        f = ""
        if fx is not None:
            f = ' fx="%g" fy="%g"' % (fx, fy)
        self.defs.append('<radialGradient id="%s" cx="%g" cy="%g" r="%g"%s>%s</radialGradient>'
                         % (gid, cx, cy, r, f, s))
        return "url(#%s)" % gid

    def blur(self, sd):
        fid = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%g"/></filter>' % (fid, sd))
        return "url(#%s)" % fid

    def add(self, *parts):
        self.body.extend(parts)

    def text(self):
        vb = " ".join("%g" % v for v in self.view)
        d = ("<defs>%s</defs>\n" % "".join(self.defs)) if self.defs else ""
        par = ' preserveAspectRatio="none"' if self.stretch else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="%s"%s>\n%s%s\n</svg>\n'
                % (self.view[2], self.view[3], vb, par, d, "\n".join(self.body)))


def _stops(stops):
    for s in stops:
        if len(s) == 2:
            yield s[0], s[1], 1
        else:
            yield s


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        out.append('%s="%s"' % (k.rstrip("_").replace("_", "-"), v))
    return " ".join(out)


def rect(x, y, w, h, r=0, **kw):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r, attrs(**kw))


def circle(cx, cy, r, **kw):
    return '<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, attrs(**kw))


def ellipse(cx, cy, rx, ry, **kw):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, attrs(**kw))


def path(d, **kw):
    return '<path d="%s" %s/>' % (d, attrs(**kw))


def group(body, **kw):
    return "<g %s>%s</g>" % (attrs(**kw), "".join(body))


def poly(points, **kw):
    return '<polygon points="%s" %s/>' % (" ".join("%g,%g" % p for p in points), attrs(**kw))


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def reg_points(cx, cy, r, n, rot=-90):
    return [(cx + r * math.cos(math.radians(rot + i * 360.0 / n)),
             cy + r * math.sin(math.radians(rot + i * 360.0 / n))) for i in range(n)]


# --------------------------------------------------------------------------
# Blocks
# --------------------------------------------------------------------------

def bevel_tile(s, base, x=4, y=4, w=120, h=120, r=24, gloss=True):
    """The shared rounded cell: dark lip at the bottom, lit face, gloss band."""
    s.add(rect(x, y, w, h, r, fill=dark(base, 0.32)))
    s.add(rect(x, y, w, h - 7, r, fill=s.lin([(0, light(base, 0.35)), (1, dark(base, 0.08))])))
    s.add(rect(x + 9, y + 8, w - 18, h - 25, r - 8,
               fill=s.lin([(0, light(base, 0.12)), (1, base)])))
    if gloss:
        s.add(rect(x + 12, y + 10, w - 24, (h - 25) * 0.42, r - 11,
                   fill=s.lin([(0, WHITE, 0.55), (1, WHITE, 0.05)])))
        s.add(circle(x + 20, y + 17, 4.5, fill=WHITE, opacity=0.8))


def mark(s, kind, base, cx=64, cy=62):
    """The colour-blind helper mark: a pale shape with a soft shadow."""
    fg = light(base, 0.72)
    sh = dark(base, 0.35)

    def both(fn):
        s.add(group([fn(2.5, sh)], opacity=0.45))
        s.add(fn(0, fg))

    if kind == "dot":
        both(lambda o, c: circle(cx, cy + o, 13, fill=c))
    elif kind == "ring":
        both(lambda o, c: circle(cx, cy + o, 12, fill="none", stroke=c, stroke_width=7))
    elif kind == "diamond":
        both(lambda o, c: poly([(cx, cy - 17 + o), (cx + 15, cy + o), (cx, cy + 17 + o), (cx - 15, cy + o)],
                               fill=c, stroke=c, stroke_width=3, stroke_linejoin="round"))
    elif kind == "star":
        both(lambda o, c: poly(star_points(cx, cy + 1 + o, 18, 8), fill=c, stroke=c,
                               stroke_width=3, stroke_linejoin="round"))
    elif kind == "triangle":
        both(lambda o, c: poly(reg_points(cx, cy + 3 + o, 17, 3), fill=c, stroke=c,
                               stroke_width=5, stroke_linejoin="round"))
    elif kind == "square":
        both(lambda o, c: rect(cx - 12, cy - 12 + o, 24, 24, 4, fill=c))
    elif kind == "cross":
        both(lambda o, c: path("M%g %g L%g %g M%g %g L%g %g" % (cx - 11, cy - 11 + o, cx + 11, cy + 11 + o,
                                                             cx + 11, cy - 11 + o, cx - 11, cy + 11 + o),
                               stroke=c, stroke_width=8, stroke_linecap="round"))
    elif kind == "wood":
        # Wood carries its grain instead of a symbol.
        g = dark(base, 0.28)
        for yy, a, b in ((34, 22, 80), (52, 40, 106), (72, 20, 70), (90, 52, 104)):
            s.add(path("M%g %g Q%g %g %g %g" % (a, yy, (a + b) / 2, yy - 5, b, yy),
                       stroke=g, stroke_width=4, stroke_linecap="round", fill="none", opacity=0.7))
        s.add(ellipse(84, 70, 7, 4.5, fill="none", stroke=g, stroke_width=3, opacity=0.7))
        s.add(circle(30, 100, 3, fill=light(base, 0.4), opacity=0.8))
        s.add(circle(98, 100, 3, fill=light(base, 0.4), opacity=0.8))
        s.add(circle(30, 26, 3, fill=light(base, 0.4), opacity=0.8))
        s.add(circle(98, 26, 3, fill=light(base, 0.4), opacity=0.8))


def block(key):
    base, kind = BLOCKS[key]
    s = Svg()
    bevel_tile(s, base, gloss=(kind != "wood"))
    mark(s, kind, base)
    return s


def plain_block(base):
    s = Svg()
    bevel_tile(s, base)
    return s


def empty_pixel():
    # An unfilled pixel of a preview picture: a faint hollow cell.
    s = Svg()
    s.add(rect(8, 8, 112, 112, 22, fill="#ffffff", opacity=0.12))
    s.add(rect(8, 8, 112, 112, 22, fill="none", stroke="#ffffff", stroke_width=4, opacity=0.25))
    return s


# --------------------------------------------------------------------------
# Jewels
# --------------------------------------------------------------------------

def gem(s, base, cx, cy, r):
    """A brilliant-cut gem seen from above: octagon table and facets."""
    outer = reg_points(cx, cy, r, 8, rot=-90 + 22.5)
    inner = reg_points(cx, cy - r * 0.06, r * 0.5, 8, rot=-90 + 22.5)
    s.add(poly(outer, fill=dark(base, 0.45), stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round"))
    for i in range(8):
        a, b = outer[i], outer[(i + 1) % 8]
        c, d = inner[(i + 1) % 8], inner[i]
        t = 0.65 - 0.55 * (0.5 + 0.5 * math.cos(math.radians(i * 45 - 45)))
        col = light(base, 0.55 - t * 0.7) if t < 0.5 else dark(base, (t - 0.5) * 0.7)
        s.add(poly([a, b, c, d], fill=col))
    s.add(poly(inner, fill=s.lin([(0, light(base, 0.6)), (1, light(base, 0.1))])))
    s.add(poly([inner[7], inner[0], (cx, cy - r * 0.06)], fill=WHITE, opacity=0.45))
    s.add(poly(outer, fill="none", stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round"))
    s.add(poly(star_points(cx - r * 0.42, cy - r * 0.45, r * 0.22, r * 0.06, n=4, rot=0),
               fill=WHITE, opacity=0.95))


def jewel_block(sfx):
    base = BLOCKS[JEWELS[sfx]][0]
    s = Svg()
    bevel_tile(s, base)
    s.add(circle(64, 61, 42, fill=dark(base, 0.25), opacity=0.35))
    gem(s, base, 64, 60, 38)
    return s


def jewel_icon(sfx):
    base = BLOCKS[JEWELS[sfx]][0]
    s = Svg()
    s.add(ellipse(64, 116, 36, 7, fill="#000000", opacity=0.15))
    gem(s, base, 64, 62, 52)
    return s


# --------------------------------------------------------------------------
# Bubble and ice
# --------------------------------------------------------------------------

def bubble(size=128):
    s = Svg()
    c = size / 2
    r = size * 0.46
    s.add(circle(c, c, r, fill=s.rad([(0, "#bff3ff", 0.05), (0.7, "#8fe3ff", 0.22), (0.93, "#5fc8ff", 0.6),
                                      (1, "#ffffff", 0.9)], fx=0.42, fy=0.38)))
    s.add(circle(c, c, r, fill="none", stroke="#e9fbff", stroke_width=size * 0.035, opacity=0.9))
    s.add(path("M%g %g A%g %g 0 0 1 %g %g" % (c - r * 0.62, c - r * 0.2, r * 0.7, r * 0.7, c - r * 0.1, c - r * 0.66),
               stroke=WHITE, stroke_width=size * 0.07, stroke_linecap="round", fill="none", opacity=0.85))
    s.add(circle(c + r * 0.05, c - r * 0.72, size * 0.03, fill=WHITE, opacity=0.9))
    s.add(path("M%g %g A%g %g 0 0 0 %g %g" % (c + r * 0.68, c + r * 0.2, r * 0.72, r * 0.72, c + r * 0.15, c + r * 0.7),
               stroke="#c7f4ff", stroke_width=size * 0.03, stroke_linecap="round", fill="none", opacity=0.7))
    return s


def ice_sheet(s, layers, x, y, w, h, r):
    """Translucent frosted glass over a cell; two layers is thicker and whiter."""
    a = 0.38 if layers == 1 else 0.62
    s.add(rect(x, y, w, h, r, fill=s.lin([(0, "#e8fbff", a + 0.1), (0.5, "#a9e4fb", a), (1, "#7cc9ef", a + 0.12)],
                                          x2=1, y2=1)))
    s.add(rect(x + 3, y + 3, w - 6, h - 6, r - 3, fill="none", stroke="#ffffff", stroke_width=5, opacity=0.9))
    sx, sy = w / 120.0, h / 120.0

    def P(px, py):
        return "%g %g" % (x + px * sx, y + py * sy)

    # Streaks of light across the glass.
    s.add(path("M%s L%s" % (P(18, 52), P(52, 18)), stroke=WHITE, stroke_width=9 * sx, stroke_linecap="round",
               opacity=0.75))
    s.add(path("M%s L%s" % (P(20, 74), P(74, 20)), stroke=WHITE, stroke_width=4 * sx, stroke_linecap="round",
               opacity=0.6))
    s.add(path("M%s L%s" % (P(78, 102), P(102, 78)), stroke=WHITE, stroke_width=5 * sx, stroke_linecap="round",
               opacity=0.55))
    if layers == 2:
        s.add(rect(x + 13 * sx, y + 13 * sy, w - 26 * sx, h - 26 * sy, max(2, r - 10), fill="none",
                   stroke="#ffffff", stroke_width=4, opacity=0.75))
        for fx, fy in ((30, 96), (96, 30), (62, 64)):
            s.add(poly(star_points(x + fx * sx, y + fy * sy, 9 * sx, 2.4 * sx, n=6), fill=WHITE, opacity=0.85))
    else:
        s.add(poly(star_points(x + 92 * sx, y + 34 * sy, 8 * sx, 2 * sx, n=6), fill=WHITE, opacity=0.8))


def ice(layers):
    s = Svg()
    ice_sheet(s, layers, 4, 4, 120, 120, 22)
    return s


def ice_2x2(layers, i):
    s = Svg(128, 128, view=((i % 2) * 128, (i // 2) * 128, 128, 128))
    ice_sheet(s, layers, 6, 6, 244, 244, 30)
    return s


# --------------------------------------------------------------------------
# Faces for the dolls. Each draws into a 128 box centred at (64, 66).
# --------------------------------------------------------------------------

def eyes(s, y=66, dx=16, r=6.5, cx=64):
    for sx in (-1, 1):
        s.add(circle(cx + sx * dx, y, r, fill=INK))
        s.add(circle(cx + sx * dx + r * 0.35, y - r * 0.38, r * 0.36, fill=WHITE))


def cheeks(s, y=78, dx=27, col="#ff8fa8"):
    for sx in (-1, 1):
        s.add(ellipse(64 + sx * dx, y, 7, 4.5, fill=col, opacity=0.75))


def smile(s, y=80, w=8):
    s.add(path("M%g %g Q64 %g %g %g" % (64 - w, y, y + w * 0.9, 64 + w, y), stroke=INK, stroke_width=3.5,
               stroke_linecap="round", fill="none"))


OUT = dict(stroke=INK, stroke_width=5, stroke_linejoin="round")


def face_bunny(s):
    for sx in (-1, 1):
        s.add(ellipse(64 + sx * 17, 30, 11, 26, fill="#ffffff", transform="rotate(%d %d 30)" % (sx * 10, 64 + sx * 17),
                      **OUT))
        s.add(ellipse(64 + sx * 17, 32, 5, 17, fill="#ffb3c6", transform="rotate(%d %d 30)" % (sx * 10, 64 + sx * 17)))
    s.add(ellipse(64, 74, 40, 36, fill="#ffffff", **OUT))
    eyes(s, 70)
    cheeks(s, 82)
    s.add(path("M59 80 L69 80 L64 86 Z", fill="#ff7f9e", stroke="#ff7f9e", stroke_width=2, stroke_linejoin="round"))
    s.add(path("M64 86 Q60 92 55 90 M64 86 Q68 92 73 90", stroke=INK, stroke_width=3, fill="none",
               stroke_linecap="round"))


def face_pengsu(s):
    s.add(ellipse(64, 66, 44, 42, fill="#2f3b66", **OUT))
    s.add(path("M64 50 C52 36 26 44 28 70 C30 92 48 104 64 104 C80 104 98 92 100 70 C102 44 76 36 64 50 Z",
               fill="#ffffff"))
    eyes(s, 66, dx=15)
    cheeks(s, 80, dx=26)
    s.add(path("M54 78 Q64 72 74 78 Q64 90 54 78 Z", fill="#ffa62b", stroke="#e07f10", stroke_width=2.5,
               stroke_linejoin="round"))
    s.add(path("M40 24 Q64 10 88 24", stroke="#ff5a6e", stroke_width=8, fill="none", stroke_linecap="round"))
    s.add(circle(64, 14, 7, fill="#ff5a6e", stroke=INK, stroke_width=3))


def face_alien1(s):
    for sx in (-1, 1):
        s.add(path("M%g 40 L%g 16" % (64 + sx * 14, 64 + sx * 24), stroke=INK, stroke_width=4, stroke_linecap="round"))
        s.add(circle(64 + sx * 24, 14, 7, fill="#ffe34d", stroke=INK, stroke_width=3.5))
    s.add(path("M64 30 C96 30 108 52 106 72 C104 96 84 110 64 110 C44 110 24 96 22 72 C20 52 32 30 64 30 Z",
               fill="#7fe06a", **OUT))
    for sx in (-1, 1):
        s.add(ellipse(64 + sx * 19, 70, 13, 9, fill=INK, transform="rotate(%d %d 70)" % (sx * 25, 64 + sx * 19)))
        s.add(circle(64 + sx * 19 + 4, 66, 3.2, fill=WHITE))
    s.add(path("M56 92 Q64 98 72 92", stroke=INK, stroke_width=3.5, fill="none", stroke_linecap="round"))
    cheeks(s, 88, dx=30, col="#3fb24f")


def face_alien2(s):
    s.add(path("M36 40 L30 18 L48 34 Z M92 40 L98 18 L80 34 Z M58 32 L64 10 L70 32 Z", fill="#ff74c4", **OUT))
    s.add(ellipse(64, 72, 42, 38, fill="#b77cf2", **OUT))
    s.add(circle(64, 66, 19, fill="#ffffff", stroke=INK, stroke_width=4))
    s.add(circle(66, 68, 10, fill=INK))
    s.add(circle(70, 63, 4, fill=WHITE))
    s.add(path("M50 94 Q64 104 78 94", stroke=INK, stroke_width=4, fill="none", stroke_linecap="round"))
    s.add(path("M60 97 L62 102 L66 102 L68 97", fill="#ffffff", stroke=INK, stroke_width=2))
    cheeks(s, 88, dx=30, col="#ff8fd0")


def face_cowboy(s):
    s.add(ellipse(64, 78, 34, 32, fill="#ffd2a6", **OUT))
    s.add(path("M14 50 Q64 66 114 50 Q108 64 64 66 Q20 64 14 50 Z", fill="#a8662e", **OUT))
    s.add(path("M36 52 C36 26 44 20 52 24 Q64 30 76 24 C84 20 92 26 92 52 Q64 60 36 52 Z", fill="#c27a38", **OUT))
    s.add(path("M38 46 Q64 54 90 46", stroke="#ff5a5a", stroke_width=6, fill="none"))
    eyes(s, 78, dx=13, r=5.5)
    cheeks(s, 90, dx=22)
    smile(s, 92, 7)
    s.add(path("M40 104 L64 114 L88 104 L78 120 L50 120 Z", fill="#ff5a5a", stroke=INK, stroke_width=4,
               stroke_linejoin="round"))


def face_horse(s):
    s.add(path("M34 34 L40 10 L52 28 Z M94 34 L88 10 L76 28 Z", fill="#b06a3a", **OUT))
    s.add(path("M64 22 C90 22 96 44 94 64 C92 82 96 96 88 108 C80 118 48 118 40 108 C32 96 36 82 34 64 C32 44 38 22 64 22 Z",
               fill="#c98147", **OUT))
    s.add(path("M48 22 Q64 10 82 24 Q70 30 72 44 Q60 32 48 22 Z", fill="#5b3a29", stroke=INK, stroke_width=4,
               stroke_linejoin="round"))
    s.add(ellipse(64, 98, 26, 18, fill="#f0c49a", stroke=INK, stroke_width=4))
    s.add(ellipse(55, 98, 3.5, 5, fill=INK))
    s.add(ellipse(73, 98, 3.5, 5, fill=INK))
    eyes(s, 62, dx=17, r=6)
    cheeks(s, 78, dx=27)


def face_koala(s):
    for sx in (-1, 1):
        s.add(circle(64 + sx * 38, 42, 22, fill="#a9b0be", **OUT))
        s.add(circle(64 + sx * 38, 44, 12, fill="#ffd1dc"))
    s.add(ellipse(64, 72, 42, 38, fill="#a9b0be", **OUT))
    s.add(ellipse(64, 84, 24, 18, fill="#dfe3ea"))
    eyes(s, 66, dx=20, r=6)
    s.add(ellipse(64, 80, 11, 14, fill="#3a3f52", stroke=INK, stroke_width=3))
    s.add(ellipse(60, 74, 3, 4, fill=WHITE, opacity=0.7))
    cheeks(s, 84, dx=30)


def face_kangaroo(s):
    for sx in (-1, 1):
        s.add(ellipse(64 + sx * 24, 28, 10, 24, fill="#d8934f", transform="rotate(%d %d 28)" % (sx * 18, 64 + sx * 24),
                      **OUT))
        s.add(ellipse(64 + sx * 24, 30, 4.5, 15, fill="#ffc9a0", transform="rotate(%d %d 28)" % (sx * 18, 64 + sx * 24)))
    s.add(ellipse(64, 74, 38, 36, fill="#d8934f", **OUT))
    s.add(ellipse(64, 90, 24, 17, fill="#f7d3ae"))
    eyes(s, 68, dx=16)
    s.add(ellipse(64, 84, 7, 5, fill=INK))
    smile(s, 94, 6)
    cheeks(s, 84, dx=27)


def face_elephant(s, body, ear, bow):
    for sx in (-1, 1):
        s.add(ellipse(64 + sx * 38, 66, 24, 30, fill=body, **OUT))
        s.add(ellipse(64 + sx * 40, 68, 14, 19, fill=ear))
    s.add(ellipse(64, 62, 34, 34, fill=body, **OUT))
    s.add(path("M54 80 C54 96 56 108 66 112 C74 115 80 108 74 104 C68 102 70 94 74 80 Z", fill=body,
               stroke=INK, stroke_width=4.5, stroke_linejoin="round"))
    eyes(s, 62, dx=14, r=5.5)
    cheeks(s, 76, dx=22)
    if bow:
        s.add(path("M64 30 L46 20 L48 40 Z M64 30 L82 20 L80 40 Z", fill=bow, stroke=INK, stroke_width=3.5,
                   stroke_linejoin="round"))
        s.add(circle(64, 30, 5, fill=bow, stroke=INK, stroke_width=3))
    else:
        s.add(path("M50 30 Q64 18 78 30", stroke=dark(body, 0.3), stroke_width=4, fill="none", stroke_linecap="round"))


def face_chinese(s, hair_col, accent, buns):
    if buns:
        for sx in (-1, 1):
            s.add(circle(64 + sx * 34, 30, 15, fill=hair_col, **OUT))
            s.add(path("M%g 20 L%g 40" % (64 + sx * 34 - 8, 64 + sx * 34 + 8), stroke=accent, stroke_width=5,
                       stroke_linecap="round"))
    s.add(ellipse(64, 70, 38, 38, fill=hair_col, **OUT))
    s.add(ellipse(64, 78, 31, 30, fill="#ffe1c6", stroke=INK, stroke_width=3.5))
    # Straight fringe.
    s.add(path("M32 72 C30 46 46 34 64 34 C82 34 98 46 96 72 Q92 58 84 60 L80 56 L72 62 L64 56 L56 62 L48 56 L44 60 Q36 58 32 72 Z",
               fill=hair_col, stroke=INK, stroke_width=3.5, stroke_linejoin="round"))
    if not buns:
        # A plum blossom pinned in the hair.
        for px, py in reg_points(86, 40, 7, 5):
            s.add(circle(px, py, 5.5, fill=accent, stroke=INK, stroke_width=2.5))
        s.add(circle(86, 40, 4, fill="#ffd23f"))
    for sx in (-1, 1):
        s.add(path("M%g 78 Q%g 74 %g 78" % (64 + sx * 12 - 5, 64 + sx * 12, 64 + sx * 12 + 5), stroke=INK,
                   stroke_width=3.5, fill="none", stroke_linecap="round"))
    cheeks(s, 88, dx=19, col="#ff7f8f")
    s.add(circle(64, 94, 3.5, fill="#e53950"))


FACES = {
    "bunny": (face_bunny, "#ffd6e4"),
    "pengsu": (face_pengsu, "#cfe6ff"),
    "alien1": (face_alien1, "#d8f7c8"),
    "alien2": (face_alien2, "#ecdcff"),
    "dummy_0": (face_cowboy, "#ffe4bf"),       # cowboy
    "dummy_1": (face_horse, "#ffe9cf"),        # horse
    "koala": (lambda s: face_koala(s), "#e1e8f2"),
    "kangaroo": (face_kangaroo, "#ffe6cc"),
    "elephant_0": (lambda s: face_elephant(s, "#9fb3d1", "#ffc7d6", None), "#d6e6ff"),
    "elephant_1": (lambda s: face_elephant(s, "#f5a9c8", "#ffe0ec", "#ffd23f"), "#ffe0ee"),
    "chinese_0": (lambda s: face_chinese(s, "#2c2540", "#ff4a5a", False), "#ffd9d2"),
    "chinese_1": (lambda s: face_chinese(s, "#3a2a24", "#ff4a5a", True), "#fff0c8"),
}


def doll_icon(name):
    fn, _ = FACES[name]
    s = Svg()
    s.add(ellipse(64, 120, 34, 6, fill="#000000", opacity=0.13))
    fn(s)
    return s


def doll_box(name):
    """A toy crate with the doll peeking out of a round window."""
    fn, tint = FACES[name]
    s = Svg()
    box = mix(tint, "#f0a860", 0.35)
    bevel_tile(s, box, gloss=False)
    s.add(rect(4, 4, 120, 24, 14, fill=dark(box, 0.12)))
    s.add(rect(4, 20, 120, 6, 0, fill=dark(box, 0.2)))
    s.add(circle(64, 70, 44, fill=light(tint, 0.35), stroke=dark(box, 0.35), stroke_width=4))
    s.add('<g transform="translate(64 72) scale(0.66) translate(-64 -66)">%s</g>' % _render_into(fn))
    for cx in (14, 114):
        s.add(circle(cx, 16, 3, fill=dark(box, 0.4)))
    return s


def _render_into(fn):
    tmp = Svg()
    fn(tmp)
    assert not tmp.defs, "faces must not need gradients"
    return "".join(tmp.body)


# --------------------------------------------------------------------------
# Lemons
# --------------------------------------------------------------------------

def lemon(s, cx, cy, r, rot=-20):
    s.add('<g transform="rotate(%g %g %g)">' % (rot, cx, cy))
    s.add(path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx - r * 1.25, cy,
        cx - r * 1.1, cy - r * 0.8, cx - r * 0.5, cy - r * 0.92, cx, cy - r * 0.92,
        cx + r * 0.5, cy - r * 0.92, cx + r * 1.1, cy - r * 0.8, cx + r * 1.25, cy,
        cx + r * 1.1, cy + r * 0.8, cx + r * 0.5, cy + r * 0.92, cx, cy + r * 0.92,
        cx - r * 0.5, cy + r * 0.92, cx - r * 1.1, cy + r * 0.8, cx - r * 1.25, cy),
        fill="#ffe03a", stroke=INK, stroke_width=r * 0.12, stroke_linejoin="round"))
    s.add(ellipse(cx + r * 0.1, cy + r * 0.3, r * 0.8, r * 0.35, fill="#f5b800", opacity=0.55))
    s.add(ellipse(cx - r * 0.35, cy - r * 0.38, r * 0.42, r * 0.18, fill=WHITE, opacity=0.75))
    s.add(path("M%g %g Q%g %g %g %g Q%g %g %g %g Z" % (cx + r * 0.2, cy - r * 0.9, cx + r * 0.6, cy - r * 1.6,
                                                       cx + r * 1.1, cy - r * 1.35, cx + r * 0.8, cy - r * 0.85,
                                                       cx + r * 0.2, cy - r * 0.9),
               fill="#5ccf4a", stroke=INK, stroke_width=r * 0.09, stroke_linejoin="round"))
    s.add("</g>")


LEMON_SPOTS = [(64, 72, 0), (192, 72, 1), (64, 196, 2), (192, 196, 3)]


def lemon_crate(s, count):
    """The 2x2 lemon crate: one lemon sits in each quarter; lemons leave in reverse order."""
    wood = "#e2a35e"
    s.add(rect(6, 6, 244, 244, 30, fill=dark(wood, 0.35)))
    s.add(rect(6, 6, 244, 236, 30, fill=s.lin([(0, light(wood, 0.3)), (1, wood)])))
    s.add(rect(22, 22, 212, 204, 18, fill=dark(wood, 0.45)))
    s.add(rect(22, 22, 212, 204, 18, fill=s.rad([(0, "#b57842"), (1, "#7a4a28")])))
    for i, (cx, cy, _) in enumerate(LEMON_SPOTS):
        if i < count:
            lemon(s, cx, cy, 34, rot=-20 + 15 * i)
    # The front slats of the crate.
    for y in (112, 236):
        s.add(rect(10, y - 18, 236, 24, 10, fill=s.lin([(0, light(wood, 0.35)), (1, dark(wood, 0.08))]),
                   stroke=dark(wood, 0.4), stroke_width=3))
    for cx in (24, 232):
        for cy in (106, 230):
            s.add(circle(cx, cy, 3.5, fill=dark(wood, 0.5)))


def lemon_quarter(count, i):
    s = Svg(128, 128, view=((i % 2) * 128, (i // 2) * 128, 128, 128))
    lemon_crate(s, count)
    return s


def lemon_box_whole():
    s = Svg(128, 128, view=(0, 0, 256, 256))
    lemon_crate(s, 4)
    return s


def lemon_icon():
    s = Svg()
    s.add(ellipse(64, 116, 34, 6, fill="#000000", opacity=0.13))
    lemon(s, 62, 70, 38, rot=-18)
    return s


# --------------------------------------------------------------------------
# Rocket
# --------------------------------------------------------------------------

def rocket_shape(s, cx, cy, scale=1.0, rot=0, flame=True):
    s.add('<g transform="translate(%g %g) rotate(%g) scale(%g)">' % (cx, cy, rot, scale))
    if flame:
        s.add(path("M-12 34 Q0 76 12 34 Z", fill="#ff9f1c"))
        s.add(path("M-6 34 Q0 58 6 34 Z", fill="#ffe45c"))
    s.add(path("M-16 12 L-30 34 L-14 30 Z M16 12 L30 34 L14 30 Z", fill="#ff4d5e", stroke=INK, stroke_width=4,
               stroke_linejoin="round"))
    s.add(path("M0 -46 C18 -30 20 -6 16 34 L-16 34 C-20 -6 -18 -30 0 -46 Z", fill="#f2f5ff", stroke=INK,
               stroke_width=4.5, stroke_linejoin="round"))
    s.add(path("M0 -46 C9 -38 13 -30 14 -24 L-14 -24 C-13 -30 -9 -38 0 -46 Z", fill="#ff4d5e", stroke=INK,
               stroke_width=4, stroke_linejoin="round"))
    s.add(circle(0, -4, 9, fill="#5bc8ff", stroke=INK, stroke_width=4))
    s.add(circle(-3, -7, 3, fill=WHITE))
    s.add(path("M-9 20 L9 20", stroke="#c9d2f0", stroke_width=4, stroke_linecap="round"))
    s.add(path("M0 28 L0 40", stroke=INK, stroke_width=4, stroke_linecap="round"))
    s.add("</g>")


def rocket_box():
    s = Svg()
    bevel_tile(s, "#4c5bd4")
    s.add(circle(64, 62, 40, fill="#3a45b0", opacity=0.55))
    for px, py in ((28, 30), (100, 40), (94, 96), (34, 92)):
        s.add(poly(star_points(px, py, 5, 1.6, n=4, rot=0), fill=WHITE, opacity=0.9))
    rocket_shape(s, 64, 62, 0.95, rot=35)
    return s


def rocket_icon():
    s = Svg()
    rocket_shape(s, 64, 62, 1.15, rot=35)
    return s


def rocket_flying():
    s = Svg()
    s.add(circle(64, 64, 54, fill=s.rad([(0, "#fff3a0", 0.6), (1, "#ffb03a", 0)])))
    rocket_shape(s, 64, 60, 1.1, rot=0)
    return s


# --------------------------------------------------------------------------
# Digits for the combo and points pop-ups
# --------------------------------------------------------------------------

DIGIT_PATHS = {
    "0": "M48 22 C70 22 72 44 72 64 C72 84 70 106 48 106 C26 106 24 84 24 64 C24 44 26 22 48 22 Z",
    "1": "M32 40 L52 24 L52 104",
    "2": "M26 42 C28 28 38 22 49 22 C62 22 70 31 70 43 C70 60 52 74 26 104 L72 104",
    "3": "M27 31 C34 24 41 22 49 22 C62 22 70 30 70 42 C70 54 61 61 46 62 C62 62 72 71 72 84 C72 98 62 106 48 106 "
         "C38 106 30 102 25 95",
    "4": "M58 104 L58 24 L23 80 L76 80",
    "5": "M68 24 L33 24 L29 59 C35 55 42 53 50 53 C64 53 72 65 72 80 C72 96 62 106 48 106 C38 106 30 102 25 95",
    "6": "M65 27 C60 23 55 22 49 22 C33 22 26 44 26 70 C26 93 36 106 49 106 C62 106 72 96 72 82 C72 68 62 58 49 58 "
         "C38 58 30 64 26 72",
    "7": "M25 24 L72 24 L41 104",
    "8": "M48 61 C36 61 29 53 29 42 C29 30 37 22 48 22 C59 22 67 30 67 42 C67 53 60 61 48 61 C62 61 72 71 72 84 "
         "C72 98 62 106 48 106 C34 106 24 98 24 84 C24 71 34 61 48 61 Z",
    "9": "M31 101 C36 105 41 106 47 106 C63 106 70 84 70 58 C70 35 60 22 47 22 C34 22 24 32 24 46 C24 60 34 70 47 70 "
         "C58 70 66 64 70 56",
}


def digit(ch):
    s = Svg(96, 128)
    d = DIGIT_PATHS[ch]
    s.add(path(d, stroke="#000000", stroke_width=36, fill="none", stroke_linecap="round", stroke_linejoin="round",
               opacity=0.18, transform="translate(0 5)"))
    s.add(path(d, stroke=INK, stroke_width=34, fill="none", stroke_linecap="round", stroke_linejoin="round"))
    grad = s.lin([(0, "#fff7b0"), (0.45, "#ffd23f"), (1, "#ff8a1f")])
    s.defs[-1] = s.defs[-1].replace('x1="0" y1="0" x2="0" y2="1"',
                                    'gradientUnits="userSpaceOnUse" x1="0" y1="14" x2="0" y2="114"')
    s.add(path(d, stroke=grad, stroke_width=20, fill="none", stroke_linecap="round", stroke_linejoin="round"))
    s.add(path(d, stroke=WHITE, stroke_width=5, fill="none", stroke_linecap="round", stroke_linejoin="round",
               opacity=0.55, transform="translate(-2 -4)", stroke_dasharray="30 400"))
    return s


# --------------------------------------------------------------------------
# Text pop-ups (line counts) and banners
# --------------------------------------------------------------------------

def outlined_text(s, x, y, txt, size, fill, anchor="middle", outline=INK, weight="900"):
    s.add('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" text-anchor="%s" '
          'stroke="%s" stroke-width="%g" stroke-linejoin="round" paint-order="stroke" fill="%s">%s</text>'
          % (x, y, FONT, size, weight, anchor, outline, size * 0.22, fill, txt))


MATCH_LINES = [  # (width, english, japanese) for 2, 3, 4, 5, 6 and 7+ lines
    (250, "DOUBLE", "ダブル"),
    (250, "TRIPLE", "トリプル"),
    (310, "QUADRUPLE", "クアドラ"),
    (380, "5 LINES!", "５ライン！"),
    (380, "6 LINES!", "６ライン！"),
    (240, "WOW!!", "すごい！"),
]
MATCH_COLORS = ["#7dff6a", "#5fe3ff", "#ffd23f", "#ff9a3f", "#ff6fae", "#c68bff"]


def match_line(i, jp):
    w, en, ja = MATCH_LINES[i]
    s = Svg(w, 100)
    g = s.lin([(0, light(MATCH_COLORS[i], 0.6)), (1, MATCH_COLORS[i])])
    txt = ja if jp else en
    size = 58 if not jp else 54
    # Shrink long words to fit the designed width.
    est = len(txt) * size * (0.6 if not jp else 1.0)
    if est > w - 24:
        size *= (w - 24) / est
    outlined_text(s, w / 2, 50 + size * 0.36, txt, size, g)
    return s


def banner(w, h, col):
    s = Svg(w, h)
    s.add(rect(4, 10, w - 8, h - 14, (h - 14) / 2, fill=dark(col, 0.35)))
    s.add(rect(4, 4, w - 8, h - 14, (h - 14) / 2, fill=s.lin([(0, light(col, 0.3)), (1, col)])))
    s.add(rect(16, 10, w - 32, (h - 14) * 0.38, (h - 14) * 0.19, fill=WHITE, opacity=0.28))
    return s


def ribbon(w=520, h=120, col="#ff5a7a"):
    s = Svg(w, h)
    d = dark(col, 0.3)
    s.add(path("M0 38 L60 38 L60 104 L0 104 L22 71 Z", fill=d, stroke=INK, stroke_width=4, stroke_linejoin="round"))
    s.add(path("M%g 38 L%g 38 L%g 71 L%g 104 L%g 104 Z" % (w - 60, w, w - 22, w, w - 60), fill=d, stroke=INK,
               stroke_width=4, stroke_linejoin="round"))
    s.add(rect(40, 12, w - 80, 82, 18, fill=s.lin([(0, light(col, 0.25)), (1, col)]), stroke=INK, stroke_width=5))
    s.add(rect(54, 20, w - 108, 22, 11, fill=WHITE, opacity=0.3))
    return s


def title_text(txt, col, w=560, h=140):
    s = Svg(w, h)
    outlined_text(s, w / 2, h * 0.7, txt, h * 0.55, s.lin([(0, light(col, 0.55)), (1, col)]))
    return s


def _placed(s, draw, x, y, scale):
    """Draws `draw(s)` into a group moved to (x, y) and scaled (gradients stay in s's defs)."""
    saved, s.body = s.body, []
    draw(s)
    inner, s.body = s.body, saved
    s.add(group(inner, transform="translate(%g %g) scale(%g)" % (x, y, scale)))


# The desktop icon: a corner of the board with a few of the game's own blocks,
# on the base theme. 3x3 cells; None is an empty cell.
APP_ICON_CELLS = [
    ["9", "9", None],
    ["2", "5", "5"],
    ["2", "6", "4"],
]


def app_icon():
    s = Svg(128, 128)
    top, bottom, board, empty, accent = THEMES[1]
    s.add(rect(4, 4, 120, 120, 26, fill=s.lin([(0, top), (1, bottom)])))
    s.add(rect(14, 14, 100, 100, 16, fill=board))
    cell = 31
    for row, keys in enumerate(APP_ICON_CELLS):
        for col, key in enumerate(keys):
            x, y = 18 + col * (cell + 1.5), 18 + row * (cell + 1.5)
            if key is None:
                s.add(rect(x + 1, y + 1, cell - 2, cell - 2, 6, fill=empty))
                continue
            base, kind = BLOCKS[key]

            def draw(t, base=base, kind=kind):
                bevel_tile(t, base, gloss=(kind != "wood"))
                mark(t, kind, base)

            _placed(s, draw, x, y, cell / 128.0)
    # The held piece's glow: the accent colour around the empty cell.
    s.add(rect(18 + 2 * (cell + 1.5) + 1, 19, cell - 2, cell - 2, 6, fill="none", stroke=accent,
               stroke_width=2.5, opacity=0.9))
    return s


def logo():
    s = Svg(560, 220)
    cols = ["9", "1", "2", "6", "5", "4", "7"]
    for i, k in enumerate(cols):
        base = BLOCKS[k][0]
        x = 40 + i * 70
        y = 14 + (10 if i % 2 else 0)
        s.add(rect(x, y, 60, 60, 13, fill=dark(base, 0.3)))
        s.add(rect(x, y, 60, 56, 13, fill=s.lin([(0, light(base, 0.35)), (1, base)])))
        s.add(rect(x + 7, y + 5, 46, 16, 8, fill=WHITE, opacity=0.4))
    outlined_text(s, 280, 178, "Plorrix", 108, s.lin([(0, "#ffffff"), (1, "#ffe27a")]))
    return s


# --------------------------------------------------------------------------
# Themes, gauge, HUD plates
# --------------------------------------------------------------------------

def theme_set(t):
    top, bottom, board, cell, accent = THEMES[t]
    out = {}
    # 0: the empty cell of the board.
    s = Svg()
    cell = mix(cell, board, 0.35)
    s.add(rect(4, 4, 120, 120, 22, fill=dark(cell, 0.3)))
    s.add(rect(4, 9, 120, 115, 22, fill=s.lin([(0, cell), (1, light(cell, 0.06))])))
    s.add(rect(18, 20, 92, 8, 4, fill=dark(cell, 0.2), opacity=0.5))
    out[0] = s
    # 1: the screen background.
    s = Svg(720, 1280, stretch=True)
    s.add(rect(0, 0, 720, 1280, 0, fill=s.lin([(0, top), (1, bottom)])))
    for cx, cy, r, a in ((120, 180, 220, 0.18), (640, 560, 260, 0.12), (80, 1100, 300, 0.14), (600, 1180, 180, 0.1)):
        s.add(circle(cx, cy, r, fill=s.rad([(0, WHITE, a), (1, WHITE, 0)])))
    for i in range(16):
        x = (i * 167) % 700 + 10
        y = (i * 331) % 1260 + 10
        s.add(poly(star_points(x, y, 6 + (i % 3) * 2, 1.8, n=4, rot=0), fill=WHITE, opacity=0.25 + 0.05 * (i % 4)))
    out[1] = s
    # 2: the board plate behind the cells (the 576 board plus a rim).
    s = Svg(616, 616)
    s.add(rect(0, 8, 616, 608, 40, fill=dark(board, 0.35)))
    s.add(rect(0, 0, 616, 608, 40, fill=s.lin([(0, light(board, 0.12)), (1, board)])))
    s.add(rect(0, 0, 616, 608, 40, fill="none", stroke=light(top, 0.25), stroke_width=4, opacity=0.6))
    out[2] = s
    # 3: the score plate.
    out[3] = plate(300, 110, board, accent, icon=None)
    # 4: the best score plate with its crown.
    out[4] = plate(300, 110, board, accent, icon="crown")
    # 5: the combo plate.
    out[5] = plate(360, 90, board, accent, icon="flame")
    # 6: the tray backdrop.
    s = Svg(680, 220, stretch=True)
    s.add(rect(0, 0, 680, 220, 50, fill=s.lin([(0, WHITE, 0.14), (1, WHITE, 0.04)])))
    s.add(rect(2, 2, 676, 216, 48, fill="none", stroke=WHITE, stroke_width=3, opacity=0.22))
    out[6] = s
    return out


def plate(w, h, board, accent, icon):
    s = Svg(w, h)
    s.add(rect(2, 6, w - 4, h - 8, h * 0.3, fill=dark(board, 0.4), opacity=0.8))
    s.add(rect(2, 2, w - 4, h - 8, h * 0.3, fill=s.lin([(0, light(board, 0.2)), (1, board)])))
    s.add(rect(2, 2, w - 4, h - 8, h * 0.3, fill="none", stroke=accent, stroke_width=3, opacity=0.6))
    if icon == "crown":
        crown_shape(s, 40, h / 2 - 2, 0.42)
    elif icon == "flame":
        flame_shape(s, 36, h / 2, 0.36)
    return s


def crown_shape(s, cx, cy, k):
    pts = [(-50, 30), (-56, -28), (-26, 0), (0, -40), (26, 0), (56, -28), (50, 30)]
    s.add(poly([(cx + x * k, cy + y * k) for x, y in pts], fill="#ffd23f", stroke=INK, stroke_width=9 * k,
               stroke_linejoin="round"))
    s.add(rect(cx - 50 * k, cy + 20 * k, 100 * k, 16 * k, 6 * k, fill="#ffb020", stroke=INK, stroke_width=7 * k))
    for x, y in ((-56, -28), (0, -40), (56, -28)):
        s.add(circle(cx + x * k, cy + y * k, 9 * k, fill="#ff5a6e", stroke=INK, stroke_width=6 * k))
    s.add(circle(cx, cy + 4 * k, 8 * k, fill="#5bc8ff"))


def flame_shape(s, cx, cy, k):
    s.add(path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, cy - 60 * k, cx + 20 * k, cy - 30 * k, cx + 48 * k, cy - 10 * k, cx + 40 * k, cy + 24 * k,
        cx + 34 * k, cy + 52 * k, cx - 34 * k, cy + 52 * k, cx - 40 * k, cy + 24 * k,
        cx - 46 * k, cy - 6 * k, cx - 10 * k, cy - 24 * k, cx, cy - 60 * k),
        fill="#ff7a2b", stroke=INK, stroke_width=9 * k, stroke_linejoin="round"))
    s.add(path("M%g %g C%g %g %g %g %g %g C%g %g %g %g %g %g Z" % (
        cx, cy - 10 * k, cx + 10 * k, cy + 6 * k, cx + 24 * k, cy + 14 * k, cx + 18 * k, cy + 32 * k,
        cx + 10 * k, cy + 46 * k, cx - 14 * k, cy + 44 * k, cx, cy - 10 * k), fill="#ffe45c"))


GAUGE = [("#5fd7ff", "#2f8cff"), ("#ffe24a", "#ff9a1f"), ("#ff7ab8", "#ff3b5c")]


def gauge_fill(i):
    a, b = GAUGE[i]
    s = Svg(400, 40, stretch=True)
    s.add(rect(0, 0, 400, 40, 20, fill=s.lin([(0, light(a, 0.3)), (0.5, a), (1, b)])))
    for x in range(-20, 420, 40):
        s.add(path("M%g 40 L%g 0" % (x, x + 24), stroke=WHITE, stroke_width=10, opacity=0.16))
    return s


def gauge_cover(i):
    a, _ = GAUGE[i]
    s = Svg(400, 40, stretch=True)
    s.add(rect(6, 4, 388, 14, 7, fill=WHITE, opacity=0.55))
    s.add(rect(0, 0, 400, 40, 20, fill="none", stroke=light(a, 0.6), stroke_width=3))
    return s


def gauge_frame():
    s = Svg(420, 60, stretch=True)
    s.add(rect(0, 4, 420, 56, 28, fill="#000000", opacity=0.25))
    s.add(rect(0, 0, 420, 56, 28, fill="#1b1d4a", stroke=INK, stroke_width=4))
    s.add(rect(10, 8, 400, 40, 20, fill="#10123a"))
    return s


def gauge_outline():
    s = Svg(440, 80, stretch=True)
    s.add(rect(10, 10, 420, 60, 30, fill="none", stroke="#fff6b0", stroke_width=10, filter=s.blur(4)))
    s.add(rect(10, 10, 420, 60, 30, fill="none", stroke=WHITE, stroke_width=4))
    return s


# --------------------------------------------------------------------------
# Panels, buttons and icons
# --------------------------------------------------------------------------

BUTTONS = {
    "green": "#42c85a", "blue": "#3f8cf0", "orange": "#ff9a2b", "pink": "#ff5a8a",
    "purple": "#a45ae6", "gray": "#9aa2b8", "yellow": "#ffc928",
}


def button(col, w=320, h=120):
    s = Svg(w, h)
    r = (h - 12) * 0.42
    s.add(rect(4, 12, w - 8, h - 14, r, fill=dark(col, 0.4)))
    s.add(rect(4, 4, w - 8, h - 14, r, fill=s.lin([(0, light(col, 0.3)), (1, col)]), stroke=INK, stroke_width=5))
    s.add(rect(18, 12, w - 36, (h - 14) * 0.36, (h - 14) * 0.18, fill=WHITE, opacity=0.35))
    return s


def round_button(col):
    s = Svg(128, 128)
    s.add(circle(64, 68, 58, fill=dark(col, 0.4)))
    s.add(circle(64, 62, 58, fill=s.lin([(0, light(col, 0.3)), (1, col)]), stroke=INK, stroke_width=5))
    s.add(ellipse(64, 30, 36, 14, fill=WHITE, opacity=0.35))
    return s


def panel_bg():
    s = Svg(600, 800)
    s.add(rect(6, 16, 588, 780, 48, fill="#000000", opacity=0.22))
    s.add(rect(6, 6, 588, 780, 48, fill="#fff8ef", stroke=INK, stroke_width=6))
    s.add(rect(24, 24, 552, 744, 34, fill=s.lin([(0, "#fffdf8"), (1, "#ffeedd")])))
    return s


def panel_inner():
    s = Svg(500, 300, stretch=True)
    s.add(rect(0, 0, 500, 300, 30, fill="#f1e2cf"))
    s.add(rect(0, 0, 500, 16, 8, fill="#e4d0b8"))
    return s


def dim():
    s = Svg(16, 16, stretch=True)
    s.add(rect(0, 0, 16, 16, 0, fill="#0d0b26", opacity=0.7))
    return s


def icon_canvas():
    s = Svg()
    return s


ICON = dict(fill=WHITE, stroke=INK, stroke_width=7, stroke_linejoin="round", stroke_linecap="round")
STROKE = dict(fill="none", stroke=WHITE, stroke_width=12, stroke_linecap="round", stroke_linejoin="round")


def outlined(s, d, width=12):
    s.add(path(d, fill="none", stroke=INK, stroke_width=width + 12, stroke_linecap="round", stroke_linejoin="round"))
    s.add(path(d, fill="none", stroke=WHITE, stroke_width=width, stroke_linecap="round", stroke_linejoin="round"))


def icon(name):
    s = Svg()
    if name == "pause":
        s.add(rect(34, 28, 22, 72, 9, **ICON))
        s.add(rect(72, 28, 22, 72, 9, **ICON))
    elif name == "settings":
        pts = []
        for i in range(16):
            r = 50 if (i % 2 == 0) else 38
            a = math.radians(i * 22.5 - 11.25)
            pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
        s.add(poly(pts, **ICON))
        s.add(circle(64, 64, 15, fill="#7c86c8", stroke=INK, stroke_width=7))
    elif name in ("sound_on", "sound_off"):
        s.add(path("M22 50 L42 50 L66 28 L66 100 L42 78 L22 78 Z", **ICON))
        if name == "sound_on":
            outlined(s, "M80 46 Q90 64 80 82", 9)
            outlined(s, "M94 34 Q112 64 94 94", 9)
        else:
            off_slash(s)
    elif name in ("music_on", "music_off"):
        s.add(path("M46 86 L46 30 L98 20 L98 78", fill="none", stroke=INK, stroke_width=22, stroke_linejoin="round"))
        s.add(path("M46 86 L46 30 L98 20 L98 78", fill="none", stroke=WHITE, stroke_width=10, stroke_linejoin="round"))
        s.add(ellipse(36, 88, 16, 12, **ICON))
        s.add(ellipse(88, 80, 16, 12, **ICON))
        if name == "music_off":
            off_slash(s)
    elif name in ("haptic_on", "haptic_off"):
        s.add(rect(40, 18, 48, 92, 12, **ICON))
        s.add(rect(52, 30, 24, 56, 4, fill="#7c86c8"))
        if name == "haptic_on":
            for sx in (-1, 1):
                outlined(s, "M%g 40 L%g 52 L%g 64 L%g 76 L%g 88" % (64 + sx * 38, 64 + sx * 46, 64 + sx * 38,
                                                                      64 + sx * 46, 64 + sx * 38), 6)
        else:
            off_slash(s)
    elif name in ("notify_on", "notify_off"):
        s.add(path("M64 18 C86 18 94 36 94 56 L94 78 L106 92 L22 92 L34 78 L34 56 C34 36 42 18 64 18 Z", **ICON))
        s.add(path("M52 100 Q64 116 76 100 Z", **ICON))
        if name == "notify_off":
            off_slash(s)
    elif name == "home":
        s.add(path("M16 62 L64 20 L112 62 L98 62 L98 106 L30 106 L30 62 Z", **ICON))
        s.add(rect(54, 74, 20, 32, 4, fill="#7c86c8"))
    elif name == "retry":
        outlined(s, "M96 70 A34 34 0 1 1 82 38", 13)
        s.add(poly([(70, 22), (104, 30), (86, 58)], **ICON))
    elif name == "next":
        outlined(s, "M26 64 L94 64 M64 32 L96 64 L64 96", 14)
    elif name == "play":
        s.add(path("M40 22 L106 64 L40 106 Z", fill=WHITE, stroke=INK, stroke_width=9, stroke_linejoin="round"))
    elif name == "back":
        outlined(s, "M76 26 L38 64 L76 102", 16)
    elif name == "close":
        outlined(s, "M34 34 L94 94 M94 34 L34 94", 16)
    elif name == "check":
        s.add(circle(64, 64, 54, fill="#42c85a", stroke=INK, stroke_width=7))
        outlined(s, "M36 66 L56 86 L94 44", 12)
    elif name == "lock":
        s.add(path("M42 58 L42 40 C42 14 86 14 86 40 L86 58", fill="none", stroke=INK, stroke_width=22))
        s.add(path("M42 58 L42 40 C42 14 86 14 86 40 L86 58", fill="none", stroke="#c8cde0", stroke_width=10))
        s.add(rect(28, 54, 72, 58, 14, fill="#ffc928", stroke=INK, stroke_width=7))
        s.add(circle(64, 78, 8, fill=INK))
        s.add(rect(60, 80, 8, 18, 4, fill=INK))
    elif name == "ad":
        s.add(rect(14, 28, 100, 72, 16, **ICON))
        s.add(poly([(54, 46), (82, 64), (54, 82)], fill="#ff5a8a", stroke="#ff5a8a", stroke_width=4,
                   stroke_linejoin="round"))
    elif name == "gallery":
        s.add(rect(16, 24, 96, 80, 12, **ICON))
        s.add(path("M24 94 L52 62 L70 80 L84 68 L104 94 Z", fill="#42c85a"))
        s.add(circle(88, 44, 9, fill="#ffc928"))
    elif name == "mail":
        s.add(rect(14, 30, 100, 70, 12, **ICON))
        s.add(path("M18 36 L64 70 L110 36", fill="none", stroke=INK, stroke_width=7, stroke_linejoin="round"))
    elif name == "language":
        s.add(circle(64, 64, 48, **ICON))
        s.add(ellipse(64, 64, 20, 48, fill="none", stroke=INK, stroke_width=6))
        s.add(path("M16 64 L112 64 M24 40 L104 40 M24 88 L104 88", stroke=INK, stroke_width=6))
    elif name == "info":
        s.add(circle(64, 64, 50, fill="#3f8cf0", stroke=INK, stroke_width=7))
        outlined(s, "M64 60 L64 92", 12)
        s.add(circle(64, 38, 9, fill=WHITE, stroke=INK, stroke_width=4))
    elif name == "trophy":
        s.add(path("M36 20 L92 20 L92 50 C92 70 78 80 64 80 C50 80 36 70 36 50 Z", fill="#ffd23f", stroke=INK,
                   stroke_width=7, stroke_linejoin="round"))
        s.add(path("M36 30 C14 30 16 60 40 62 M92 30 C114 30 112 60 88 62", fill="none", stroke=INK,
                   stroke_width=7))
        s.add(rect(56, 78, 16, 16, 2, fill="#ffb020", stroke=INK, stroke_width=6))
        s.add(rect(38, 92, 52, 16, 6, fill="#ffb020", stroke=INK, stroke_width=7))
        s.add(rect(46, 28, 10, 30, 5, fill=WHITE, opacity=0.6))
    elif name == "gift":
        s.add(rect(20, 50, 88, 60, 10, fill="#ff5a8a", stroke=INK, stroke_width=7))
        s.add(rect(14, 36, 100, 22, 8, fill="#ff7aa2", stroke=INK, stroke_width=7))
        s.add(rect(56, 36, 16, 74, 0, fill="#ffd23f"))
        s.add(path("M64 36 C40 10 28 34 64 36 C100 34 88 10 64 36 Z", fill="#ffd23f", stroke=INK, stroke_width=6))
    return s


def off_slash(s):
    s.add(path("M22 22 L106 106", stroke=INK, stroke_width=24, stroke_linecap="round"))
    s.add(path("M22 22 L106 106", stroke="#ff4d5e", stroke_width=12, stroke_linecap="round"))


def star(on):
    s = Svg()
    pts = star_points(64, 68, 58, 26)
    if on:
        s.add(poly(pts, fill=s.lin([(0, "#fff3a0"), (1, "#ffb020")]), stroke=INK, stroke_width=7,
                   stroke_linejoin="round"))
        s.add(poly(star_points(50, 50, 12, 4, n=4, rot=0), fill=WHITE, opacity=0.9))
    else:
        s.add(poly(pts, fill="#c9cddd", stroke="#8a90a8", stroke_width=7, stroke_linejoin="round"))
    return s


def crown():
    s = Svg()
    crown_shape(s, 64, 70, 0.95)
    return s


def flag():
    s = Svg()
    s.add(rect(30, 12, 9, 108, 4, fill="#8a5a3c", stroke=INK, stroke_width=4))
    s.add(path("M39 18 C60 8 74 30 104 18 L104 66 C74 78 60 56 39 66 Z", fill="#ff5a6e", stroke=INK, stroke_width=6,
               stroke_linejoin="round"))
    s.add(poly(star_points(70, 42, 12, 5), fill="#ffd23f"))
    s.add(circle(34.5, 12, 7, fill="#ffd23f", stroke=INK, stroke_width=4))
    return s


def toggle(on):
    s = Svg(160, 88)
    col = "#42c85a" if on else "#b9bfd3"
    s.add(rect(4, 8, 152, 76, 38, fill=dark(col, 0.3)))
    s.add(rect(4, 4, 152, 76, 38, fill=col, stroke=INK, stroke_width=5))
    cx = 118 if on else 42
    s.add(circle(cx, 42, 28, fill=WHITE, stroke=INK, stroke_width=5))
    return s


def clock(part):
    s = Svg()
    if part == "bg":
        s.add(circle(64, 64, 58, fill="#2b2f6e", stroke=INK, stroke_width=6))
        s.add(circle(64, 64, 46, fill="#1b1d4a"))
    else:
        # The countdown fill: drawn full; the game trims it radially.
        s.add(circle(64, 64, 50, fill=s.lin([(0, "#ffe45c"), (1, "#ff8a1f")])))
        s.add(circle(64, 64, 36, fill="#1b1d4a"))
    return s


def pointer():
    s = Svg()
    s.add(path("M50 110 L34 70 C30 60 42 54 48 62 L54 70 L54 24 C54 14 68 14 68 24 L68 56 C70 48 82 48 82 58 "
               "C84 50 96 50 96 60 C98 54 108 56 108 64 L108 86 C108 98 100 110 92 110 Z",
               fill=WHITE, stroke=INK, stroke_width=6, stroke_linejoin="round"))
    s.add(path("M68 56 L68 72 M82 58 L82 74 M96 60 L96 76", stroke="#c9cddd", stroke_width=4, stroke_linecap="round"))
    s.add(circle(61, 16, 12, fill="none", stroke="#ffd23f", stroke_width=4, opacity=0.9))
    return s


def block_outline():
    """Marker on the cells of a line about to break."""
    s = Svg()
    s.add(rect(4, 4, 120, 120, 24, fill="none", stroke="#fff6b0", stroke_width=12, filter=s.blur(3)))
    s.add(rect(6, 6, 116, 116, 22, fill="none", stroke=WHITE, stroke_width=6))
    return s


# --------------------------------------------------------------------------
# Particle textures for the effects
# --------------------------------------------------------------------------

def fx(name):
    s = Svg()
    if name == "block_destroy_jewel":
        s.add(circle(64, 64, 40, fill=s.rad([(0, "#fff8c0", 0.9), (1, "#ffd23f", 0)])))
        s.add(poly(star_points(64, 64, 56, 10, n=4, rot=0), fill=WHITE))
    elif name == "destroy_bubble":
        s.add(circle(64, 64, 44, fill="none", stroke="#bff3ff", stroke_width=8))
        for a in range(0, 360, 45):
            x, y = 64 + 56 * math.cos(math.radians(a)), 64 + 56 * math.sin(math.radians(a))
            s.add(circle(x, y, 6, fill="#e9fbff"))
    elif name == "block_destroy_ice":
        s.add(poly([(64, 6), (92, 52), (74, 122), (40, 70)], fill="#dff7ff", stroke="#7cc9ef", stroke_width=4,
                   stroke_linejoin="round", opacity=0.95))
        s.add(poly([(64, 6), (74, 122), (40, 70)], fill=WHITE, opacity=0.5))
    elif name == "destroy_lemon_box":
        s.add(circle(64, 64, 48, fill="#ffe03a", stroke="#f5b800", stroke_width=8))
        for a in range(0, 360, 60):
            s.add(path("M64 64 L%g %g" % (64 + 40 * math.cos(math.radians(a)), 64 + 40 * math.sin(math.radians(a))),
                       stroke="#fff6b0", stroke_width=6))
        s.add(circle(64, 64, 8, fill="#fff6b0"))
    elif name == "destroy_rocket_box":
        s.add(circle(64, 64, 60, fill=s.rad([(0, "#ffffff", 1), (0.3, "#ffe45c", 0.9), (0.7, "#ff7a2b", 0.5),
                                             (1, "#ff3b3b", 0)])))
    elif name == "destroy_doll_box":
        s.add(poly(star_points(64, 66, 56, 26), fill="#ffd23f", stroke=WHITE, stroke_width=6, stroke_linejoin="round"))
    elif name == "rocket_collision":
        s.add(circle(64, 64, 60, fill=s.rad([(0, "#ffffff", 1), (0.4, "#ffe45c", 0.8), (1, "#ff9f1c", 0)])))
        s.add(poly(star_points(64, 64, 62, 22, n=8), fill=WHITE, opacity=0.85))
    elif name == "rocket_trail":
        s.add(circle(64, 64, 60, fill=s.rad([(0, "#fff3d0", 0.9), (0.6, "#ffb866", 0.4), (1, "#ff8a2b", 0)])))
    elif name == "rocket_target_ps":
        s.add(circle(64, 64, 46, fill="none", stroke="#ff4d5e", stroke_width=8))
        s.add(circle(64, 64, 22, fill="none", stroke="#ff4d5e", stroke_width=6))
        s.add(path("M64 4 L64 30 M64 98 L64 124 M4 64 L30 64 M98 64 L124 64", stroke="#ff4d5e", stroke_width=8,
                   stroke_linecap="round"))
        s.add(circle(64, 64, 6, fill="#ff4d5e"))
    elif name == "match_gears_ps":
        s.add(circle(64, 64, 60, fill=s.rad([(0, "#ffffff", 1), (0.35, "#fff3a0", 0.7), (1, "#ffd23f", 0)])))
    elif name == "fx_glare":
        s = Svg(256, 1024, stretch=True)
        s.add(path("M96 0 L160 0 L160 1024 L96 1024 Z", fill=s.lin([(0, WHITE, 0), (0.5, WHITE, 0.85), (1, WHITE, 0)],
                                                                  x2=0, y2=1), filter=s.blur(14)))
        s.add(path("M40 0 L60 0 L60 1024 L40 1024 Z", fill=WHITE, opacity=0.35, filter=s.blur(6)))
    elif name == "fx_circle":
        s.add(circle(64, 64, 54, fill="none", stroke=WHITE, stroke_width=10))
        s.add(circle(64, 64, 54, fill="none", stroke="#fff3a0", stroke_width=16, opacity=0.4, filter=s.blur(3)))
    elif name == "fx_burst":
        for i in range(12):
            a = i * 30
            s.add(path("M64 64 L%g %g" % (64 + 60 * math.cos(math.radians(a)), 64 + 60 * math.sin(math.radians(a))),
                       stroke="#fff3a0", stroke_width=10 if i % 2 == 0 else 5, stroke_linecap="round", opacity=0.9))
        s.add(circle(64, 64, 18, fill=WHITE))
    elif name == "fx_spark":
        s.add(poly(star_points(64, 64, 60, 8, n=4, rot=0), fill=WHITE))
        s.add(circle(64, 64, 20, fill=s.rad([(0, WHITE, 1), (1, WHITE, 0)])))
    elif name == "fx_glow":
        s.add(circle(64, 64, 62, fill=s.rad([(0, WHITE, 1), (1, WHITE, 0)])))
    elif name == "fx_confetti":
        s.add(rect(40, 52, 48, 24, 6, fill=WHITE))
    elif name == "fx_firework":
        for i in range(16):
            a = math.radians(i * 22.5)
            s.add(path("M%g %g L%g %g" % (64 + 20 * math.cos(a), 64 + 20 * math.sin(a),
                                           64 + 58 * math.cos(a), 64 + 58 * math.sin(a)),
                       stroke=WHITE, stroke_width=6, stroke_linecap="round"))
            s.add(circle(64 + 60 * math.cos(a), 64 + 60 * math.sin(a), 4, fill=WHITE))
    return s


def line_breaking():
    """The beam that sweeps along a broken line; tinted per colour by the game."""
    s = Svg(640, 128, stretch=True)
    s.add(rect(0, 24, 640, 80, 40, fill=s.lin([(0, WHITE, 0), (0.15, WHITE, 0.7), (0.5, WHITE, 1), (0.85, WHITE, 0.7),
                                               (1, WHITE, 0)], x2=1, y2=0), filter=s.blur(10)))
    s.add(rect(20, 54, 600, 20, 10, fill=WHITE))
    return s


# --------------------------------------------------------------------------
# Season previews: small block pictures in the extended palette.
# --------------------------------------------------------------------------

PREVIEWS = {
    1: ["....99..99....",  # a heart
        "...9999999....",
        "..999999999...",
        "..9999999999..",
        "..999999999...",
        "...9999999....",
        "....99999.....",
        ".....999......",
        "......9.......",
        ".............."],
    2: ["......22......",  # a sun over the sea
        "...2..22..2...",
        "....222222....",
        "..2222222222..",
        "....222222....",
        "...2..22..2...",
        "......22......",
        "55555555555555",
        "44444444444444",
        "44444444444444"],
    3: ["......6.......",  # a tree
        ".....666......",
        "....66666.....",
        "...6666666....",
        "..666666666...",
        "....66666.....",
        "...6666666....",
        "......nn......",
        "......nn......",
        "66666666666666"],
    4: ["....999999....",  # a mushroom
        "...99ww99w9...",
        "..9999999ww9..",
        "..9ww9999999..",
        "...99999999...",
        ".....ssss.....",
        ".....sksk.....",
        ".....ssss.....",
        "66666666666666",
        "66666666666666"],
    5: ["..1......1....",  # a cat face
        "..11....11....",
        "..11111111....",
        "..1k1111k1....",
        "..11111111....",
        "..aa1991aa....",
        "...111111.....",
        "....1111......",
        "..............",
        ".............."],
    6: [".......7......",  # a rocket night
        "......777.....",
        "......717.....",
        ".....77777....",
        ".....71117....",
        "......777.....",
        ".....9.1.9....",
        ".......2......",
        "...2.......2..",
        ".2.....2......"],
}


# Letters for the extended colours in the pictures above.
PIXEL_KEYS = {"w": "11", "k": "12", "s": "13", "n": "14", "a": "15"}


def preview(n):
    rows = PREVIEWS[n]
    cols = max(len(r) for r in rows)
    cell = 24
    w, h = cols * cell + 32, len(rows) * cell + 32
    s = Svg(w, h)
    s.add(rect(0, 0, w, h, 24, fill=s.lin([(0, "#2b2f7e"), (1, "#1b1d4a")])))
    for y, row in enumerate(rows):
        x = 0
        i = 0
        while i < len(row):
            ch = row[i]
            key = None
            if ch != ".":
                key = ch
            if key:
                key = PIXEL_KEYS.get(key, key)
                base = BLOCKS[key][0] if key in BLOCKS else EXTENDED[key]
                px, py = 16 + x * cell, 16 + y * cell
                s.add(rect(px + 1, py + 1, cell - 2, cell - 2, 5, fill=dark(base, 0.25)))
                s.add(rect(px + 1, py + 1, cell - 2, cell - 4, 5, fill=s.lin([(0, light(base, 0.3)), (1, base)])))
            else:
                px, py = 16 + x * cell, 16 + y * cell
                s.add(rect(px + 2, py + 2, cell - 4, cell - 4, 5, fill=WHITE, opacity=0.06))
            x += 1
            i += 1
    return s


# --------------------------------------------------------------------------
# The catalogue: key -> (builder, description)
# --------------------------------------------------------------------------

def catalogue():
    cat = {}

    def put(key, fn, desc):
        assert key not in cat, key
        cat[key] = (fn, desc)

    names = {"9": "Red", "1": "Orange", "2": "Yellow", "6": "Green", "5": "LightBlue", "4": "Blue",
             "7": "Purple", "10": "Wood"}
    for k, (base, kind) in BLOCKS.items():
        put(k, lambda k=k: block(k), "%s block (%s mark)" % (names[k], kind))
    ext_names = {"11": "White", "12": "Black", "13": "Skin", "14": "Brown", "15": "Gray"}
    for k, c in EXTENDED.items():
        put(k, lambda c=c: plain_block(c), "%s preview pixel" % ext_names[k])
    put("0", empty_pixel, "Empty preview pixel (faint hollow cell)")
    jnames = {"r": "red", "o": "orange", "y": "yellow", "g": "green", "b": "blue", "p": "purple"}
    for sfx in JEWELS:
        put("10_" + sfx, lambda sfx=sfx: jewel_block(sfx), "Jewel block, %s gem on a %s block" % (jnames[sfx], jnames[sfx]))
        put("j_" + sfx, lambda sfx=sfx: jewel_icon(sfx), "Jewel mission icon, %s gem" % jnames[sfx])
    put("bubble", bubble, "Bubble over a cell (translucent)")
    put("bubble_block", lambda: bubble(), "Pooled bubble overlay picture (same art as bubble)")
    put("ice1", lambda: ice(1), "One ice layer over a block (translucent)")
    put("ice2", lambda: ice(2), "Two ice layers over a block (thicker, frosted)")
    dnames = {"bunny": "bunny", "pengsu": "penguin Pengsu", "alien1": "green alien", "alien2": "one-eyed purple alien",
              "dummy_0": "cowboy", "dummy_1": "horse", "koala": "koala", "kangaroo": "kangaroo",
              "elephant_0": "blue elephant", "elephant_1": "pink elephant with a bow",
              "chinese_0": "doll with a fringe and a red flower", "chinese_1": "doll with two hair buns"}
    for n in FACES:
        put("box_" + n, lambda n=n: doll_box(n), "Doll box on the board: %s peeking from a toy crate" % dnames[n])
        put("doll_" + n, lambda n=n: doll_icon(n), "Doll mission icon: %s" % dnames[n])
    put("box_lemon", lemon_box_whole, "Lemon crate, whole 2x2 picture in one cell (editor, lists)")
    put("lemon", lemon_icon, "Lemon mission icon")
    for c in range(5):
        for i in range(4):
            put("lemon_%d_%d" % (c, i), lambda c=c, i=i: lemon_quarter(c, i),
                "Lemon crate quarter %d (0 TL, 1 TR, 2 BL, 3 BR) with %d lemons left" % (i, c))
    for layers in (1, 2):
        for i in range(4):
            put("2x2Ice_%d_%d" % (layers, i), lambda layers=layers, i=i: ice_2x2(layers, i),
                "Quarter %d of %s ice over a 2x2 gear" % (i, "one layer of" if layers == 1 else "two layers of"))
    put("box_rocket", rocket_box, "Rocket on the board / on a shape cell")
    put("rocket", rocket_icon, "Rocket mission icon")
    put("rocket_eff", rocket_flying, "Flying rocket (points up; the game rotates it along its path)")
    for d in "0123456789":
        put("num_" + d, lambda d=d: digit(d), "Chunky outlined digit %s for the combo and points pop-ups" % d)
    for t in THEMES:
        parts = theme_set(t)
        descs = ["empty cell", "screen background", "board plate", "score plate", "best-score plate (crown)",
                 "combo plate (flame)", "tray backdrop"]
        for k in range(7):
            put("theme%d_%d" % (t, k), lambda p=parts[k]: p, "Theme %d (Sprites%d[%d]): %s" % (t, t, k, descs[k]))
    for i in range(3):
        put("gauge_fill_%d" % i, lambda i=i: gauge_fill(i), "Combo gauge fill for combo duration %s" % ("1 or less", "2", "3")[i])
        put("gauge_cover_%d" % i, lambda i=i: gauge_cover(i), "Combo gauge gloss cover %d" % i)
    put("gauge_frame", gauge_frame, "Combo gauge track")
    put("gauge_outline", gauge_outline, "Combo gauge outline glow")
    for i in range(6):
        put("match_line_%d" % i, lambda i=i: match_line(i, False), "Line-count pop-up %d (%s)" % (i, MATCH_LINES[i][1]))
        put("match_line_jp_%d" % i, lambda i=i: match_line(i, True), "Line-count pop-up %d, Japanese" % i)
    put("block_outline", block_outline, "Glow frame on cells of a line about to break")
    for name, col in BUTTONS.items():
        put("btn_" + name, lambda col=col: button(col), "Wide %s button (pill; text goes on top)" % name)
        put("btn_round_" + name, lambda col=col: round_button(col), "Round %s button (an icon goes on top)" % name)
    put("panel_bg", panel_bg, "Panel card background")
    put("panel_inner", panel_inner, "Inset section inside a panel")
    put("panel_title", lambda: ribbon(), "Ribbon banner for a panel title")
    put("dim", dim, "Translucent screen dimmer behind panels")
    put("banner_no_space", lambda: banner(560, 120, "#ff5a6e"), "No-space-left banner plate")
    put("banner_clear", lambda: banner(560, 120, "#42c85a"), "Level-cleared banner plate")
    put("banner_record", lambda: ribbon(560, 120, "#ffb020"), "New-record banner ribbon")
    put("title_game_over", lambda: title_text("GAME OVER", "#ff6b7d"), "Result title: game over")
    put("title_clear", lambda: title_text("CLEAR!", "#7dff6a"), "Result title: level clear / new record")
    put("title_best", lambda: title_text("BEST!", "#ffd23f", 400), "Best-score badge")
    put("logo", logo, "Game logo: a row of blocks over the name")
    put("app_icon", app_icon, "Desktop and window icon: a corner of the board with the game's blocks")
    for n in ("pause", "settings", "sound_on", "sound_off", "music_on", "music_off", "haptic_on", "haptic_off",
              "notify_on", "notify_off", "home", "retry", "next", "play", "back", "close", "check", "lock", "ad",
              "gallery", "mail", "language", "info", "trophy", "gift"):
        put("icon_" + n, lambda n=n: icon(n), "Icon: %s" % n.replace("_", " "))
    put("star_on", lambda: star(True), "Rating star, on")
    put("star_off", lambda: star(False), "Rating star, off")
    put("crown", crown, "Crown for the best score")
    put("flag", flag, "Flag that marks the current jigsaw piece")
    put("toggle_on", lambda: toggle(True), "Switch, on")
    put("toggle_off", lambda: toggle(False), "Switch, off")
    put("clock_bg", lambda: clock("bg"), "Revive countdown clock face")
    put("clock_fill", lambda: clock("fill"), "Revive countdown clock fill (trimmed radially)")
    put("tutorial_pointer", pointer, "Tutorial finger")
    for n in range(1, 7):
        put("season%d_preview" % n, lambda n=n: preview(n), "Season %d preview picture" % n)
    for n in ("block_destroy_jewel", "destroy_bubble", "block_destroy_ice", "destroy_lemon_box", "destroy_rocket_box",
              "destroy_doll_box", "rocket_collision", "rocket_trail", "rocket_target_ps", "match_gears_ps",
              "fx_glare", "fx_circle", "fx_burst", "fx_spark", "fx_glow", "fx_confetti", "fx_firework"):
        put(n, lambda n=n: fx(n), "Particle picture of the effect %s" % n)
    put("LineBreaking_Vfx", line_breaking, "Beam along a broken line (white; tinted per colour)")
    # The journey pictures, their jigsaw pieces and the gallery (make_jigsaw.py).
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_jigsaw
    for key, text, desc in make_jigsaw.sprites():
        put(key, lambda text=text: _Raw(text), desc)
    return cat


class _Raw:
    """A finished SVG text from another generator."""
    stretch = False

    def __init__(self, text):
        self._text = text

    def text(self):
        return self._text


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(root, "assets", "sprites"))
    ap.add_argument("--manifest", default=os.path.join(root, "assets", "manifest", "sprites.txt"))
    ap.add_argument("--readme", default=os.path.join(root, "assets", "sprites", "README.md"))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    cat = catalogue()
    # Drop files of keys that no longer exist so the folder matches the manifest.
    for f in os.listdir(args.out):
        if f.endswith(".svg") and f[:-4] not in cat:
            os.remove(os.path.join(args.out, f))
    for key, (fn, _) in cat.items():
        with open(os.path.join(args.out, key + ".svg"), "w", encoding="utf-8") as fh:
            fh.write(fn().text())
    os.makedirs(os.path.dirname(args.manifest), exist_ok=True)
    with open(args.manifest, "w", encoding="utf-8") as fh:
        for key in cat:
            fh.write(key + "\n")
    write_readme(args.readme, cat)
    print("wrote %d sprites to %s" % (len(cat), args.out))
    return 0


def write_readme(dest, cat):
    lines = [
        "# Sprites",
        "",
        "Every file here is written by `tools/art/make_sprites.py` (Python 3, standard library only);",
        "edit the script, not the SVGs, and run `python3 tools/art/make_sprites.py` again. It also rewrites",
        "`assets/manifest/sprites.txt` and this file.",
        "",
        "File name = sprite key + `.svg`. Cells are authored on a 128 x 128 viewBox; panels, bars and",
        "pop-ups on the viewBox listed in their file. The game rasterises each file once at load, at the",
        "size it takes on screen. Sprites marked stretch in the table fill any box (their SVG says",
        "`preserveAspectRatio=\"none\"`); the rest keep their proportions. Text sprites (line-count pop-ups, titles, logo) use the Noto Sans CJK",
        "font that the game already needs for Hangul and Kana.",
        "",
        "Look: rounded cells with a dark lip, a lit face and a gloss band; icons and pop-ups carry a",
        "dark ink outline (`%s`). Each playing colour also has its own inner mark so the colours can be" % INK,
        "told apart without colour vision: Red dot, Orange diamond, Yellow star, Green triangle,",
        "LightBlue ring, Blue square, Purple cross, Wood grain.",
        "",
        "Theme sets: `themeT_K` is entry K of `SpritesT` (T = 1 is the base look): K = 0 the empty cell,",
        "1 to 6 the six changeable HUD images (background, board plate, score plate, best plate, combo",
        "plate, tray backdrop). Gauge: `gauge_fill_i` / `gauge_cover_i` are `gaugeSprites[i]` /",
        "`gaugeCoverSprites[i]`. Line-count pop-ups: `match_line_i` / `match_line_jp_i` are",
        "`matchLineSprites[i]` / `matchLineJPSprites[i]`. Effect keys name the particle picture of that",
        "pooled effect.",
        "",
        "| key | shows |",
        "|---|---|",
    ]
    for key, (fn, desc) in cat.items():
        lines.append("| `%s` | %s%s |" % (key, desc, " (stretch)" if fn().stretch else ""))
    with open(dest, "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    sys.exit(main())
