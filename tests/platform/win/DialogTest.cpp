// The dialog layer's parts: dialog units to pixels, and the typeface with
// its per-character fallback.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win/PlatformDialog.h"
#include "win/PlatformDialogFont.h"
#include "win/PlatformDialogLayout.h"

namespace {

// The tests index by this order: m_controls[0] is the OK button and m_controls[1] the radio
// button. The four numbers after the text are x, y, width and height in dialog units.
const PlatformDialogControl CONTROLS[] = {
    {1, PLATFORM_DEFPUSHBUTTON, "OK", 34, 47, 50, 14, nullptr},
    {1000, PLATFORM_AUTORADIOBUTTON, "A", 15, 10, 105, 10, nullptr},
};
const PlatformDialogTemplate DIALOG = {"Caption", 231, 71, "Sans", 9, CONTROLS, 2, nullptr};

TEST(WinDialogLayoutTest, DialogUnitsScaleByTheBaseUnitsInsideTheFrameAndCaption) {
    // Base units 6 x 12: x pixels = units * 6 / 4, y pixels = units * 12 / 8.
    const PlatformDialogLayout layout(DIALOG, 6, 12);
    // The caption's height is the base height of 12 plus 7 pixels, and it pushes everything in the
    // client area down.
    const int frame = PlatformDialogLayout::FRAME, caption = 12 + 7;
    EXPECT_EQ(layout.m_width, 347 + 2 * frame);  // 231 * 1.5 = 346.5, rounded up
    // 71 * 12 / 8 = 106.5, rounded up to 107 as for the width.
    EXPECT_EQ(layout.m_height, 107 + caption + 2 * frame);
    const RECT ok = layout.m_controls[0];
    EXPECT_EQ(ok.left, frame + 51);
    EXPECT_EQ(ok.top, frame + caption + 71);  // 47 * 1.5 = 70.5
    // Sizes scale like positions: 50 * 6 / 4 = 75 wide and 14 * 12 / 8 = 21 high.
    EXPECT_EQ(ok.right - ok.left, 75);
    EXPECT_EQ(ok.bottom - ok.top, 21);
    EXPECT_EQ(layout.ControlAt(ok.left, ok.top), 0);
    EXPECT_EQ(layout.ControlAt(ok.right, ok.top), -1) << "right and bottom edges are outside";
    EXPECT_EQ(layout.ControlAt(layout.m_controls[1].left + 3, layout.m_controls[1].top + 3), 1);
    EXPECT_TRUE(
        PlatformDialogLayout::Contains(layout.m_caption, layout.m_closeBox.left, layout.m_closeBox.top));
    // On whole pixels this means bottom <= top: the caption may touch the client area but not
    // overlap it.
    EXPECT_LT(layout.m_caption.bottom, layout.m_client.top + 1);
    EXPECT_EQ(PlatformDefaultButtonId(DIALOG), 1);
}

const char* const LATIN_FACE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const JAPANESE_FACE = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// The pointer is only compared with null after the close, never used again.
bool Exists(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file) SDL_RWclose(file);
    return file != nullptr;
}

// Whether any pixel of the rendered text is opaque.
bool HasInk(SDL_Surface* text) {
    if (!text) return false;
    const Uint32* pixels = static_cast<const Uint32*>(text->pixels);
    // Walks the pixels as one run, which holds for 32-bit pixels with alpha in the top byte and no
    // padding between rows.
    for (int i = 0; i < text->w * text->h; ++i)
        if (pixels[i] >> 24) return true;
    return false;
}

TEST(WinDialogFontTest, FontconfigFindsAFaceForTheJapaneseTexts) {
    PlatformDialogFont font;
    const std::vector<std::string> texts = {"ゲーム中に使用できます", "OK"};
    ASSERT_TRUE(font.Open("ＭＳ Ｐゴシック", 9, texts));
    // 9 points at 96 dots per inch is a 12-pixel font.
    EXPECT_GE(font.BaseY(), 12);
    EXPECT_LE(font.BaseY(), 18);
    EXPECT_GE(font.BaseX(), 4);
    EXPECT_LE(font.BaseX(), 9);
    SDL_Surface* text = font.Render("ゲーム", SDL_Color{0, 0, 0, 255}, false);
    EXPECT_TRUE(HasInk(text));
    SDL_FreeSurface(text);
    // Empty text gives no surface at all, so a caller must expect null here.
    EXPECT_EQ(font.Render("", SDL_Color{0, 0, 0, 255}, false), nullptr);
}

TEST(WinDialogFontTest, CharactersTheFirstFaceLacksComeFromTheFallback) {
    if (!Exists(LATIN_FACE) || !Exists(JAPANESE_FACE)) GTEST_SKIP() << "the Debian font packages are missing";
    PlatformDialogFont latin, japanese, both;
    ASSERT_TRUE(latin.OpenFiles(LATIN_FACE, "", 9));
    ASSERT_TRUE(japanese.OpenFiles(JAPANESE_FACE, "", 9));
    ASSERT_TRUE(both.OpenFiles(LATIN_FACE, JAPANESE_FACE, 9));
    // The Latin face measures "F1: " and the Japanese one the katakana; the widths add up with
    // nothing extra where the faces meet.
    EXPECT_EQ(both.TextWidth("F1: フレーム"), latin.TextWidth("F1: ") + japanese.TextWidth("フレーム"));
    SDL_Surface* text = both.Render("F1: フレーム", SDL_Color{0, 0, 0, 255}, false);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->w, both.TextWidth("F1: フレーム"));
    SDL_FreeSurface(text);
}

TEST(WinDialogFontTest, WithoutAJapaneseFaceTheLatinTextStillShows) {
    if (!Exists(LATIN_FACE)) GTEST_SKIP() << "the Debian font packages are missing";
    PlatformDialogFont font;
    // With no fallback named, a missing first face fails the open. The same object can then be
    // opened again, and a fallback that exists is enough by itself.
    EXPECT_FALSE(font.OpenFiles("/nonexistent.ttf", "", 9));
    ASSERT_TRUE(font.OpenFiles("/nonexistent.ttf", LATIN_FACE, 9));
    SDL_Surface* text = font.Render("60FPS", SDL_Color{0, 0, 0, 255}, false);
    EXPECT_TRUE(HasInk(text));
    SDL_FreeSurface(text);
    // Katakana still take up width with the Latin face alone, so they are not dropped from the
    // measured text.
    EXPECT_GT(font.TextWidth("F1: フレーム"), font.TextWidth("F1: "));
}

}  // namespace
