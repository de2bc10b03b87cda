"""Image file writers: 32-, 24- and 4-bit BMP, 32-bit TGA, and PNG for review sheets.

Every writer takes rows of pixels, top row first, each pixel a tuple of ints
0..255: (r, g, b) for 24- and 4-bit BMP, (r, g, b, a) for 32-bit BMP, TGA and PNG.
"""
import struct
import zlib


def _bmp_file(width, height, bits, palette, pixel_rows):
    header_size = 14 + 40 + 4 * len(palette)
    image = b"".join(reversed(pixel_rows))  # BMP stores the bottom row first
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(image),
                       2835, 2835, len(palette), 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return file_header + info + colours + image


def _pad(row):
    return row + b"\0" * (-len(row) % 4)


def bmp24(rows):
    """Uncompressed 24-bit BMP."""
    width, height = len(rows[0]), len(rows)
    packed = [_pad(bytes(v for r, g, b in row for v in (b, g, r))) for row in rows]
    return _bmp_file(width, height, 24, [], packed)


def bmp32(rows):
    """Uncompressed 32-bit BMP with 8 alpha bits: a version 4 header names the
    channels' masks, so readers keep the alpha."""
    width, height = len(rows[0]), len(rows)
    image = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a)) for row in reversed(rows))
    header_size = 14 + 108
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(image), 0, 0, header_size)
    bitfields = 3
    info = struct.pack("<IiiHHIIiiII", 108, width, height, 1, 32, bitfields, len(image), 2835, 2835, 0, 0)
    masks = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    colour_space = b"BGRs" + b"\0" * 48  # sRGB; its end points and gamma are unused
    return file_header + info + masks + colour_space + image


def bmp4(rows, palette):
    """Uncompressed 16-colour BMP; rows hold palette indices."""
    width, height = len(rows[0]), len(rows)
    if len(palette) != 16 or width % 2:
        raise ValueError("a 16-colour BMP needs 16 colours and an even width")
    packed = [_pad(bytes((row[x] << 4) | row[x + 1] for x in range(0, width, 2))) for row in rows]
    return _bmp_file(width, height, 4, palette, packed)


def tga32(rows):
    """Uncompressed 32-bit true-colour TGA with 8 alpha bits, bottom row first."""
    width, height = len(rows[0]), len(rows)
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 8)
    image = b"".join(bytes(v for r, g, b, a in row for v in (b, g, r, a)) for row in reversed(rows))
    return header + image


def png(rows):
    """8-bit RGBA PNG."""
    width, height = len(rows[0]), len(rows)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))
