"""font.tga: 32 x 32 glyph cells, eight to a row, from "0" upwards.

White letters with a dark rim on a transparent ground. The strokes are four
texels wide on texel edges and the rim two texels, so the glyphs stay sharp
when drawn at 32 pixels and, point-sampled, at 16.
"""
from image_glyphs import glyph_shape, glyph_width
from image_raster import Canvas, Field, Grow, mix
from image_style import MIST, NIGHT, WHITE

CHARACTERS = "0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
CELL = 32
LETTER_WIDTH, DIGIT_WIDTH = 15, 12
TOP, HEIGHT = 5, 22
PEN, RIM, CORNER = 2.0, 2.0, 4.0


def cell_of(ch):
    i = ord(ch) - ord("0")
    return (i % 8) * CELL, (i // 8) * CELL


def glyph_in_cell(ch):
    x, y = cell_of(ch)
    w = glyph_width(ch, LETTER_WIDTH, DIGIT_WIDTH)
    return glyph_shape(ch, x + (CELL - w) / 2.0, y + TOP, w, HEIGHT, PEN, CORNER)


def make_font():
    canvas = Canvas(256, 256)
    for ch in CHARACTERS:
        cx, cy = cell_of(ch)
        shape = Field(glyph_in_cell(ch), CELL, CELL, reach=RIM + 2, x0=cx, y0=cy)
        top = cy + TOP

        def face(x, y, top=top):
            # white, cooling a little toward the baseline
            return mix(WHITE, MIST, max(0.0, min(1.0, (y - top) / HEIGHT)) * 0.6)

        canvas.paint(Grow(shape, RIM), NIGHT)
        canvas.paint(shape, face)
    return canvas
