"""A small anti-aliased rasteriser built on signed distances.

Shapes report the signed distance (negative inside) from a point to their
edge; the canvas turns that distance into coverage, one pixel wide, and
composites a colour with it. Pixels are stored premultiplied, so a picture
painted over black is also its own additive image.
"""
import math


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def mix(c0, c1, t):
    """Blend two colours (r, g, b)."""
    return (c0[0] + (c1[0] - c0[0]) * t, c0[1] + (c1[1] - c0[1]) * t, c0[2] + (c1[2] - c0[2]) * t)


def hexcolour(text):
    """'#rrggbb' -> (r, g, b) floats 0..1."""
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def smoothstep(e0, e1, v):
    t = clamp01((v - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


# ---------------------------------------------------------------- shapes

class Shape:
    """Base: bbox = (x0, y0, x1, y1); dist(x, y) signed distance."""
    bbox = (0.0, 0.0, 0.0, 0.0)

    def dist(self, x, y):
        raise NotImplementedError


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def dist(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    """Axis-aligned ellipse, optionally turned by angle (radians)."""

    def __init__(self, cx, cy, rx, ry, angle=0.0):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.c, self.s = math.cos(angle), math.sin(angle)
        r = max(rx, ry)
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def dist(self, x, y):
        dx, dy = x - self.cx, y - self.cy
        u = (dx * self.c + dy * self.s) / self.rx
        v = (-dx * self.s + dy * self.c) / self.ry
        k = math.hypot(u, v)
        if k == 0.0:
            return -min(self.rx, self.ry)
        # first-order distance: the field value over its gradient length
        gu, gv = u / (k * self.rx), v / (k * self.ry)
        return (k - 1.0) / max(math.hypot(gu, gv), 1e-9)


def _segment_dist(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0.0 else ((px - ax) * dx + (py - ay) * dy) / ll
    t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


class Polygon(Shape):
    def __init__(self, points):
        self.points = [tuple(p) for p in points]
        xs = [p[0] for p in self.points]
        ys = [p[1] for p in self.points]
        self.bbox = (min(xs), min(ys), max(xs), max(ys))
        self.edges = list(zip(self.points, self.points[1:] + self.points[:1]))

    def dist(self, x, y):
        d = 1e9
        inside = False
        for (ax, ay), (bx, by) in self.edges:
            e = _segment_dist(x, y, ax, ay, bx, by)
            if e < d:
                d = e
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -d if inside else d


class Seg:
    """A straight piece of a stroke's centre line."""

    def __init__(self, a, b):
        self.a, self.b = a, b

    def dist(self, x, y):
        return _segment_dist(x, y, self.a[0], self.a[1], self.b[0], self.b[1])

    def points(self):
        return [self.a, self.b]


class Arc:
    """A circular piece of a stroke's centre line, shorter than a half turn,
    from point a to point b around centre c."""

    def __init__(self, c, a, b):
        self.c, self.a, self.b = c, a, b
        self.r = math.hypot(a[0] - c[0], a[1] - c[1])
        self.ua = (a[0] - c[0], a[1] - c[1])
        self.ub = (b[0] - c[0], b[1] - c[1])
        self.turn = self.ua[0] * self.ub[1] - self.ua[1] * self.ub[0]

    def dist(self, x, y):
        px, py = x - self.c[0], y - self.c[1]
        ca = self.ua[0] * py - self.ua[1] * px
        cb = px * self.ub[1] - py * self.ub[0]
        if (ca * self.turn >= 0.0) and (cb * self.turn >= 0.0) and \
                px * (self.ua[0] + self.ub[0]) + py * (self.ua[1] + self.ub[1]) >= 0.0:
            return abs(math.hypot(px, py) - self.r)
        return min(math.hypot(x - self.a[0], y - self.a[1]), math.hypot(x - self.b[0], y - self.b[1]))

    def points(self):
        c, r = self.c, self.r
        return [(c[0] - r, c[1] - r), (c[0] + r, c[1] + r)]


def path(points, closed=False, radius=0.0):
    """Centre-line pieces through the points, corners rounded with the given
    radius (a point may carry its own radius as a third value)."""
    pts = [tuple(p) for p in points]
    n = len(pts)
    corners = []
    for i in range(n):
        p = pts[i]
        r = p[2] if len(p) > 2 else radius
        at_end = not closed and (i == 0 or i == n - 1)
        corners.append(_fillet(pts[i - 1], p, pts[(i + 1) % n], r) if r > 0 and not at_end else None)
    pieces = []
    ends = []
    for i in range(n):
        c = corners[i]
        ends.append((c[1], c[2]) if c else (pts[i][:2], pts[i][:2]))
        if c:
            pieces.append(Arc(c[0], c[1], c[2]))
    last = n if closed else n - 1
    for i in range(last):
        a = ends[i][1]
        b = ends[(i + 1) % n][0]
        if a != b:
            pieces.append(Seg(a, b))
    return pieces


def _fillet(prev, p, nxt, r):
    ux, uy = prev[0] - p[0], prev[1] - p[1]
    vx, vy = nxt[0] - p[0], nxt[1] - p[1]
    lu, lv = math.hypot(ux, uy), math.hypot(vx, vy)
    ux, uy, vx, vy = ux / lu, uy / lu, vx / lv, vy / lv
    cosang = clamp01((ux * vx + uy * vy + 1.0) / 2.0) * 2.0 - 1.0
    half = math.acos(cosang) / 2.0
    if half < 1e-3 or half > math.pi / 2 - 1e-3:
        return None
    t = min(r / math.tan(half), lu / 2.0, lv / 2.0)
    rr = t * math.tan(half)
    bx, by = ux + vx, uy + vy
    lb = math.hypot(bx, by)
    h = rr / math.sin(half)
    centre = (p[0] + bx / lb * h, p[1] + by / lb * h)
    return centre, (p[0] + ux * t, p[1] + uy * t), (p[0] + vx * t, p[1] + vy * t)


class Stroke(Shape):
    """Centre-line pieces drawn with a round pen of the given radius."""

    def __init__(self, pieces, radius):
        self.pieces, self.radius = pieces, radius
        pts = [q for piece in pieces for q in piece.points()]
        self.bbox = (min(q[0] for q in pts) - radius, min(q[1] for q in pts) - radius,
                     max(q[0] for q in pts) + radius, max(q[1] for q in pts) + radius)

    def dist(self, x, y):
        best = 1e9
        for p in self.pieces:
            d = p.dist(x, y)
            if d < best:
                best = d
        return best - self.radius


class Grow(Shape):
    """The shape made larger (or smaller, for a negative amount)."""

    def __init__(self, shape, amount):
        self.shape, self.amount = shape, amount
        x0, y0, x1, y1 = shape.bbox
        a = max(amount, 0.0)
        self.bbox = (x0 - a, y0 - a, x1 + a, y1 + a)

    def dist(self, x, y):
        return self.shape.dist(x, y) - self.amount


class Union(Shape):
    def __init__(self, shapes):
        self.shapes = list(shapes)
        self.bbox = (min(s.bbox[0] for s in self.shapes), min(s.bbox[1] for s in self.shapes),
                     max(s.bbox[2] for s in self.shapes), max(s.bbox[3] for s in self.shapes))

    def dist(self, x, y):
        # a shape is never nearer than its box: try the nearest boxes first
        # and stop at the first box, not around the point, that is farther
        # than the best distance so far
        gaps = []
        for n, s in enumerate(self.shapes):
            x0, y0, x1, y1 = s.bbox
            gx = x0 - x if x < x0 else x - x1 if x > x1 else 0.0
            gy = y0 - y if y < y0 else y - y1 if y > y1 else 0.0
            gaps.append((gx if gx > gy else gy, n, s))
        gaps.sort()
        best = 1e9
        for gap, _, s in gaps:
            if gap > 0.0 and gap >= best:
                break
            d = s.dist(x, y)
            if d < best:
                best = d
        return best


class Cut(Shape):
    """Shape minus a second shape."""

    def __init__(self, shape, hole):
        self.shape, self.hole = shape, hole
        self.bbox = shape.bbox

    def dist(self, x, y):
        return max(self.shape.dist(x, y), -self.hole.dist(x, y))


class Affine(Shape):
    """The shape mapped by x' = a x + b y + c, y' = d x + e y + f."""

    def __init__(self, shape, a, b, c, d, e, f):
        self.shape = shape
        det = a * e - b * d
        self.inv = (e / det, -b / det, d / det, a / det, c, f)
        self.scale = math.sqrt(abs(det))
        x0, y0, x1, y1 = shape.bbox
        corners = [(a * x + b * y + c, d * x + e * y + f) for x in (x0, x1) for y in (y0, y1)]
        self.bbox = (min(p[0] for p in corners), min(p[1] for p in corners),
                     max(p[0] for p in corners), max(p[1] for p in corners))

    def dist(self, x, y):
        ia, ib, id_, ie, c, f = self.inv
        x, y = x - c, y - f
        return self.shape.dist(ia * x + ib * y, -id_ * x + ie * y) * self.scale


class Field(Shape):
    """A shape's distances sampled once at the pixel centres of a w x h
    block of pixels from pixel (x0, y0), so that costly shapes can be
    painted many times over. Only pixels within reach of a part's box are
    computed; the rest read as reach."""

    def __init__(self, shape, w, h, xscale=1.0, reach=16.0, x0=0, y0=0):
        self.w, self.h, self.xscale, self.x0, self.y0 = w, h, xscale, x0, y0
        self.bbox = shape.bbox
        d = [reach] * (w * h)
        for part in shape.shapes if isinstance(shape, Union) else [shape]:
            bx0, by0, bx1, by1 = part.bbox
            cx0 = max(0, int(math.floor((bx0 - reach) / xscale)) - x0)
            cx1 = min(w, int(math.ceil((bx1 + reach) / xscale)) + 1 - x0)
            cy0 = max(0, int(math.floor(by0 - reach)) - y0)
            cy1 = min(h, int(math.ceil(by1 + reach)) + 1 - y0)
            for py in range(cy0, cy1):
                y = py + y0 + 0.5
                row = py * w
                for px in range(cx0, cx1):
                    v = part.dist((px + x0 + 0.5) * xscale, y)
                    if v < d[row + px]:
                        d[row + px] = v
        self.d = d
        self.reach = reach

    def dist(self, x, y):
        fx, fy = x / self.xscale - 0.5 - self.x0, y - 0.5 - self.y0
        ix, iy = math.floor(fx), math.floor(fy)
        if ix < 0 or iy < 0 or ix >= self.w - 1 or iy >= self.h - 1:
            return self.reach
        tx, ty = fx - ix, fy - iy
        i = iy * self.w + ix
        d = self.d
        top = d[i] + (d[i + 1] - d[i]) * tx
        bottom = d[i + self.w] + (d[i + self.w + 1] - d[i + self.w]) * tx
        return top + (bottom - top) * ty


class Grid:
    """A smooth function of (x, y) sampled every step pixels over a w x h
    canvas and read back bilinearly: for slow, soft textures."""

    def __init__(self, func, w, h, step, xscale=1.0):
        self.step, self.cols = step, w // step + 2
        self.v = [func(i * step * xscale, j * step) for j in range(h // step + 2) for i in range(self.cols)]
        self.xscale = xscale

    def __call__(self, x, y):
        fx, fy = x / self.xscale / self.step, y / self.step
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        i = iy * self.cols + ix
        v = self.v
        top = v[i] + (v[i + 1] - v[i]) * tx
        bottom = v[i + self.cols] + (v[i + self.cols + 1] - v[i + self.cols]) * tx
        return top + (bottom - top) * ty


# ---------------------------------------------------------------- noise

def hash01(ix, iy, seed=0):
    """Integer lattice hash to [0, 1)."""
    h = (ix * 374761393 + iy * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFFFF) / 16777216.0


_LATTICES = {}


def _lattice(period, seed):
    key = (period, seed)
    if key not in _LATTICES:
        _LATTICES[key] = [hash01(i % period, i // period, seed) for i in range(period * period)]
    return _LATTICES[key]


def value_noise(x, y, period, seed=0):
    """Smooth noise on a lattice that repeats every period cells."""
    lattice = _lattice(period, seed)
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    x0, y0 = ix % period, (iy % period) * period
    x1, y1 = (ix + 1) % period, ((iy + 1) % period) * period
    a = lattice[y0 + x0]
    b = lattice[y0 + x1]
    c = lattice[y1 + x0]
    d = lattice[y1 + x1]
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy


def fbm(x, y, period, octaves=4, seed=0):
    """Layered noise, 0..1, repeating every period cells of the first layer."""
    total, amp, norm = 0.0, 1.0, 0.0
    for o in range(octaves):
        total += amp * value_noise(x, y, period, seed + o * 17)
        norm += amp
        amp *= 0.5
        x, y, period = x * 2, y * 2, period * 2
    return total / norm


# ---------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA floats. xscale maps pixels to design units across,
    for pictures that are shown stretched."""

    def __init__(self, width, height, xscale=1.0):
        self.w, self.h, self.xscale = width, height, xscale
        n = width * height
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def _span(self, bbox, margin):
        x0, y0, x1, y1 = bbox
        xs = self.xscale
        px0 = max(0, int(math.floor((x0 - margin) / xs)))
        px1 = min(self.w, int(math.ceil((x1 + margin) / xs)) + 1)
        py0 = max(0, int(math.floor(y0 - margin)))
        py1 = min(self.h, int(math.ceil(y1 + margin)) + 1)
        return px0, px1, py0, py1

    def _put(self, i, col, k, mode):
        if mode == "over":
            q = 1.0 - k
            self.r[i] = col[0] * k + self.r[i] * q
            self.g[i] = col[1] * k + self.g[i] * q
            self.b[i] = col[2] * k + self.b[i] * q
            self.a[i] = k + self.a[i] * q
        elif mode == "add":
            self.r[i] += col[0] * k
            self.g[i] += col[1] * k
            self.b[i] += col[2] * k
            self.a[i] = min(1.0, self.a[i] + k)
        elif mode == "mul":  # darken the painting underneath, alpha kept
            q = 1.0 - k
            self.r[i] *= q + col[0] * k
            self.g[i] *= q + col[1] * k
            self.b[i] *= q + col[2] * k
        elif mode == "erase":
            q = 1.0 - k
            self.r[i] *= q
            self.g[i] *= q
            self.b[i] *= q
            self.a[i] *= q

    def paint(self, shape, colour, mode="over", opacity=1.0, soft=1.0):
        """Fill the shape; colour is (r, g, b) or a function of (x, y);
        soft widens the edge ramp (in pixels) for blurred shapes."""
        # horizontal stretch: distances are in design units, pixels are wider
        scale = 1.0 / (soft * (1.0 + self.xscale) * 0.5)
        px0, px1, py0, py1 = self._span(shape.bbox, soft + 1)
        shader = colour if callable(colour) else None
        for py in range(py0, py1):
            y = py + 0.5
            row = py * self.w
            for px in range(px0, px1):
                x = (px + 0.5) * self.xscale
                k = 0.5 - shape.dist(x, y) * scale
                if k <= 0.0:
                    continue
                if k > 1.0:
                    k = 1.0
                self._put(row + px, shader(x, y) if shader else colour, k * opacity, mode)

    def shade(self, func, bbox=None, mode="over"):
        """func(x, y) -> (r, g, b, k) or None, over the bbox or the canvas."""
        if bbox is None:
            bbox = (0, 0, self.w * self.xscale, self.h)
        px0, px1, py0, py1 = self._span(bbox, 0)
        for py in range(py0, py1):
            y = py + 0.5
            row = py * self.w
            for px in range(px0, px1):
                x = (px + 0.5) * self.xscale
                v = func(x, y)
                if v is None or v[3] <= 0.0:
                    continue
                if v[3] >= 1.0 and mode == "over":  # opaque: a plain store
                    i = row + px
                    self.r[i], self.g[i], self.b[i], self.a[i] = v[0], v[1], v[2], 1.0
                else:
                    self._put(row + px, v, min(v[3], 1.0), mode)

    # -------- output

    def rgb_rows(self):
        """Opaque rows: the picture over black."""
        r, g, b = _bytes(self.r), _bytes(self.g), _bytes(self.b)
        return [list(zip(r[y * self.w:(y + 1) * self.w], g[y * self.w:(y + 1) * self.w],
                         b[y * self.w:(y + 1) * self.w])) for y in range(self.h)]

    def rgba_rows(self):
        """Straight-alpha rows; fully transparent pixels are black."""
        alpha = _bytes(self.a)
        rows = []
        for y in range(self.h):
            row = []
            for i in range(y * self.w, (y + 1) * self.w):
                a = alpha[i]
                if a == 0:
                    row.append((0, 0, 0, 0))
                else:
                    k = 255.0 / a
                    row.append((_byte(self.r[i] * k), _byte(self.g[i] * k), _byte(self.b[i] * k), a))
            rows.append(row)
        return rows


def _byte(v):
    v = int(v * 255.0 + 0.5)
    return 0 if v < 0 else 255 if v > 255 else v


def _bytes(values):
    return [0 if v <= 0.0 else 255 if v >= 1.0 else int(v * 255.0 + 0.5) for v in values]
