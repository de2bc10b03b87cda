#!/usr/bin/env python3
"""Writes the desktop's icons of the game into dist/icons/, laid out as the
hicolor icon theme is installed: the mark painted at 48, 64, 128 and 256
pixels and as SVG, and the window's own 16- and 32-pixel icons.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import image_formats  # noqa: E402
from image_icons import PALETTE, make_icon16, make_icon32, mark_svg, paint_mark  # noqa: E402

# The desktop file's id, which names its icon too.
APP_ID = "io.github.zephyrdash.Zephyrdash"
PAINTED_SIZES = (48, 64, 128, 256)
TRANSPARENT_INDEX = 0


def _indexed_rgba(image):
    """A 16-colour icon's rows with its transparent colour see-through."""
    return [[(0, 0, 0, 0) if i == TRANSPARENT_INDEX else PALETTE[i] + (255,) for i in row] for row in image.rows]


def icons():
    """Relative path under the theme -> file bytes."""
    files = {}
    for size, image in ((16, make_icon16()), (32, make_icon32())):
        files[f"{size}x{size}/apps/{APP_ID}.png"] = image_formats.png(_indexed_rgba(image))
    for size in PAINTED_SIZES:
        files[f"{size}x{size}/apps/{APP_ID}.png"] = image_formats.png(paint_mark(size).rgba_rows())
    files[f"scalable/apps/{APP_ID}.svg"] = mark_svg().encode("utf-8")
    return files


def generate(root):
    theme = pathlib.Path(root) / "dist" / "icons" / "hicolor"
    for relative, data in icons().items():
        path = theme / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data)


if __name__ == "__main__":
    generate(pathlib.Path(__file__).resolve().parent.parent.parent)
