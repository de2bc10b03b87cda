/*
 * Runs PrintableExcerpt over a table of texts and limits and compares each whole result.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/PrintableText.h"

namespace {

TEST(PrintableTextTest, CutsLongTextAndEscapesWhatATerminalWouldObey) {
    const struct {
        // A std::string with an explicit length can hold a zero byte: "a\0b" keeps all three bytes
        // instead of ending at the first.
        std::string text;
        size_t limit;
        const char* shown;
    } cases[] = {
        {"Fire", 40, "Fire"},
        {"", 40, ""},
        {"abcdef", 3, "abc..."},
        {"abc", 3, "abc"},
        {std::string("\x1b[31mred\x07\n\t", 11), 40, "\\x1b[31mred\\x07\\x0a\\x09"},
        {std::string("a\0b", 3), 40, "a\\x00b"},
        {"back\\slash", 40, "back\\x5cslash"},
        {"\xe3\x83\x95", 40, "\\xe3\\x83\\x95"},  // bytes past ASCII too
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableExcerpt(c.text, c.limit), c.shown) << c.shown;
}

}  // namespace
