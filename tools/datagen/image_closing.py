"""stage3.bmp: the closing picture. 512 x 512 texels, shown stretched 1.25
times across from the top-left corner, so it is painted in screen units
(640 wide) and its top 480 rows fill the screen."""
import math

from image_atlas import craft_outline
from image_raster import (Canvas, Circle, Ellipse, Field, Grid, Grow, Polygon, clamp01, fbm, hash01, mix,
                          smoothstep)
from image_style import AMBER, CORAL, CRIMSON, ICE, INDIGO, MIST, NAVY, NIGHT, ORANGE, SKY, WHITE
from image_title import text_shape, text_width

HORIZON = 300.0
SUN = (430.0, HORIZON)


def _dawn(y):
    t = y / HORIZON
    stops = [(0.0, NIGHT), (0.35, NAVY), (0.6, INDIGO), (0.82, CRIMSON), (0.93, CORAL), (1.0, AMBER)]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return AMBER


DAWN = [_dawn(y + 0.5) for y in range(int(HORIZON))]


def _sea_puffs(x, y):
    t = max(0.0, y - HORIZON) / (512 - HORIZON)
    return fbm(x / 60.0, max(0.0, y - HORIZON) / 18.0 / (0.3 + t), 16, 4, seed=41)


def _sun_glow(x, y):
    d = math.hypot(x - SUN[0], (y - SUN[1]) * 1.6)
    return math.exp(-(d / 120.0) ** 2) * 0.7


# the sea of cloud: its colour far and near, and the sunrise's reach across it
SEA_BASE = [mix(mix(CORAL, INDIGO, 0.4), NAVY, smoothstep(0.0, 1.0, (y + 0.5 - HORIZON) / (512 - HORIZON)))
            for y in range(512)]
SEA_GLOW = [math.exp(-(((x + 0.5) * 1.25 - SUN[0]) / 160.0) ** 2) for x in range(512)]


def _sky(x, y, sea, sun):
    if y < HORIZON:
        return mix(DAWN[int(y)], (1.0, 0.85, 0.55), sun(x, y)) + (1.0,)
    # a sea of cloud below the horizon, lit from the sunrise
    t = (y - HORIZON) / (512 - HORIZON)
    lit = clamp01((sea(x, y) - 0.45) * 3.0) * (1.0 - t * 0.8)
    glow = SEA_GLOW[int(x / 1.25)] * (1.0 - t)
    col = mix(SEA_BASE[int(y)], mix(MIST, AMBER, 0.5 + 0.5 * glow), lit * (0.5 + 0.5 * glow))
    return col + (1.0,)


def _stars(c):
    for n in range(70):
        x, y = hash01(n, 1, 51) * 640, hash01(n, 2, 51) * 170
        size = 0.6 + hash01(n, 3, 51) * 0.9
        c.paint(Circle(x, y, size), WHITE, opacity=0.35 + 0.5 * hash01(n, 4, 51) * (1 - y / 200))


def _sun(c, sea):
    sx, sy = SUN
    c.paint(Circle(sx, sy, 34), (1.0, 0.93, 0.7))
    c.paint(Circle(sx, sy, 26), (1.0, 0.98, 0.88))
    # the cloud sea hides the sun's lower half again
    c.shade(lambda x, y: _sky(x, y, sea, None) if y >= HORIZON else None,
            (sx - 40, HORIZON, sx + 40, sy + 40))
    c.paint(Ellipse(sx, HORIZON, 220, 3), (1.0, 0.9, 0.65), opacity=0.8, soft=3)


def _craft(c):
    # the player's craft heading home into the sunrise, leaning into its
    # climb, with its wake trailing back to the lower left
    x, y, s, lean = 262.0, 170.0, 1.4, -0.25
    tail_x, tail_y = x + 36 * s * lean, y + 36 * s
    for i in range(3):
        c.paint(Polygon([(tail_x - 150 + i * 10, tail_y + 95 - i * 8), (tail_x - 4, tail_y - 6),
                         (tail_x + 5, tail_y - 1), (tail_x - 138 + i * 10, tail_y + 104 - i * 8)]),
                ICE, opacity=0.25 - i * 0.06, soft=2)
    hull = Polygon([(px + (py - y) * lean, py) for px, py in craft_outline(x, y, 30 * s, s)])
    c.paint(Grow(hull, 1.8), NIGHT)
    c.paint(hull, lambda px, py: mix(MIST, INDIGO, clamp01((px - x + 12) / 40)))
    c.paint(Polygon([(px + (py - y) * lean, py) for px, py in
                     ((x - 2, y + 12 * s), (x + 2, y + 12 * s), (x + 2, y + 20 * s), (x - 2, y + 20 * s))]),
            SKY)
    for dx, colour in ((-5.5, AMBER), (5.5, ORANGE)):
        c.paint(Circle(tail_x + dx * s, tail_y + 1, 3.5), colour, soft=2)


def _caption(c):
    text = "THANK YOU FOR PLAYING"
    letter, pen, gap = 15.0, 2.4, 5.0
    x = (640 - text_width(text, letter, pen, gap)) / 2
    letters = Field(text_shape(text, x, 400.0, 24.0, letter, pen, 4.0, gap), 512, 512, 1.25)
    c.paint(Grow(letters, 5.0), NIGHT, opacity=0.5, soft=4)
    c.paint(Grow(letters, 2.5), NIGHT)
    c.paint(letters, lambda px, py: mix(WHITE, ICE, clamp01((py - 400) / 24)))


def make_closing():
    c = Canvas(512, 512, xscale=1.25)
    sea = Grid(_sea_puffs, 512, 512, 3, xscale=1.25)
    sun = Grid(_sun_glow, 512, 512, 4, xscale=1.25)
    c.shade(lambda x, y: _sky(x, y, sea, sun))
    _stars(c)
    _sun(c, sea)
    _craft(c)
    _caption(c)
    return c
