"""icon32.bmp and icon16.bmp: the window's icons, 16 colours each.

The game's mark, the craft diving up through a ring, on a night-blue tile.
Each size is painted for its own grid and then mapped to the shared
16-colour palette.
"""
from image_atlas import _craft_outline
from image_raster import Canvas, Circle, Cut, Grow, Polygon, Stroke, clamp01, mix, path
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


def _tile(c, size, inset, radius):
    tile = Grow(Polygon([(inset + radius, inset + radius), (size - inset - radius, inset + radius),
                         (size - inset - radius, size - inset - radius),
                         (inset + radius, size - inset - radius)]), radius)
    c.paint(tile, NIGHT)
    c.paint(Grow(tile, -1.0), lambda x, y: mix(INDIGO, NAVY, clamp01(y / size)))


def make_icon32():
    c = Canvas(32, 32)
    _tile(c, 32, 0.5, 5)
    ring = Cut(Circle(16, 17, 12.5), Circle(16, 17, 10.5))
    c.paint(ring, SKY)
    hull = Polygon(_craft_outline(16, 3.5, 24, 0.68))
    c.paint(Grow(hull, 1.0), NIGHT)
    c.paint(hull, lambda x, y: mix(WHITE, STEEL, clamp01((x - 13) / 9)))
    c.paint(Polygon([(15, 12), (17, 12), (16.5, 18), (15.5, 18)]), SKY)
    c.paint(Circle(13.3, 28.8, 1.4), AMBER)
    c.paint(Circle(18.7, 28.8, 1.4), ORANGE)
    return _quantise(c)


def make_icon16():
    c = Canvas(16, 16)
    _tile(c, 16, 0.0, 2.5)
    c.paint(Stroke(path([(2.5, 12.5), (8, 10.5), (13.5, 12.5)]), 0.5), SKY)
    hull = Polygon([(8, 1.5), (9.5, 7), (14, 11), (14, 12.6), (9.5, 11.6), (9.8, 14), (8, 12.8),
                    (6.2, 14), (6.5, 11.6), (2, 12.6), (2, 11), (6.5, 7)])
    c.paint(hull, lambda x, y: WHITE if x < 8.5 else MIST)
    c.paint(Polygon([(7.5, 5.5), (8.5, 5.5), (8.5, 8.5), (7.5, 8.5)]), SKY)
    c.paint(Polygon([(4, 11), (6, 10.2), (6, 11.3), (4, 12)]), CORAL)
    c.paint(Polygon([(12, 11), (10, 10.2), (10, 11.3), (12, 12)]), CRIMSON)
    return _quantise(c)
