"""Textures the models name: the land far below, cloud puffs and hull panels.

ground.bmp and craft.bmp repeat seamlessly on every edge; cloud.bmp is
drawn additively, so it is black wherever there is no cloud.
"""
import math

from image_raster import (Canvas, Circle, Cut, Field, Grid, Polygon, Union, clamp01, fbm, hash01, mix,
                          smoothstep, value_noise)
from image_style import (FIELD_GREEN, FIELD_LIGHT, FIELD_OLIVE, FOREST, RIVER, ROAD, SOIL,
                         WHEAT)

SIZE = 256


def _wrap(d):
    """Shortest offset on a 256-texel loop."""
    d %= SIZE
    return d - SIZE if d > SIZE / 2 else d


# ---------------------------------------------------------------- ground

CROPS = [FIELD_GREEN, FIELD_LIGHT, FIELD_OLIVE, WHEAT, SOIL, FIELD_GREEN, FOREST, FIELD_LIGHT]
BANDS = [0, 38, 84, 120, 170, 214]   # field rows, top edges; they wrap at 256


def _bands(tops, cuts_of):
    """Rows of pieces that wrap at 256 both ways. Per band: (top, bottom,
    the piece at each x, the distance at each x to the piece's side seams);
    cuts_of(n) gives the left edges of band n's pieces."""
    bands = []
    for n, top in enumerate(tops):
        bottom = tops[n + 1] if n + 1 < len(tops) else SIZE
        cuts = cuts_of(n)
        ids, gaps = [], []
        for px in range(SIZE):
            x = px + 0.5
            ids.append(max((i for i, c in enumerate(cuts) if c <= x), default=len(cuts) - 1))
            gaps.append(min(abs(_wrap(x - c)) for c in cuts))
        bands.append((top, bottom, ids, gaps))
    return bands


def _band_rows(bands):
    """The band of every texel row."""
    return [next(b for b in bands if b[0] <= y < b[1]) for y in range(SIZE)]


def _field_cuts(n):
    cuts, x = [], int(hash01(n, 0, 61) * 40)
    while x < SIZE:
        cuts.append(x)
        x += 34 + int(hash01(n, len(cuts), 62) * 40)
    if SIZE - cuts[-1] < 20:  # no sliver against the wrap
        cuts.pop()
    return cuts


