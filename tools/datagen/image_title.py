"""The pictures of the opening and the title: the emblem, the logo, the
lamp's beam and glow, and the loading caption."""
import math

from image_glyphs import glyph_shape, glyph_width
from image_raster import (Affine, Canvas, Circle, Cut, Field, Grow, Polygon, Union, clamp01, mix,
                          smoothstep)
from image_style import AMBER, ICE, INDIGO, MIST, NAVY, NIGHT, ORANGE, SKY, STEEL, WHITE

LOGO_TEXT = "ZEPHYRDASH"


def text_shape(text, x, top, height, letter_width, pen, corner, gap, slant=0.0):
    """The letters of text side by side, leaning right by slant (x per y)."""
    shapes = []
    for ch in text:
        w = glyph_width(ch, letter_width, letter_width * 0.8)
        if ch != " ":
            shapes.append(glyph_shape(ch, x, top, w, height, pen, corner, snap=False))
        x += w + 2 * pen + gap
    if slant:
        base = top + height
        shapes = [Affine(s, 1.0, -slant, slant * base, 0.0, 1.0, 0.0) for s in shapes]
    return Union(shapes)


def text_width(text, letter_width, pen, gap):
    return sum(glyph_width(ch, letter_width, letter_width * 0.8) + 2 * pen + gap for ch in text) - gap


# ---------------------------------------------------------------- logo

def make_logo():
    """lanternfox.tga: ZEPHYRDASH in leaning chrome letters over a speed
    streak, 512 x 128 with alpha."""
    c = Canvas(512, 128)
    top, height, width, pen, gap, slant = 20.0, 60.0, 28.0, 7.0, 4.5, 0.2
    span = text_width(LOGO_TEXT, width, pen, gap)
    x0 = (512 - span - slant * height) / 2 + pen
    letters = Field(text_shape(LOGO_TEXT, x0, top, height, width, pen, 12.0, gap, slant), 512, 128)
    base = top + height

    # speed streak under the word: amber blade thinning to the left
    streak = Polygon([(14, base + 20), (470, base + 13), (500, base + 18), (470, base + 23)])
    thin = Polygon([(40, base + 29), (430, base + 25), (452, base + 28), (430, base + 31)])
    c.paint(Affine(Grow(letters, 7.0), 1, 0, 4, 0, 1, 5), NIGHT, opacity=0.55, soft=5)
    c.paint(Grow(streak, 2.0), NIGHT, opacity=0.8)
    c.paint(streak, lambda x, y: mix(ORANGE, AMBER, clamp01(x / 480)))
    c.paint(Polygon([(60, base + 18.5), (470, base + 16), (490, base + 18), (470, base + 19.5)]),
            (1.0, 0.95, 0.8), opacity=0.8)
    c.paint(thin, SKY, opacity=0.9)

    c.paint(Grow(letters, 4.0), NIGHT)
    c.paint(Grow(letters, 1.5), INDIGO)

    def chrome(x, y):
        t = (y - (top - pen)) / (height + 2 * pen)
        if t < 0.5:
            return mix(WHITE, ICE, t / 0.5)
        if t < 0.56:
            return mix(INDIGO, SKY, (t - 0.5) / 0.06)
        if t < 0.85:
            return mix(SKY, mix(SKY, INDIGO, 0.5), (t - 0.56) / 0.29)
        return mix(mix(SKY, INDIGO, 0.5), ICE, (t - 0.85) / 0.15)

    c.paint(letters, chrome)
    # a glint along the upper edge of every stroke
    c.paint(Cut(letters, Affine(letters, 1, 0, 0.6, 0, 1, 1.6)), WHITE, opacity=0.8)
    return c


# ---------------------------------------------------------------- lamp

def make_beam():
    """light.bmp: one beam, narrow end at the top, fading down and to the
    sides; drawn additively ten times over, so it is kept dim."""
    c = Canvas(64, 256)
    warm_top, warm_far = (1.0, 0.93, 0.76), AMBER

    def beam(x, y):
        u, v = x / 64.0, y / 256.0
        across = math.exp(-((u - 0.5) / 0.2) ** 2) * (1.0 - smoothstep(0.38, 0.5, abs(u - 0.5)))
        along = (1.0 - v) ** 1.5 * (1.0 - smoothstep(0.85, 1.0, v))
        k = 0.42 * across * along
        col = mix(warm_top, warm_far, v)
        return (col[0], col[1], col[2], k)

    c.shade(beam, mode="add")
    return c


