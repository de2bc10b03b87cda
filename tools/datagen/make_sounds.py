"""Writes the game's sound effects (data/sound/*.wav) and music
(data/sound/*.mid)."""
import sound_effects
import sound_music
import sound_wav


def generate(root):
    folder = root / "data" / "sound"
    for name in sound_effects.EFFECTS:
        sound_wav.write_wav(folder / name, sound_effects.render(name))
    for name, piece in sound_music.PIECES.items():
        piece().write(folder / name)
