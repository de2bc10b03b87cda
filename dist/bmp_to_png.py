#!/usr/bin/env python3
"""Turns a paletted BMP window icon into an RGBA PNG for the desktop's icon
theme; palette index 0 becomes transparent, as it is in the game's window.

usage: bmp_to_png.py ICON.bmp ICON.png
Standard library only."""
import struct
import sys
import zlib

TRANSPARENT_INDEX = 0


def read_bmp(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    header_size, width, height, _, bits, compression, _, _, _, colours = struct.unpack_from("<IiiHHIIiiI", data, 14)
    if bits not in (1, 4, 8) or compression != 0:
        raise ValueError(f"{path}: only uncompressed 1, 4 or 8-bit BMP files are supported")
    colours = colours or (1 << bits)
    palette_at = 14 + header_size
    palette = [tuple(data[palette_at + 4 * i + 2 - c] for c in range(3)) for i in range(colours)]
    stride = ((width * bits + 31) // 32) * 4
    rows = []
    for y in range(abs(height)):
        row_at = offset + stride * (abs(height) - 1 - y if height > 0 else y)
        row = []
        for x in range(width):
            bit = x * bits
            byte = data[row_at + bit // 8]
            index = (byte >> (8 - bits - bit % 8)) & ((1 << bits) - 1)
            alpha = 0 if index == TRANSPARENT_INDEX else 255
            row.append(palette[index] + (alpha,))
        rows.append(row)
    return width, abs(height), rows


def png_chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    png = b"\x89PNG\r\n\x1a\n"
    png += png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += png_chunk(b"IDAT", zlib.compress(raw, 9))
    png += png_chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        write_png(argv[2], *read_bmp(argv[1]))
    except (OSError, ValueError, struct.error) as problem:
        print(f"bmp_to_png: {problem}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
