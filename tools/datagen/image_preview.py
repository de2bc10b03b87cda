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
                r, g, b, a = tex[ty][tx]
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

    def text(self, font, x, y, chars, step, size=32):
        for i, ch in enumerate(chars):
            if ch == " ":
                continue
            n = ord(ch) - ord("0")
            u, v = (n % 8) * 32, (n // 8) * 32
            self.quad(font, (u, v, u + 32, v + 32), (x + i * step, y, x + i * step + size, y + size))

    def rows(self):
        return [[(int(p[0]), int(p[1]), int(p[2]), 255) for p in row] for row in self.px]


def _rows_of(images, name):
    canvas, kind = images[name]
    if kind == "tga":
        return canvas.rgba_rows()
    return [[p + (255,) for p in row] for row in canvas.rgb_rows()]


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


def screens(images):
    return [hud_screen(images).rows()]
