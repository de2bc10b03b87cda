"""Mock-ups of the game's screens for the review sheet: the pictures drawn
where and how the game draws them, point-sampled like the device does."""
import math


class Screen:
    def __init__(self, w=640, h=480, colour=(0, 0, 0)):
        self.w, self.h = w, h
        self.px = [[list(colour) for _ in range(w)] for _ in range(h)]

    def quad(self, tex, src, dst, mode="alpha"):
        """Axis-aligned textured rectangle; src (u0, v0, u1, v1) in texels,
        dst (x0, y0, x1, y1) in pixels."""
        u0, v0, u1, v1 = src
        x0, y0, x1, y1 = dst
        th, tw = len(tex), len(tex[0])
        for py in range(max(0, math.floor(y0)), min(self.h, math.ceil(y1))):
            fy = (py + 0.5 - y0) / (y1 - y0)
            if not 0 <= fy < 1:
                continue
            ty = int(math.floor(v0 + fy * (v1 - v0))) % th
            for px in range(max(0, math.floor(x0)), min(self.w, math.ceil(x1))):
                fx = (px + 0.5 - x0) / (x1 - x0)
                if not 0 <= fx < 1:
                    continue
                tx = int(math.floor(u0 + fx * (u1 - u0))) % tw
                self._blend(px, py, tex[ty][tx], mode)

    def fan(self, tex, corners, mode="alpha"):
        """A quad given as four (x, y, u, v) corners, u and v 0..1, drawn as
        a fan of two triangles with point sampling and wrapping."""
        self._triangle(tex, corners[0], corners[1], corners[2], mode, False)
        self._triangle(tex, corners[0], corners[2], corners[3], mode, True)

    def _triangle(self, tex, a, b, c, mode, shares_ab):
        """shares_ab: the edge a-b belongs to the triangle drawn before."""
        th, tw = len(tex), len(tex[0])
        area = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
        if area == 0:
            return
        x0 = max(0, math.floor(min(a[0], b[0], c[0])))
        x1 = min(self.w, math.ceil(max(a[0], b[0], c[0])))
        y0 = max(0, math.floor(min(a[1], b[1], c[1])))
        y1 = min(self.h, math.ceil(max(a[1], b[1], c[1])))
        for py in range(y0, y1):
            y = py + 0.5
            for px in range(x0, x1):
                x = px + 0.5
                wa = ((b[0] - x) * (c[1] - y) - (b[1] - y) * (c[0] - x)) / area
                wb = ((c[0] - x) * (a[1] - y) - (c[1] - y) * (a[0] - x)) / area
                wc = 1.0 - wa - wb
                if wa < 0 or wb < 0 or wc < 0 or (shares_ab and wc == 0):
                    continue
                u = wa * a[2] + wb * b[2] + wc * c[2]
                v = wa * a[3] + wb * b[3] + wc * c[3]
                self._blend(px, py, tex[int(math.floor(v * th)) % th][int(math.floor(u * tw)) % tw], mode)

    def _blend(self, px, py, texel, mode):
        r, g, b, a = texel
        p = self.px[py][px]
        if mode == "add":
            p[0] = min(255, p[0] + r)
            p[1] = min(255, p[1] + g)
            p[2] = min(255, p[2] + b)
        else:
            k = a / 255.0
            p[0] = r * k + p[0] * (1 - k)
            p[1] = g * k + p[1] * (1 - k)
            p[2] = b * k + p[2] * (1 - k)

    def sprite(self, tex, rect, x, y, scale=(1.0, 1.0), centre=(0.0, 0.0), angle=0.0, mode="alpha"):
        """The game's sprite: a texel rectangle placed, scaled and turned
        about a point of its own."""
        left, top, right, bottom = rect
        th, tw = len(tex), len(tex[0])
        w, h = right - left, bottom - top
        sx, sy = scale
        ox, oy = x + sx * centre[0], y + sy * centre[1]
        ca, sa = math.cos(angle), math.sin(angle)
        offsets = [(-sx * centre[0], -sy * centre[1]), (sx * (w - centre[0]), -sy * centre[1]),
                   (sx * (w - centre[0]), sy * (h - centre[1])), (-sx * centre[0], sy * (h - centre[1]))]
        uvs = [(left / tw, top / th), (right / tw, top / th), (right / tw, bottom / th),
               (left / tw, bottom / th)]
        corners = [(ox + dx * ca - dy * sa, oy + dx * sa + dy * ca, u, v)
                   for (dx, dy), (u, v) in zip(offsets, uvs)]
        self.fan(tex, corners, mode)

    def text(self, font, x, y, chars, step, size=32):
        for i, ch in enumerate(chars):
            if ch == " ":
                continue
            n = ord(ch) - ord("0")
            u, v = (n % 8) * 32, (n // 8) * 32
            self.quad(font, (u, v, u + 32, v + 32), (x + i * step, y, x + i * step + size, y + size))

    def rows(self):
        return [[(int(p[0]), int(p[1]), int(p[2]), 255) for p in row] for row in self.px]


def texels(canvas, kind):
    """RGBA rows of a picture as the game's loader gives them: bitmaps without
    an alpha channel opaque."""
    if kind in ("tga", "bmp32"):
        return canvas.rgba_rows()
    return [[p + (255,) for p in row] for row in canvas.rgb_rows()]


def _rows_of(images, name):
    return texels(*images[name])


def hud_screen(images):
    font = _rows_of(images, "font.tga")
    s = Screen(640, 480, (30, 44, 70))
    s.text(font, 30, 20, "SC:", 25)
    s.text(font, 100, 20, "00012345", 20)
    s.text(font, 390, 20, "HI:", 25)
    s.text(font, 460, 20, "00098760", 20)
    s.text(font, 250, 110, "STAGE1", 25)
    s.text(font, 200, 160, "GAME OVER", 25)
    s.text(font, 182, 220, "PUSH<START", 27)
    s.text(font, 20, 280, "0123456789:;<=>?@", 25)
    s.text(font, 20, 320, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 24)
    s.text(font, 20, 370, "PAUSE  FPS:60  0123456789", 16, 16)
    s.text(font, 20, 395, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 16, 16)
    return s


def title_screen(images, t=620):
    logo, beam, glow = (_rows_of(images, n) for n in ("lanternfox.tga", "light.bmp", "light2.bmp"))
    font = _rows_of(images, "font.tga")
    s = Screen()
    for sign in (-1, 1):
        a = sign * t * 0.001
        corners = []
        for k, (u, v) in enumerate(((0, 0), (1, 0), (1, 1), (0, 1))):
            b = a + k * 1.57075
            y = 256 * math.sin(b) + (200 if k == 1 else 256) * math.cos(b) - 20
            corners.append((50 + 256 * (math.cos(b) - math.sin(b)), y, u, v))
        s.fan(glow, corners, "add")
    for scale, speed, phase in ((1.0, 0.005, 0), (0.9, 0.0045, 600), (0.8, 0.005, 1600), (0.7, 0.006, 1200),
                                (0.5, 0.0065, 200), (0.95, -0.003, 1800), (0.8, -0.004, 400),
                                (0.7, -0.003, 1400), (0.6, -0.0035, 800), (0.4, -0.004, 1000)):
        th = t * speed + phase
        c, sn = math.cos(th), math.sin(th)
        q = scale
        s.fan(beam, [(50 - 10 * q * c, -10 * q * sn - 10, 0, 0), (50 + 10 * q * c, 10 * q * sn - 10, 1, 0),
                     (50 + 25 * q * c - 450 * q * sn, 450 * q * c + 25 * q * sn - 10, 1, 1),
                     (50 - 25 * q * c - 450 * q * sn, 450 * q * c - 25 * q * sn - 10, 0, 1)], "add")
    s.fan(logo, [(64, 170, 0, 0), (576, 170, 1, 0), (576, 298, 1, 1), (64, 298, 0, 1)])
    for i, ch in enumerate("PUSH<START"):
        s.text(font, 182 + 27 * i, 420, ch, 0)
    return s


def stage_screen(images):
    """The HUD and the atlas pictures over the land, roughly as in play."""
    ground, cloud, atlas = (_rows_of(images, n) for n in ("ground.bmp", "cloud.bmp", "st1common.tga"))
    font = _rows_of(images, "font.tga")
    s = Screen()
    s.quad(ground, (0, 0, 640, 480), (0, 0, 640, 480))
    s.sprite(cloud, (0, 0, 256, 256), 380, 40, (1.2, 0.8), mode="add")
    # shots: 0.6 x 0.8 world units are about 24 x 32 pixels here
    for i in range(3):
        s.quad(atlas, (0, 0, 32, 32), (308, 300 - 60 * i, 332, 332 - 60 * i))
        s.quad(atlas, (32, 8, 48, 32), (280 - 4 * i, 306 - 60 * i, 304 - 4 * i, 338 - 60 * i))
        s.quad(atlas, (48, 8, 32, 32), (336 + 4 * i, 306 - 60 * i, 360 + 4 * i, 338 - 60 * i))
    for i in range(4):
        s.quad(atlas, (72, 16 * (i % 2), 88, 16 * (i % 2) + 16), (150 + 40 * i, 120, 170 + 40 * i, 140))
        th = 0.5 * i
        spin = ((0.34375, 0), (0.40625, 0), (0.40625, 0.0625), (0.34375, 0.0625))
        s.fan(atlas, [(470 + 40 * i + 16 * math.cos(th + k * math.pi / 2),
                       160 + 16 * math.sin(th + k * math.pi / 2), u, v) for k, (u, v) in enumerate(spin)])
    s.fan(atlas, [(200 - 20, 300 - 20, 0, 0.1265625), (200 + 20, 300 - 20, 0.25, 0.1265625),
                  (200 + 20, 300 + 20, 0.25, 0.375), (200 - 20, 300 + 20, 0, 0.375)], "add")
    s.fan(atlas, [(420, 230, 0.5, 0), (540, 230, 1, 0), (540, 350, 1, 0.5), (420, 350, 0.5, 0.5)], "add")
    a = 0.6
    s.fan(atlas, [(120 + 36 * math.cos(a + k * 1.57075), 380 + 36 * math.sin(a + k * 1.57075), u, v)
                  for k, (u, v) in enumerate(((0.25, 0.125), (0.375, 0.125), (0.375, 0.25), (0.25, 0.25)))])
    for j in range(3):
        s.fan(atlas, [(10 + 32 * j, 430, 0.25, 0.125), (40 + 32 * j, 430, 0.375, 0.125),
                      (40 + 32 * j, 460, 0.375, 0.25), (10 + 32 * j, 460, 0.25, 0.25)])
    for i in range(3):
        tilt = -0.5233334 if i == 0 else 0
        s.sprite(atlas, (96, 0, 143, 47), 586 - 48 * i, 430, centre=(24, 24), angle=tilt)
    s.text(font, 30, 20, "SC:", 25)
    s.text(font, 100, 20, "00012345", 20)
    s.text(font, 390, 20, "HI:", 25)
    s.text(font, 460, 20, "00098760", 20)
    s.text(font, 250, 210, "STAGE1", 25)
    return s


def explosion_ages(images, ages=(2, 5, 9, 15, 22, 29), unit=19.0):
    """The flash at several ages on a half-size screen each, one world
    unit being about 19 of those pixels."""
    atlas = _rows_of(images, "st1common.tga")
    s = Screen(320 * 3, 240 * 2, (27, 37, 80))
    for k, age in enumerate(ages):
        cx, cy, h = 160 + 320 * (k % 3), 120 + 240 * (k // 3), age * unit
        s.fan(atlas, [(cx - h, cy - h, 0.5, 0), (cx + h, cy - h, 1, 0), (cx + h, cy + h, 1, 0.5),
                      (cx - h, cy + h, 0.5, 0.5)], "add")
    return s


def opening_screen(images):
    s = Screen()
    s.sprite(_rows_of(images, "vizar.bmp"), (0, 0, 256, 128), 192, 160, mode="add")
    s.sprite(_rows_of(images, "loading.bmp"), (0, 0, 256, 32), 340, 420)
    return s


def closing_screen(images):
    s = Screen()
    s.sprite(_rows_of(images, "stage3.bmp"), (0, 0, 512, 512), 0, 0, (1.25, 1.0))
    return s


def screens(images):
    """(name, RGBA rows) of every mock-up."""
    makers = (title_screen, stage_screen, explosion_ages, opening_screen, closing_screen, hud_screen)
    return [(f.__name__, f(images).rows()) for f in makers]
