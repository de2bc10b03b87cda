"""The review sheet: every picture side by side, transparency shown over a
checkerboard, with mock-ups of the screens that draw them."""
import image_formats
from image_preview import screens, texels

SHEET_WIDTH = 1560
GAP = 12


def _tile(canvas, kind):
    rows = texels(canvas, kind)
    if kind == "bmp4":  # icons, shown four times larger
        return [[p for p in row for _ in range(4)] for row in rows for _ in range(4)]
    return rows


def _checker(x, y):
    return 150 if (x // 8 + y // 8) % 2 else 105


def _place(tiles):
    """Shelf packing: [(x, y, rows)] and the sheet height."""
    x = y = GAP
    shelf = 0
    placed = []
    for rows in tiles:
        w, h = len(rows[0]), len(rows)
        if x + w + GAP > SHEET_WIDTH:
            x, y, shelf = GAP, y + shelf + GAP, 0
        placed.append((x, y, rows))
        x += w + GAP
        shelf = max(shelf, h)
    return placed, y + shelf + GAP


def write_sheet(images, out_path):
    named = [(name, _tile(canvas, kind)) for name, (canvas, kind) in images.items()] + screens(images)
    placed, height = _place([rows for _, rows in named])
    sheet = [[(40, 40, 48, 255)] * SHEET_WIDTH for _ in range(height)]
    for x0, y0, rows in placed:
        for y, row in enumerate(rows):
            line = sheet[y0 + y]
            for x, (r, g, b, a) in enumerate(row):
                c = _checker(x, y)
                line[x0 + x] = ((r * a + c * (255 - a)) // 255, (g * a + c * (255 - a)) // 255,
                                (b * a + c * (255 - a)) // 255, 255)
    with open(out_path, "wb") as f:
        f.write(image_formats.png(sheet))
    for (name, _), (x0, y0, _) in zip(named, placed):
        print(f"{name:16s} at {x0},{y0}")
