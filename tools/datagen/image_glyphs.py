"""The game's lettering: square-shouldered strokes with rounded corners.

Each glyph is drawn in a unit box, x from 0 (left) to 1 (right) and y from
0 (top) to 1 (baseline), as centre lines for a round pen. A point may carry
a third value, its own corner radius (0 for a sharp corner). "fill" entries
are solid polygons (the pen also runs round their edge).
"""
import math

from image_raster import Grow, Polygon, Stroke, Union, path

MID = 0.47  # height of the middle bars

GLYPHS = {
    "0": [("closed", [(0, 0), (1, 0), (1, 1), (0, 1)])],
    "1": [("open", [(0.1, 0.2), (0.6, 0, 0), (0.6, 1)]), ("open", [(0.1, 1), (1, 1)])],
    "2": [("open", [(0, 0), (1, 0), (1, 0.42), (0, 1, 0), (1, 1)])],
    "3": [("open", [(0, 0), (1, 0), (1, 1), (0, 1)]), ("open", [(0.3, MID), (1, MID)])],
    "4": [("open", [(0.75, 1), (0.75, 0, 0), (0, 0.68, 0), (1, 0.68)])],
    "5": [("open", [(1, 0), (0, 0, 0), (0, 0.45, 0), (1, 0.45), (1, 1), (0, 1)])],
    "6": [("open", [(1, 0), (0, 0), (0, 1), (1, 1), (1, 0.45), (0, 0.45, 0)])],
    "7": [("open", [(0, 0), (1, 0, 0), (1, 0.12), (0.35, 1)])],
    "8": [("closed", [(0.08, 0), (0.92, 0), (0.92, MID), (0.08, MID)]),
          ("closed", [(0, MID, 0), (1, MID, 0), (1, 1), (0, 1)])],
    "9": [("open", [(0, 1), (1, 1), (1, 0), (0, 0), (0, 0.55), (1, 0.55, 0)])],
    ":": [("dot", (0.5, 0.25)), ("dot", (0.5, 0.85))],
    ";": [("dot", (0.5, 0.25)), ("open", [(0.6, 0.78), (0.35, 1)])],
    # the separator between words on the title: a small diamond
    "<": [("fill", [(0.5, 0.3), (0.8, 0.5), (0.5, 0.7), (0.2, 0.5)])],
    "=": [("open", [(0.05, 0.32), (0.95, 0.32)]), ("open", [(0.05, 0.68), (0.95, 0.68)])],
    ">": [("open", [(0.15, 0.15), (0.9, 0.5, 0), (0.15, 0.85)])],
    "?": [("open", [(0, 0.15), (0, 0), (1, 0), (1, 0.45), (0.5, 0.45), (0.5, 0.7)]),
          ("dot", (0.5, 1))],
    "@": [("open", [(0.65, 0.72), (0.4, 0.72), (0.4, 0.35), (0.65, 0.35), (0.65, 0.78),
                    (1, 0.78), (1, 0), (0, 0), (0, 1), (1, 1)])],
    "A": [("open", [(0, 1), (0, 0), (1, 0), (1, 1)]), ("open", [(0, 0.55), (1, 0.55)])],
    "B": [("open", [(0, MID, 0), (0.85, MID), (0.85, 0), (0, 0, 0), (0, 1, 0), (1, 1),
                    (1, MID), (0.6, MID)])],
    "C": [("open", [(1, 0), (0, 0), (0, 1), (1, 1)])],
    "D": [("closed", [(0, 0, 0), (1, 0, 0.45), (1, 1, 0.45), (0, 1, 0)])],
    "E": [("open", [(1, 0), (0, 0, 0), (0, 1, 0), (1, 1)]), ("open", [(0, MID), (0.8, MID)])],
    "F": [("open", [(1, 0), (0, 0, 0), (0, 1)]), ("open", [(0, MID), (0.8, MID)])],
    "G": [("open", [(1, 0), (0, 0), (0, 1), (1, 1), (1, 0.5, 0), (0.5, 0.5)])],
    "H": [("open", [(0, 0), (0, 1)]), ("open", [(1, 0), (1, 1)]), ("open", [(0, MID), (1, MID)])],
    "I": [("open", [(0.5, 0), (0.5, 1)]), ("open", [(0.15, 0), (0.85, 0)]),
          ("open", [(0.15, 1), (0.85, 1)])],
    "J": [("open", [(1, 0), (1, 1), (0, 1), (0, 0.65)])],
    "K": [("open", [(0, 0), (0, 1)]), ("open", [(1, 0), (0.05, 0.52, 0), (1, 1)])],
    "L": [("open", [(0, 0), (0, 1, 0), (1, 1)])],
    "M": [("open", [(0, 1), (0, 0, 0.1), (0.5, 0.5, 0), (1, 0, 0.1), (1, 1)])],
    "N": [("open", [(0, 1), (0, 0, 0.05), (1, 1, 0.05), (1, 0)])],
    "O": [("closed", [(0, 0), (1, 0), (1, 1), (0, 1)])],
    "P": [("open", [(0, 1), (0, 0, 0), (1, 0), (1, 0.53), (0, 0.53, 0)])],
    "Q": [("closed", [(0, 0), (1, 0), (1, 1), (0, 1)]), ("open", [(0.55, 0.7), (1, 1)])],
    "R": [("open", [(0, 1), (0, 0, 0), (1, 0), (1, 0.53), (0, 0.53, 0)]),
          ("open", [(0.5, 0.53), (1, 1)])],
    "S": [("open", [(1, 0), (0, 0), (0, MID), (1, MID), (1, 1), (0, 1)])],
    "T": [("open", [(0, 0), (1, 0)]), ("open", [(0.5, 0), (0.5, 1)])],
    "U": [("open", [(0, 0), (0, 1), (1, 1), (1, 0)])],
    "V": [("open", [(0, 0), (0.5, 1, 0.05), (1, 0)])],
    "W": [("open", [(0, 0), (0.22, 1, 0.05), (0.5, 0.4, 0.05), (0.78, 1, 0.05), (1, 0)])],
    "X": [("open", [(0, 0), (1, 1)]), ("open", [(1, 0), (0, 1)])],
    "Y": [("open", [(0, 0), (0.5, 0.5, 0), (1, 0)]), ("open", [(0.5, 0.5), (0.5, 1)])],
    "Z": [("open", [(0, 0), (1, 0, 0.05), (0, 1, 0.05), (1, 1)])],
    "[": [("open", [(0.75, 0), (0.3, 0, 0), (0.3, 1, 0), (0.75, 1)])],
    "\\": [("open", [(0.1, 0), (0.9, 1)])],
    "]": [("open", [(0.25, 0), (0.7, 0, 0), (0.7, 1, 0), (0.25, 1)])],
    "^": [("open", [(0.1, 0.4), (0.5, 0.05, 0.05), (0.9, 0.4)])],
    "_": [("open", [(0, 1), (1, 1)])],
}

