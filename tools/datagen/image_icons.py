"""The game's mark and the pictures made of it: icon128.bmp and icon16.bmp,
the window's icons, and the desktop's icons.

The mark, the craft, on a night-blue tile inside a ring, is one drawing:
painted at 32 pixels and mapped to the shared 16-colour palette for the
window, painted at any size or written as SVG for the desktop. At 16
pixels it is drawn texel by texel in the same colours. Colour 0 (black)
lies only outside the tile's rounded corners, so it can serve as the
transparent key.
"""
from image_atlas import craft_outline
from image_raster import Canvas, Circle, Cut, Grow, Polygon, mix
from image_style import (AMBER, CORAL, CRIMSON, ICE, INDIGO, MIST, NAVY, NIGHT, ORANGE, SKY, STEEL,
                         WHITE)

PALETTE_FLOAT = [(0.0, 0.0, 0.0), NIGHT, NAVY, INDIGO, STEEL, MIST, WHITE, SKY, ICE, AMBER, ORANGE,
                 CORAL, CRIMSON, mix(NAVY, SKY, 0.5), mix(STEEL, NAVY, 0.5), mix(MIST, SKY, 0.5)]
PALETTE = [tuple(int(v * 255 + 0.5) for v in c) for c in PALETTE_FLOAT]


class IndexedImage:
    def __init__(self, rows):
        self.rows = rows

    def rgb_rows(self):
        return [[PALETTE[i] for i in row] for row in self.rows]


def _quantise(canvas):
    rows = []
    for y in range(canvas.h):
        row = []
        for x in range(canvas.w):
            i = y * canvas.w + x
            p = (canvas.r[i], canvas.g[i], canvas.b[i])
            row.append(min(range(16), key=lambda k: sum((a - b) ** 2 for a, b in zip(p, PALETTE_FLOAT[k]))))
        rows.append(row)
    return IndexedImage(rows)


class Rounded:
    """A rectangle with rounded corners."""

    def __init__(self, x0, y0, x1, y1, radius):
        self.box, self.radius = (x0, y0, x1, y1), radius

    def shape(self, s):
        x0, y0, x1, y1 = (v * s for v in self.box)
        r = self.radius * s
        return Grow(Polygon([(x0 + r, y0 + r), (x1 - r, y0 + r), (x1 - r, y1 - r), (x0 + r, y1 - r)]), r)

    def svg(self, fill):
        x0, y0, x1, y1 = self.box
        return (f'<rect x="{_n(x0)}" y="{_n(y0)}" width="{_n(x1 - x0)}" height="{_n(y1 - y0)}" '
                f'rx="{_n(self.radius)}" fill="{fill}"/>')


class Ring:
    """The band between two circles about one centre."""

    def __init__(self, cx, cy, outer, inner):
        self.cx, self.cy, self.outer, self.inner = cx, cy, outer, inner

    def shape(self, s):
        return Cut(Circle(self.cx * s, self.cy * s, self.outer * s), Circle(self.cx * s, self.cy * s, self.inner * s))

    def svg(self, fill):
        return (f'<circle cx="{_n(self.cx)}" cy="{_n(self.cy)}" r="{_n((self.outer + self.inner) / 2)}" '
                f'fill="none" stroke="{fill}" stroke-width="{_n(self.outer - self.inner)}"/>')


class Figure:
    """A polygon, grown by a margin (an outline around it) when one is given."""

    def __init__(self, points, grow=0.0):
        self.points, self.grow = points, grow

    def shape(self, s):
        polygon = Polygon([(x * s, y * s) for x, y in self.points])
        return Grow(polygon, self.grow * s) if self.grow else polygon

    def svg(self, fill):
        points = " ".join(f"{_n(x)},{_n(y)}" for x, y in self.points)
        # A round-jointed stroke as wide as twice the margin grows a polygon
        # exactly as the rasteriser does.
        stroke = (f' stroke="{fill}" stroke-width="{_n(2 * self.grow)}" stroke-linejoin="round"'
                  if self.grow else "")
        return f'<polygon points="{points}" fill="{fill}"{stroke}/>'


