"""The one palette every picture of the game is painted from."""
from image_raster import hexcolour

NIGHT = hexcolour("#0a0f24")      # outlines, deepest shadow
NAVY = hexcolour("#1b2550")
INDIGO = hexcolour("#2e3f7f")
STEEL = hexcolour("#7d8fb8")
MIST = hexcolour("#c9d6ee")
WHITE = (1.0, 1.0, 1.0)
SKY = hexcolour("#4fd8ff")        # the player's colour: shots, logo
ICE = hexcolour("#b8f3ff")
AMBER = hexcolour("#ffc247")      # light, warmth, pick-ups
ORANGE = hexcolour("#ff8a1f")
CORAL = hexcolour("#ff4d5e")      # danger: enemy fire, explosions
CRIMSON = hexcolour("#b01c3a")
EMBER = hexcolour("#8c1a00")      # the dull red of fire, no blue in it
MAGENTA = hexcolour("#e040fb")
LIME = hexcolour("#8cff6b")

# land far below
FIELD_GREEN = hexcolour("#5b8a3c")
FIELD_LIGHT = hexcolour("#86a84c")
FIELD_OLIVE = hexcolour("#6f7a36")
WHEAT = hexcolour("#c9b462")
SOIL = hexcolour("#8a6a43")
RIVER = hexcolour("#3d7bb4")
ROAD = hexcolour("#c2b69a")
FOREST = hexcolour("#2f5a2e")
