"""st1common.tga: the common atlas of the stages, 256 x 256 texels.

Regions, in texels (x0, y0)-(x1, y1):
  (0, 0)-(32, 32)      centre shot, nose up                    alpha
  (32, 8)-(48, 32)     side shot (mirrored for the right)      alpha
  (72, 0)-(88, 16)     aimed bullet, first flicker frame       alpha
  (72, 16)-(88, 32)    aimed bullet, second flicker frame      alpha
  (88, 0)-(104, 16)    spinning bullet: a half disc on the left half, the
                       right half is the corner of the lives icon  alpha
  (96, 0)-(143, 47)    lives icon, the craft                   alpha
  (64, 32)-(96, 64)    missile pick-up and stock icon          alpha
  (0, 33)-(64, 96)     missile head                            additive
  (128, 0)-(256, 128)  explosion flash                         additive
Additive regions are opaque colour on black. The lives icon's rectangle
reaches into the flash's quarter (x 128-143, y 0-47); both leave that
corner black.
"""
import math

from image_raster import (Canvas, Circle, Cut, Ellipse, Grow, Polygon, Stroke, Union, clamp01,
                          fbm, mix, path, smoothstep)
from image_style import (AMBER, CORAL, CRIMSON, EMBER, ICE, INDIGO, MAGENTA, MIST, NAVY, NIGHT, ORANGE,
                         SKY, STEEL, WHITE)

EXPLOSION_CENTRE = (192.0, 64.0)
EXPLOSION_RADIUS = 46.0   # the lives icon's corner is 51.9 texels from the centre
HEAD_CENTRE = (32.0, 64.5)


def _centre_shot(c):
    c.paint(Ellipse(16, 16, 7, 12.5), SKY, opacity=0.45, soft=4)
    c.paint(Stroke(path([(16, 6), (16, 25)]), 4.2), lambda x, y: mix(ICE, SKY, (y - 4) / 26))
    c.paint(Stroke(path([(16, 5), (16, 20)]), 2.0), WHITE)


def _side_shot(c):
    c.paint(Ellipse(40, 20, 4.5, 9), SKY, opacity=0.45, soft=3)
    c.paint(Stroke(path([(40.5, 12), (39.5, 28)]), 2.6), lambda x, y: mix(ICE, SKY, (y - 11) / 18))
    c.paint(Stroke(path([(40.5, 12), (40, 22)]), 1.2), WHITE)


def _aimed_bullet(c, top, ring, core_radius):
    cx, cy = 80.0, top + 8.0
    c.paint(Circle(cx, cy, 6.9), NIGHT)
    c.paint(Circle(cx, cy, 5.8), lambda x, y: mix(ring, CRIMSON, clamp01((y - cy + 6) / 12)))
    c.paint(Circle(cx, cy, core_radius), WHITE)


def _spinning_bullet(c):
    # half a disc on the left half of its square, its flat edge white-hot:
    # spun about the square's centre it whirls like a saw blade
    right_half = Polygon([(94.6, -1), (110, -1), (110, 17), (94.6, 17)])
    blade = Cut(Circle(95.0, 8, 5.1), right_half)
    c.paint(Grow(blade, 0.9), NIGHT)
    c.paint(blade, lambda x, y: mix(WHITE, mix(AMBER, ORANGE, clamp01((8 - abs(y - 8)) / 8)),
                                    clamp01((94.5 - x) / 3.5)))


def craft_outline(cx, top, span, scale=1.0):
    """The player's craft seen from above, nose up: a dart with swept wings."""
    s = scale
    return [(cx, top), (cx + 4 * s, top + 12 * s), (cx + 5 * s, top + 20 * s),
            (cx + span / 2, top + 30 * s), (cx + span / 2, top + 34 * s),
            (cx + 6 * s, top + 32 * s), (cx + 7 * s, top + 38 * s), (cx, top + 35 * s),
            (cx - 7 * s, top + 38 * s), (cx - 6 * s, top + 32 * s),
            (cx - span / 2, top + 34 * s), (cx - span / 2, top + 30 * s),
            (cx - 5 * s, top + 20 * s), (cx - 4 * s, top + 12 * s)]


def _lives_icon(c):
    # The flash's quarter of the atlas starts at x = 128, inside this icon's
    # rectangle: the craft keeps left of it, so the flash never shows a wing.
    # It stands 6.5 texels left of the sprite's turning point (120, 24),
    # which makes the icons dip a little as they tilt.
    cx, top, s = 113.0, 5.0, 0.95
    hull = Polygon(craft_outline(cx, top, 25.5, s))
    c.paint(Grow(hull, 1.6), NIGHT)
    c.paint(hull, lambda x, y: mix(MIST, mix(STEEL, INDIGO, 0.4), smoothstep(cx - 7, cx + 10, x)))
    c.paint(Polygon([(cx, top + 3), (cx + 0.6, top + 28 * s), (cx - 0.6, top + 28 * s)]), WHITE, opacity=0.5)
    for side, colour in ((-1, CORAL), (1, CRIMSON)):
        c.paint(Polygon([(cx + side * 11, top + 28.5 * s), (cx + side * 6.5, top + 25 * s),
                         (cx + side * 6.5, top + 27.5 * s), (cx + side * 11, top + 31 * s)]), colour)
    c.paint(Ellipse(cx, top + 16 * s, 2.2, 5.2), lambda x, y: mix(ICE, SKY, clamp01((y - top - 11) / 10)))
    c.paint(Circle(cx - 3.8, top + 36.5 * s, 1.9), AMBER)
    c.paint(Circle(cx + 3.8, top + 36.5 * s, 1.9), ORANGE)


