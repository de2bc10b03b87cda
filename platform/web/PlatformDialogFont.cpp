// The typeface of a dialog in the browser: the page draws dialogs in HTML
// with the browser's fonts, which cover Japanese too, so a font here only
// measures texts for the dialog's layout, with a canvas of the page. The
// page keeps each open font's family and size, by the font's address.
#include "win/PlatformDialogFont.h"

#include <emscripten.h>

namespace {

EM_JS(void, KeepFont, (const void* font, const char* family, int points), {
    Module.zdFonts = Module.zdFonts || new Map();
    // Points at 96 dots per inch, as the desktop's dialogs are measured.
    Module.zdFonts.set(font, (points * 96 / 72) + 'px "' + UTF8ToString(family) + '", sans-serif');
});

EM_JS(void, ForgetFont, (const void* font), {
    if (Module.zdFonts) Module.zdFonts.delete(font);
});

EM_JS(int, MeasureText, (const void* font, const char* utf8), {
    const canvas = Module.zdMeasureCanvas || (Module.zdMeasureCanvas = document.createElement('canvas'));
    const context = canvas.getContext('2d');
    context.font = Module.zdFonts.get(font);
    return Math.ceil(context.measureText(UTF8ToString(utf8)).width);
});

EM_JS(int, LineHeight, (const void* font), {
    const canvas = Module.zdMeasureCanvas || (Module.zdMeasureCanvas = document.createElement('canvas'));
    const context = canvas.getContext('2d');
    context.font = Module.zdFonts.get(font);
    const metrics = context.measureText('Hg');
    return Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
});

const char* const LATIN_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

PlatformDialogFont::~PlatformDialogFont() { ForgetFont(this); }

bool PlatformDialogFont::Open(const char* family, int points, const std::vector<std::string>&) {
    KeepFont(this, family ? family : "sans-serif", points);
    // Half the average width of the Latin letters pairs, rounded, as for the desktop's faces.
    m_baseX = (MeasureText(this, LATIN_LETTERS) / 26 + 1) / 2;
    m_baseY = LineHeight(this);
    return m_baseX > 0 && m_baseY > 0;
}

int PlatformDialogFont::TextWidth(const std::string& utf8) const { return MeasureText(this, utf8.c_str()); }

bool PlatformDialogFont::Covers(const std::string&) const { return true; }
