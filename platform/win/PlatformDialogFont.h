// The typeface of a dialog: the template's font as fontconfig finds it (the
// face that best covers the dialog's texts, Japanese included) and a Latin
// face for any character the first one lacks. Drawn with SDL2_ttf.
#pragma once

#include <SDL_pixels.h>

#include <string>
#include <vector>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

class PlatformDialogFont {
  public:
    PlatformDialogFont() = default;
    PlatformDialogFont(const PlatformDialogFont&) = delete;
    PlatformDialogFont& operator=(const PlatformDialogFont&) = delete;
    ~PlatformDialogFont();

    // Opens `family` at `points` (96 dots per inch) for `texts`; false when
    // no face at all could be opened.
    bool Open(const char* family, int points, const std::vector<std::string>& texts);
    // Opens two given font files, faces `primaryIndex` and `fallbackIndex`
    // of them; either may be missing, not both.
    bool OpenFiles(const std::string& primary, const std::string& fallback, int points, int primaryIndex = 0,
                   int fallbackIndex = 0);

    // Dialog base units: the average width of the Latin letters and the line height.
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int TextWidth(const std::string& utf8) const;
    // Whether one of the faces has every character of the text.
    bool Covers(const std::string& utf8) const;
    // The text in `colour`, each character from the first face that has
    // it; null for an empty text. The caller frees the surface.
    SDL_Surface* Render(const std::string& utf8, SDL_Color colour, bool bold) const;

  private:
    struct Run {
        TTF_Font* face;
        std::string text;
    };
    std::vector<Run> Runs(const std::string& utf8) const;
    bool Finish();
    void Close();

    TTF_Font* m_primary = nullptr;
    TTF_Font* m_fallback = nullptr;  // may be null
    int m_baseX = 0;
    int m_baseY = 0;
};