# Glyphs drawn wider than the rest, as a share of the letter width.
WIDE = {"M": 1.2, "W": 1.25, "@": 1.1}


def glyph_width(ch, letter_width, digit_width):
    if ch.isdigit():
        return digit_width
    return letter_width * WIDE.get(ch, 1.0)


def glyph_shape(ch, x0, y0, w, h, pen, corner, snap=True):
    """The glyph as one shape: centre lines in the box (x0, y0)-(x0+w, y0+h)
    drawn with a pen of radius pen, corners rounded by corner (relative
    corner radii in the table are shares of the box width)."""

    def place(p):
        x, y = x0 + p[0] * w, y0 + p[1] * h
        if snap:  # centre lines on texel edges keep the strokes sharp
            x, y = math.floor(x + 0.5), math.floor(y + 0.5)
        if len(p) > 2:
            return (x, y, p[2] * w)
        return (x, y)

    shapes = []
    for kind, data in GLYPHS[ch]:
        if kind == "dot":
            x, y = place(data)
            shapes.append(Stroke(path([(x, y), (x, y + 0.001)]), pen * 1.25))
        elif kind == "fill":
            shapes.append(Grow(Polygon([place(p)[:2] for p in data]), pen * 0.5))
        else:
            shapes.append(Stroke(path([place(p) for p in data], kind == "closed", corner), pen))
    return Union(shapes)