class Split:
    """Two colours side by side, left of x and from x on, in the design's units."""

    def __init__(self, x, left, right):
        self.x, self.left, self.right = x, left, right

    def paint(self, s):
        return lambda x, y: self.left if x < self.x * s else self.right

    def svg(self, points):
        """The polygon in the right colour, its part left of x over it in the
        left one: plain fills every SVG reader draws alike, with no seam."""
        return (Figure(points).svg(_hex(self.right)) + "\n  "
                + Figure(_clip_left(points, self.x)).svg(_hex(self.left)))


def _clip_left(points, limit):
    """The part of a polygon with x <= limit (one pass of Sutherland-Hodgman)."""
    kept = []
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if ax <= limit:
            kept.append((ax, ay))
        if min(ax, bx) < limit < max(ax, bx):
            t = (limit - ax) / (bx - ax)
            kept.append((limit, ay + t * (by - ay)))
    return kept


HULL = craft_outline(16, 4.0, 21, 0.62)
HULL_SPLIT = Split(16, WHITE, MIST)

# The game's mark, drawn once in a 32-unit square and painted in order: the
# craft in a ring on a night-blue tile. The window icon is it at 128 pixels,
# the desktop's icons are it at every size and as a scalable picture.
MARK = [
    (Rounded(0, 0, 32, 32, 5), NIGHT),
    (Rounded(1, 1, 31, 31, 4), INDIGO),
    (Rounded(2, 2, 30, 30, 3), NAVY),
    (Ring(16, 16.5, 11.5, 9.8), SKY),
    (Figure(HULL, 1.0), NIGHT),
    (Figure(HULL), HULL_SPLIT),
    (Figure([(15, 11), (17, 11), (17, 16), (15, 16)]), SKY),
    (Figure([(7, 22), (11, 20), (11, 21.5), (7, 23.5)]), CORAL),
    (Figure([(25, 22), (21, 20), (21, 21.5), (25, 23.5)]), CRIMSON),
    (Figure([(12.5, 27), (14.5, 27), (14.5, 29), (12.5, 29)]), AMBER),
    (Figure([(17.5, 27), (19.5, 27), (19.5, 29), (17.5, 29)]), ORANGE),
]
MARK_UNITS = 32


def _n(v):
    """A number for SVG: as short as it stays exact."""
    return f"{v:.4f}".rstrip("0").rstrip(".")


def _hex(colour):
    return "#" + "".join(f"{int(v * 255 + 0.5):02x}" for v in colour)


def paint_mark(size):
    """The mark on a transparent canvas of size x size pixels."""
    c = Canvas(size, size)
    s = size / MARK_UNITS
    for part, colour in MARK:
        c.paint(part.shape(s), colour.paint(s) if isinstance(colour, Split) else colour)
    return c


def mark_svg():
    """The mark as an SVG document, the same shapes in the same order."""
    body = [colour.svg(part.points) if isinstance(colour, Split) else part.svg(_hex(colour))
            for part, colour in MARK]
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            f'viewBox="0 0 {MARK_UNITS} {MARK_UNITS}">\n'
            + "".join(f"  {line}\n" for line in body) + "</svg>\n")


def make_icon32():
    return _quantise(paint_mark(32))


def make_icon128():
    return paint_mark(128)


# Drawn texel by texel: at 16 pixels every one counts.
ICON16 = [
    " ############## ",
    "#nnnnnnnnnnnnnn#",
    "#......wm......#",
    "#......wm......#",
    "#.....#wm#.....#",
    "#.....wccm.....#",
    "#.....wccm.....#",
    "#....wwwmmm....#",
    "#...wwwwmmmm...#",
    "#..rwwwwmmmmk..#",
    "#.rrwwwwmmmmkk.#",
    "#.ss##wssm##ss.#",
    "#....#w##m#....#",
    "#....a#..#o....#",
    "#..............#",
    " ############## ",
]
ICON16_COLOURS = {" ": 0, "#": 1, ".": 2, "n": 3, "s": 4, "m": 5, "w": 6, "c": 7, "a": 9, "o": 10, "r": 11,
                  "k": 12}


def make_icon16():
    return IndexedImage([[ICON16_COLOURS[ch] for ch in row] for row in ICON16])
