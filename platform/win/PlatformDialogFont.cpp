/*
 * Picks two font files through fontconfig, opens them with SDL_ttf, and measures and draws UTF-8
 * text with whichever face has each character. Open turns the texts into code points, ranks the
 * installed faces by how many of these they cover, and hands the two paths to OpenFiles, which
 * ends in Finish for the base units. Runs then splits a text by face, and both TextWidth and
 * Render work from that split. Measuring and drawing need an opened font, as they use the primary
 * face unchecked.
 */
#include "PlatformDialogFont.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

namespace {

constexpr int DOTS_PER_INCH = 96;
const char* const LATIN_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// An empty path means no face was found; index selects a face within a collection file.
struct FaceFile {
    std::string path;
    int index = 0;
};

// Decodes one UTF-8 character at `at`, moving past it; malformed bytes read as U+FFFD.
Uint32 NextCodepoint(const std::string& text, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(text[at++]);
    // The number of continuation bytes still to come. For E3 81 82 it is 2, the lead keeps its low
    // four bits (3), and two shifts by six give U+3042.
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (lead >= 0x80 && extra == 0) return 0xFFFD;
    Uint32 codepoint = extra == 0 ? lead : lead & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The offending byte is not consumed, so the next call reads it as a lead. The lead
        // already moved `at`, so callers' loops still end.
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) return 0xFFFD;
        codepoint = codepoint << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return codepoint;
}

std::vector<Uint32> Codepoints(const std::vector<std::string>& texts) {
    std::vector<Uint32> codepoints;
    for (const std::string& text : texts)
        for (size_t at = 0; at < text.size();) codepoints.push_back(NextCodepoint(text, at));
    return codepoints;
}

// The path is copied out of the pattern, so the result stays valid after the pattern and
// fontconfig itself are released.
FaceFile FileOf(FcPattern* font) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return {};
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    return FaceFile{reinterpret_cast<const char*>(file), index};
}

// Repeated characters count each time they occur, so frequent ones weigh more.
int Coverage(FcPattern* font, const std::vector<Uint32>& codepoints) {
    FcCharSet* charset = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch) return 0;
    return static_cast<int>(std::count_if(codepoints.begin(), codepoints.end(),
                                          [charset](Uint32 c) { return FcCharSetHasChar(charset, c); }));
}

bool IsProportional(FcPattern* font) {
    // A font that states no spacing counts as proportional.
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

// Of the fonts fontconfig ranks for `pattern`, the first that covers the
// most of `codepoints`, a proportional one (as dialog fonts are) before a
// fixed-width one of the same coverage.
FaceFile FindFace(const char* pattern, const char* language, const std::vector<Uint32>& codepoints) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
    if (!wanted) return {};
    FcPatternAddString(wanted, FC_LANG, reinterpret_cast<const FcChar8*>(language));
    FcPatternAddBool(wanted, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    // Untrimmed, so faces that add no new characters to earlier ones remain candidates.
    FcFontSet* fonts = FcFontSort(nullptr, wanted, FcFalse, nullptr, &result);
    FaceFile best;
    int bestScore = -1;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        // Coverage is doubled so that spacing only breaks ties: a fixed-width face with 10
        // characters scores 20, a proportional one 21 with 10 but 19 with 9.
        const int score = 2 * Coverage(font, codepoints) + (IsProportional(font) ? 1 : 0);
        const FaceFile file = FileOf(font);
        // Equal scores keep the earlier, better ranked face. Starting from -1 lets even a face
        // that covers nothing be chosen.
        if (file.path.empty() || score <= bestScore) continue;
        best = file;
        bestScore = score;
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcPatternDestroy(wanted);
    return best;
}

TTF_Font* OpenFace(const FaceFile& file, int points) {
    if (file.path.empty()) return nullptr;
    // At 96 dots per inch, 9 points become 12 pixels.
    return TTF_OpenFontIndexDPI(file.path.c_str(), points, file.index, DOTS_PER_INCH, DOTS_PER_INCH);
}

}  // namespace

PlatformDialogFont::~PlatformDialogFont() { Close(); }

void PlatformDialogFont::Close() {
    // An open face means TTF_Init is still to be balanced; without one, TTF_Quit must not run.
    if (!m_primary && !m_fallback) return;
    if (m_primary) TTF_CloseFont(m_primary);
    if (m_fallback) TTF_CloseFont(m_fallback);
    m_primary = m_fallback = nullptr;
    TTF_Quit();
}

bool PlatformDialogFont::Open(const char* family, int points, const std::vector<std::string>& texts) {
    if (!FcInit()) return false;
    const std::vector<Uint32> codepoints = Codepoints(texts);
    const FaceFile primary = FindFace(family, "ja", codepoints);
    const FaceFile latin = FindFace("sans-serif", "en", Codepoints({LATIN_LETTERS}));
    FcFini();  // only the file names are needed from here on
    return OpenFiles(primary.path, latin.path, points, primary.index, latin.index);
}