def make_ground():
    c = Canvas(SIZE, SIZE)
    rows = _band_rows(_bands(BANDS, _field_cuts))
    river = [_river_x(y + 0.5) for y in range(SIZE)]
    winding = [_road_y(x + 0.5) for x in range(SIZE)]
    grains = Grid(lambda x, y: fbm(x / 16.0, y / 16.0, 16, 3, seed=11), SIZE, SIZE, 2)

    def land(x, y):
        top, bottom, ids, gaps = rows[int(y)]
        px = int(x)
        field = top * 16 + ids[px]
        crop = CROPS[int(hash01(field, 0, 63) * len(CROPS))]
        shade = 0.9 + 0.2 * hash01(field, 1, 63)
        across = hash01(field, 2, 63) < 0.5
        furrow = 0.5 + 0.5 * math.sin((y if across else x) * 1.7)
        grain = grains(x, y)
        if crop is FOREST:  # woods: a lumpy canopy instead of furrows
            furrow = value_noise(x / 4.0, y / 4.0, SIZE // 4, seed=13) * 2.5
        tone = shade * (0.9 + 0.2 * grain) * (1.0 - 0.09 * furrow)
        col = (crop[0] * tone, crop[1] * tone, crop[2] * tone)
        edge = min(gaps[px], y - top, bottom - y)
        col = mix(col, FOREST, (1.0 - smoothstep(0.5, 2.0, edge)) * 0.85)

        # the river winds top to bottom with darker banks
        rd = abs(_wrap(x - river[int(y)]))
        if rd < 8.0:
            col = mix(col, mix(FOREST, SOIL, 0.3), 1.0 - smoothstep(5.0, 8.0, rd))
            col = mix(col, RIVER, 1.0 - smoothstep(3.2, 4.6, rd))
            col = mix(col, (0.55, 0.75, 0.9), (1.0 - smoothstep(0.0, 1.4, rd)) * 0.35)

        # two roads: a winding one across and a straight one on the diagonal
        road = min(abs(_wrap(y - winding[px])), abs(_wrap(x - y - 40)) / math.sqrt(2))
        col = mix(col, ROAD, 1.0 - smoothstep(1.0, 2.0, road))
        # farm roofs beside the roads
        if 3.0 < road < 9.0:
            hx, hy = int(x // 8), int(y // 8)
            if hash01(hx, hy, 7) > 0.88 and 2 <= x % 8 < 6 and 2 <= y % 8 < 5:
                col = mix((0.85, 0.8, 0.72), (0.62, 0.3, 0.24), hash01(hx, hy, 8))
        return (col[0], col[1], col[2], 1.0)

    c.shade(land)
    return c


def _river_x(y):
    t = 2 * math.pi * y / SIZE
    return 150 + 34 * math.sin(t) + 12 * math.sin(2 * t + 1.1)


def _road_y(x):
    return 60 + 8 * math.sin(2 * math.pi * x / SIZE + 0.5)


# ---------------------------------------------------------------- cloud

PUFFS = [  # x, y, radius: a heap of round puffs on a flat base
    (128, 118, 46), (84, 140, 36), (172, 136, 40), (104, 100, 30), (150, 92, 34),
    (58, 162, 24), (200, 160, 26), (126, 150, 40), (186, 112, 24), (70, 128, 22)]
CLOUD_BASE = 182.0


def make_cloud():
    """cloud.bmp: a heaped cumulus lit from above, soft and wispy at the
    rim, on black (it is drawn additively)."""
    c = Canvas(SIZE, SIZE)
    heap = Field(Cut(Union([Circle(x, y, r) for x, y, r in PUFFS]),
                     Polygon([(0, CLOUD_BASE), (SIZE, CLOUD_BASE + 6), (SIZE, SIZE), (0, SIZE)])),
                 SIZE, SIZE, reach=24.0)
    wisps = Grid(lambda x, y: fbm(x / 14.0, y / 14.0, 32, 3, seed=21), SIZE, SIZE, 2)

    def cloud(x, y):
        d = heap.dist(x, y) + (wisps(x, y) - 0.5) * 14.0
        k = 1.0 - smoothstep(-10.0, 4.0, d)
        if k <= 0.0:
            return None
        # lit where the cloud thins out above the point, shaded beneath
        above = heap.dist(x, y - 14.0)
        light = clamp01(0.8 + above / 22.0) * 0.65 + 0.35 * clamp01((CLOUD_BASE - y) / 100.0)
        col = mix((0.5, 0.56, 0.72), (1.0, 1.0, 1.0), light)
        k *= smoothstep(2.0, 20.0, min(x, y, SIZE - x, SIZE - y))
        return (col[0], col[1], col[2], k)

    c.shade(cloud, mode="add")
    return c


# ---------------------------------------------------------------- hull

PANEL_ROWS = [0, 40, 72, 128, 160, 208]
PANEL_COLS = [[0, 64, 128, 176], [0, 96, 160, 224], [32, 112, 192], [0, 48, 128, 208],
              [16, 80, 144], [0, 72, 136, 200]]


def make_craft():
    c = Canvas(SIZE, SIZE)
    rows = _band_rows(_bands(PANEL_ROWS, lambda n: PANEL_COLS[n]))
    wear = Grid(lambda x, y: fbm(x / 32.0, y / 32.0, 8, 3, seed=33), SIZE, SIZE, 4)

    def hull(x, y):
        top, bottom, ids, gaps = rows[int(y)]
        px = int(x)
        dx, dy = gaps[px], min(y - top, bottom - y)
        tone = 0.84 + 0.08 * hash01(top, ids[px], 31)
        tone *= 0.96 + 0.06 * wear(x, y)
        seam = min(dx, dy)
        tone *= 1.0 - 0.3 * (1.0 - smoothstep(0.4, 1.4, seam))
        tone += 0.06 * (1.0 - smoothstep(1.4, 3.0, seam)) * smoothstep(0.9, 1.4, seam)
        # rivets along the seams
        if 3.0 < seam < 6.0:
            along = (x if dy < dx else y) % 8
            if 3.0 < along < 5.0:
                tone *= 0.86
        v = clamp01(tone)
        return (v, v, min(1.0, v * 1.03), 1.0)

    c.shade(hull)
    return c
