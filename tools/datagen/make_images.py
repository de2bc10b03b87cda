#!/usr/bin/env python3
"""Writes every picture of data/graphics: the font, the common atlas, the
scene pictures and logos, the model textures and the window icons.

    make_images.py --sheet out.png    renders them all side by side for review
"""
import argparse
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import image_formats  # noqa: E402
from image_atlas import make_atlas  # noqa: E402
from image_closing import make_closing  # noqa: E402
from image_font import make_font  # noqa: E402
from image_icons import PALETTE, make_icon16, make_icon128  # noqa: E402
from image_textures import make_cloud, make_craft, make_ground  # noqa: E402
from image_title import make_beam, make_emblem, make_glow, make_loading, make_logo  # noqa: E402

# name -> (maker, format); the makers return a Canvas, or for "bmp4" an
# IndexedImage
IMAGES = {
    "font.tga": (make_font, "tga"),
    "st1common.tga": (make_atlas, "tga"),
    "lanternfox.tga": (make_logo, "tga"),
    "vizar.bmp": (make_emblem, "bmp"),
    "light.bmp": (make_beam, "bmp"),
    "light2.bmp": (make_glow, "bmp"),
    "loading.bmp": (make_loading, "bmp"),
    "stage3.bmp": (make_closing, "bmp"),
    "ground.bmp": (make_ground, "bmp"),
    "cloud.bmp": (make_cloud, "bmp"),
    "craft.bmp": (make_craft, "bmp"),
    "icon128.bmp": (make_icon128, "bmp32"),
    "icon16.bmp": (make_icon16, "bmp4"),
}


def encode(canvas, kind):
    if kind == "tga":
        return image_formats.tga32(canvas.rgba_rows())
    if kind == "bmp32":
        return image_formats.bmp32(canvas.rgba_rows())
    if kind == "bmp4":
        return image_formats.bmp4(canvas.rows, PALETTE)
    return image_formats.bmp24(canvas.rgb_rows())


def render_all():
    """name -> (canvas, format), in the order of IMAGES."""
    return {name: (maker(), kind) for name, (maker, kind) in IMAGES.items()}


def generate(root):
    folder = pathlib.Path(root) / "data" / "graphics"
    folder.mkdir(parents=True, exist_ok=True)
    for name, (canvas, kind) in render_all().items():
        (folder / name).write_bytes(encode(canvas, kind))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", metavar="PNG", help="write a review sheet instead of the data")
    args = parser.parse_args()
    if args.sheet:
        from image_sheet import write_sheet
        write_sheet(render_all(), args.sheet)
    else:
        generate(pathlib.Path(__file__).resolve().parent.parent.parent)
    return 0


if __name__ == "__main__":
    sys.exit(main())