def make_glow():
    """light2.bmp: the lamp's glow, a warm halo with faint rays, black well
    before the square's edge so the turning squares never show."""
    c = Canvas(256, 256)

    def glow(x, y):
        dx, dy = x - 128.0, y - 128.0
        r = math.hypot(dx, dy) / 124.0
        if r >= 1.0:
            return None
        a = math.atan2(dy, dx)
        rays = 0.75 + 0.25 * math.cos(a * 7) * math.cos(a * 3 + 0.7)
        k = (0.75 * math.exp(-(r / 0.16) ** 2) + 0.35 * (1.0 - r) ** 2.2 * rays)
        col = mix((1.0, 0.96, 0.86), AMBER, clamp01(r * 1.8))
        return (col[0], col[1], col[2], k)

    c.shade(glow, mode="add")
    return c


# ---------------------------------------------------------------- emblem

EMBLEM_CENTRE = (100.0, 64.0)


def make_emblem():
    """vizar.bmp: the opening emblem on black, 256 x 128, centred on the
    point (100, 64) it spins about: a ringed arrowhead with swept wings."""
    c = Canvas(256, 128)
    cx, cy = EMBLEM_CENTRE

    def metal(x, y):
        t = clamp01((y - cy + 56) / 112)
        return mix(mix(WHITE, MIST, t * 1.6) if t < 0.5 else mix(STEEL, MIST, (t - 0.5) * 2), ICE,
                   0.15)

    # soft halo behind everything
    c.paint(Circle(cx, cy, 42), NAVY, mode="add", opacity=0.9, soft=28)
    ring = Cut(Circle(cx, cy, 55), Circle(cx, cy, 48))
    ring = Cut(ring, Polygon([(cx - 70, cy - 9), (cx + 70, cy - 9), (cx + 70, cy + 9), (cx - 70, cy + 9)]))
    c.paint(ring, metal, mode="add")
    inner = Cut(Circle(cx, cy, 44), Circle(cx, cy, 42))
    c.paint(inner, SKY, mode="add", opacity=0.6)

    for side in (-1, 1):
        wing = Polygon([(cx + side * 18, cy - 4), (cx + side * 96, cy - 10),
                        (cx + side * 70, cy + 1), (cx + side * 22, cy + 7)])
        c.paint(wing, lambda x, y, side=side: mix(ICE, SKY, clamp01(abs(x - cx) / 96)), mode="add")
        fin = Polygon([(cx + side * 30, cy + 9), (cx + side * 62, cy + 6), (cx + side * 34, cy + 15)])
        c.paint(fin, SKY, mode="add", opacity=0.7)

    arrow = Polygon([(cx, cy - 40), (cx + 17, cy + 26), (cx, cy + 14), (cx - 17, cy + 26)])
    c.paint(Grow(arrow, 3.0), NIGHT, mode="erase")
    c.paint(arrow, lambda x, y: mix(WHITE, AMBER, clamp01((y - cy + 40) / 40)), mode="add")
    c.paint(Polygon([(cx, cy - 30), (cx + 2, cy + 12), (cx - 2, cy + 12)]), ORANGE, mode="mul",
            opacity=0.5)
    # the spark on the ring
    sx, sy = cx + 36, cy - 40
    for dx, dy, length in ((1, 0, 16), (0, 1, 16), (0.7, 0.7, 7), (0.7, -0.7, 7)):
        c.paint(Polygon([(sx - dx * length, sy - dy * length), (sx - dy * 1.3, sy + dx * 1.3),
                         (sx + dx * length, sy + dy * length), (sx + dy * 1.3, sy - dx * 1.3)]),
                WHITE, mode="add")
    c.paint(Circle(sx, sy, 3.5), WHITE, mode="add", soft=3)
    _clip(c)
    return c


def _clip(c):
    for chan in (c.r, c.g, c.b, c.a):
        for i, v in enumerate(chan):
            if v > 1.0:
                chan[i] = 1.0


# ---------------------------------------------------------------- loading

def make_loading():
    """loading.bmp: NOW LOADING in the game's lettering, 256 x 32 on black,
    shown at (340, 420)."""
    c = Canvas(256, 32)
    text = "NOW LOADING"
    letters = text_shape(text, 7.0, 8.0, 15.0, 9.0, 1.6, 2.5, 3.0, slant=0.12)
    c.paint(letters, lambda x, y: mix(WHITE, ICE, clamp01((y - 8) / 15)))
    x = 7.0 + text_width(text, 9.0, 1.6, 3.0) + 8
    for i in range(3):
        c.paint(Circle(x + i * 9, 23.5, 2.2), mix(AMBER, ORANGE, i / 2))
    underline = Polygon([(4, 28.5), (200, 27.5), (214, 28.5), (200, 29.5)])
    c.paint(underline, SKY, opacity=0.8)
    return c