bool PlatformDialogFont::OpenFiles(const std::string& primary, const std::string& fallback, int points,
                                   int primaryIndex, int fallbackIndex) {
    Close();
    if (TTF_Init() != 0) return false;
    m_primary = OpenFace(FaceFile{primary, primaryIndex}, points);
    m_fallback = OpenFace(FaceFile{fallback, fallbackIndex}, points);
    // A lone face always becomes the primary, which the other methods use without a null check.
    if (!m_primary) std::swap(m_primary, m_fallback);
    if (!m_primary) {
        // Close returns early with no faces, so TTF_Init is balanced here.
        TTF_Quit();
        return false;
    }
    return Finish();
}

// Base units as the dialog manager measures them: the rounded average
// width of the 52 Latin letters and the font's line height.
bool PlatformDialogFont::Finish() {
    const int width = TextWidth(LATIN_LETTERS);
    // Halving last rounds to nearest: a width of 338 gives 13, then 14 / 2 = 7 for an average of
    // 6.5.
    m_baseX = (width / 26 + 1) / 2;
    m_baseY = TTF_FontHeight(m_primary);
    return m_baseX > 0 && m_baseY > 0;
}

std::vector<PlatformDialogFont::Run> PlatformDialogFont::Runs(const std::string& utf8) const {
    std::vector<Run> runs;
    for (size_t at = 0; at < utf8.size();) {
        const size_t start = at;
        const Uint32 codepoint = NextCodepoint(utf8, at);
        // A character neither face has stays with the primary, which draws its missing-glyph
        // shape.
        TTF_Font* face = m_primary;
        if (!TTF_GlyphIsProvided32(m_primary, codepoint) && m_fallback &&
            TTF_GlyphIsProvided32(m_fallback, codepoint))
            face = m_fallback;
        // Neighbours sharing a face join one run, so SDL_ttf lays them out together.
        if (runs.empty() || runs.back().face != face) runs.push_back(Run{face, ""});
        runs.back().text.append(utf8, start, at - start);
    }
    return runs;
}

bool PlatformDialogFont::Covers(const std::string& utf8) const {
    for (size_t at = 0; at < utf8.size();) {
        const Uint32 codepoint = NextCodepoint(utf8, at);
        if (!TTF_GlyphIsProvided32(m_primary, codepoint) &&
            !(m_fallback && TTF_GlyphIsProvided32(m_fallback, codepoint)))
            return false;
    }
    return true;
}

int PlatformDialogFont::TextWidth(const std::string& utf8) const {
    int total = 0;
    for (const Run& run : Runs(utf8)) {
        int width = 0;
        if (TTF_SizeUTF8(run.face, run.text.c_str(), &width, nullptr) == 0) total += width;
    }
    return total;
}

SDL_Surface* PlatformDialogFont::Render(const std::string& utf8, SDL_Color colour, bool bold) const {
    const std::vector<Run> runs = Runs(utf8);
    if (runs.empty()) return nullptr;
    int ascent = 0, descent = 0;
    for (const Run& run : runs) {
        ascent = std::max(ascent, TTF_FontAscent(run.face));
        descent = std::max(descent, -TTF_FontDescent(run.face));
    }
    std::vector<std::pair<TTF_Font*, SDL_Surface*>> pieces;
    int width = 0;
    for (const Run& run : runs) {
        TTF_SetFontStyle(run.face, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
        SDL_Surface* piece = TTF_RenderUTF8_Blended(run.face, run.text.c_str(), colour);
        // The style belongs to the shared face, so it is reset to keep TextWidth measuring normal
        // text.
        TTF_SetFontStyle(run.face, TTF_STYLE_NORMAL);
        if (!piece) continue;
        pieces.emplace_back(run.face, piece);
        width += piece->w;
    }
    // Stays null when no run could be rendered or the surface cannot be made; the loop below still
    // frees the pieces.
    SDL_Surface* text =
        width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888)
                  : nullptr;
    int x = 0;
    for (const auto& [face, piece] : pieces) {
        if (text) {
            // Runs never overlap: copy their pixels, alpha included, onto the line.
            SDL_SetSurfaceBlendMode(piece, SDL_BLENDMODE_NONE);
            // Lines up the baselines: in a line of ascent 12, a face of ascent 11 starts one pixel
            // down.
            SDL_Rect at{x, ascent - TTF_FontAscent(face), piece->w, piece->h};
            SDL_BlitSurface(piece, nullptr, text, &at);
        }
        x += piece->w;
        SDL_FreeSurface(piece);
    }
    return text;
}
