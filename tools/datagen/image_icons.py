"""icon32.bmp and icon16.bmp: the window's icons, 16 colours each.

The game's mark, the craft, on a night-blue tile: at 32 pixels painted
inside a ring and mapped to the shared 16-colour palette, at 16 pixels
drawn texel by texel in the same colours. Colour 0 (black) lies only
outside the tile's rounded corners, so it can serve as the transparent key.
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


def _tile(c, size, radius):
    tile = Grow(Polygon([(radius, radius), (size - radius, radius), (size - radius, size - radius),
                         (radius, size - radius)]), radius)
    c.paint(tile, NIGHT)
    c.paint(Grow(tile, -1.0), INDIGO)
    c.paint(Grow(tile, -2.0), NAVY)


def make_icon32():
    c = Canvas(32, 32)
    _tile(c, 32, 5)
    ring = Cut(Circle(16, 16.5, 11.5), Circle(16, 16.5, 9.8))
    c.paint(ring, SKY)
    hull = Polygon(craft_outline(16, 4.0, 21, 0.62))
    c.paint(Grow(hull, 1.0), NIGHT)
    c.paint(hull, lambda x, y: WHITE if x < 16 else MIST)
    c.paint(Polygon([(15, 11), (17, 11), (17, 16), (15, 16)]), SKY)
    c.paint(Polygon([(7, 22), (11, 20), (11, 21.5), (7, 23.5)]), CORAL)
    c.paint(Polygon([(25, 22), (21, 20), (21, 21.5), (25, 23.5)]), CRIMSON)
    c.paint(Polygon([(12.5, 27), (14.5, 27), (14.5, 29), (12.5, 29)]), AMBER)
    c.paint(Polygon([(17.5, 27), (19.5, 27), (19.5, 29), (17.5, 29)]), ORANGE)
    return _quantise(c)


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
