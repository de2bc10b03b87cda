/*
 * Checks object creation through CoCreateInstance, with its refusals, and the conversion of file
 * names between UTF-8 and UTF-16.
 */
#include <gtest/gtest.h>

#include "music/WideText.h"
#include "music/dmusici.h"

namespace {

TEST(MusicComTest, CreatesOnlyTheKnownClassesWhileStarted) {
    void* object = nullptr;
    EXPECT_EQ(
        CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8, &object),
        CO_E_NOTINITIALIZED);
    ASSERT_EQ(CoInitialize(nullptr), S_OK);
    // A repeated start answers S_FALSE but still counts, so one CoUninitialize leaves the library
    // started for the calls below.
    EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
    CoUninitialize();

    EXPECT_EQ(
        CoCreateInstance(CLSID_DirectMusicSegment, nullptr, CLSCTX_INPROC, IID_IDirectMusicSegment8, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicPerformance8,
                               &object),
              E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                               IID_IDirectMusicPerformance8, &object),
              S_OK);
    static_cast<IDirectMusicPerformance8*>(object)->Release();
    CoUninitialize();
}

TEST(MusicComTest, FileNamesGoToUtf16AndBack) {
    const char* name = ".\\data\\sound\\ショット😀.wav";
    WCHAR wide[64];
    int written = MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 64);
    // With no buffer the call returns the length needed, terminator included.
    EXPECT_EQ(written, MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0));
    // The folder part takes indices 0 to 12 and the four kana 13 to 16, so the emoji starts at 17.
    EXPECT_EQ(wide[13], u'シ');
    EXPECT_EQ(wide[17], 0xD83D);  // the emoji takes a surrogate pair
    EXPECT_EQ(wide[written - 1], 0);
    EXPECT_EQ(WideToUtf8(wide), name);

    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, name, -1, wide, 4), 0);  // too small
    // 0xE3 opens a three-byte sequence that 'b' cannot continue, so it alone is replaced and 'b'
    // survives.
    const char broken[] = {'a', static_cast<char>(0xE3), 'b', 0};
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, broken, -1, wide, 64), 4);
    EXPECT_EQ(wide[1], 0xFFFD);
    EXPECT_EQ(wide[2], u'b');
}

}  // namespace