def _missile_item(c):
    cx, cy = 80.0, 48.0
    c.paint(Circle(cx, cy, 14.6), NIGHT)
    c.paint(Circle(cx, cy, 13.0), lambda x, y: mix(AMBER, ORANGE, clamp01((y - cy + 13) / 26)))
    c.paint(Circle(cx, cy, 10.0), NIGHT)
    c.paint(Circle(cx, cy, 8.8), lambda x, y: mix(INDIGO, NAVY, clamp01((y - cy + 9) / 18)))
    # a missile across the badge, nose to the upper right
    def placed(points):
        k = math.sqrt(0.5)  # a turn of 45 degrees clockwise from pointing up
        return Polygon([(cx + (x - y) * k, cy + (x + y) * k) for x, y in points])

    body = placed([(0, -9.5), (2.2, -5.5), (2.2, 6.5), (-2.2, 6.5), (-2.2, -5.5)])
    fins = placed([(2.0, 1.5), (5.6, 6.5), (5.6, 8), (-5.6, 8), (-5.6, 6.5), (-2.0, 1.5)])
    nose = placed([(0, -9.5), (2.2, -5.5), (-2.2, -5.5)])
    flame = placed([(-1.4, 8), (1.4, 8), (0, 11.5)])
    c.paint(Grow(Union([body, fins]), 1.1), NIGHT)
    c.paint(flame, AMBER)
    c.paint(fins, CORAL)
    c.paint(body, lambda x, y: mix(WHITE, MIST, clamp01((x - y - cx + cy + 3) / 6)))
    c.paint(nose, CORAL)


def _explosion(c):
    """The flash is drawn on a square that grows a world unit per side each
    frame, soon wider than the screen: so the picture is a small white-hot
    core, embers that fly outward as the square grows, and one faint
    shock ring; everything else is black."""
    ex, ey = EXPLOSION_CENTRE
    embers = [(ex + r * math.cos(a), ey + r * math.sin(a), size)
              for a, r, size in ((0.3, 17, 1.6), (1.1, 24, 1.2), (1.9, 14, 1.8), (2.6, 28, 1.1),
                                 (3.3, 19, 1.5), (4.0, 26, 1.2), (4.6, 15, 1.7), (5.4, 22, 1.3),
                                 (5.9, 30, 1.0), (2.2, 33, 0.9))]

    def flash(x, y):
        dx, dy = x - ex, y - ey
        r = math.hypot(dx, dy)
        if r >= EXPLOSION_RADIUS:
            return None
        a = math.atan2(dy, dx)
        lobes = 1.0 + 0.25 * math.cos(a * 5 + 0.8) * fbm(x / 6.0, y / 6.0, 32, 2, seed=5)
        heat = math.exp(-(r / (3.4 * lobes)) ** 2) + 0.3 * math.exp(-(r / (7.0 * lobes)) ** 2)
        ring = 0.12 * math.exp(-((r - 36.0) / 2.0) ** 2) * (0.7 + 0.3 * math.cos(a * 7))
        for px, py, size in embers:
            heat += 0.75 * math.exp(-((x - px) ** 2 + (y - py) ** 2) / (0.7 * size * size))
        v = min(1.0, heat) + ring
        v *= 1.0 - smoothstep(EXPLOSION_RADIUS - 8.0, EXPLOSION_RADIUS, r)
        if v <= 0.004:
            return None
        col = _fire(min(v, 1.0))
        return (col[0], col[1], col[2], 1.0)

    r = EXPLOSION_RADIUS
    c.shade(flash, (ex - r, ey - r, ex + r, ey + r), "add")


def _fire(v):
    """Heat 0..1 to colour: black, ember, orange, amber, white."""
    stops = [(0.0, (0, 0, 0)), (0.2, EMBER), (0.42, ORANGE), (0.68, AMBER), (0.88, (1.0, 0.95, 0.8)),
             (1.0, WHITE)]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if v <= t1:
            return mix(c0, c1, (v - t0) / (t1 - t0))
    return WHITE


def _missile_head(c):
    hx, hy = HEAD_CENTRE

    def head(x, y):
        dx, dy = x - hx, y - hy
        r = math.hypot(dx, dy)
        if r >= 30.0:
            return None
        fade = 1.0 - smoothstep(18.0, 30.0, r)
        core = math.exp(-(r / 5.0) ** 2)
        halo = math.exp(-(r / 12.0) ** 2) * 0.55
        streak = (math.exp(-(dy / 1.4) ** 2) * math.exp(-(abs(dx) / 20.0)) +
                  math.exp(-(dx / 1.4) ** 2) * math.exp(-(abs(dy) / 20.0))) * 0.5
        v = clamp01((core + halo + streak) * fade)
        if v <= 0.0:
            return None
        col = _fire(v)
        return (col[0], col[1], col[2], 1.0)

    c.shade(head, (hx - 30, hy - 30, hx + 30, hy + 30), "add")


def _additive(c, painter):
    """Paint an additive region on its own, then lay it in as opaque colour."""
    layer = Canvas(c.w, c.h)
    painter(layer)
    for i in range(c.w * c.h):
        if layer.r[i] > 0.0 or layer.g[i] > 0.0 or layer.b[i] > 0.0:
            c.r[i], c.g[i], c.b[i] = min(layer.r[i], 1.0), min(layer.g[i], 1.0), min(layer.b[i], 1.0)
            c.a[i] = 1.0


def make_atlas():
    c = Canvas(256, 256)
    _centre_shot(c)
    _side_shot(c)
    _aimed_bullet(c, 0, CORAL, 2.6)
    _aimed_bullet(c, 16, MAGENTA, 3.6)
    _spinning_bullet(c)
    _lives_icon(c)
    _missile_item(c)
    _additive(c, _missile_head)
    _additive(c, _explosion)
    return c
