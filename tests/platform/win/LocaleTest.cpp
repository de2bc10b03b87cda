// The locale's language by POSIX's order: LC_ALL, then LC_MESSAGES, then LANG.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "win/PlatformLocale.h"

namespace {

TEST(WinLocaleTest, JapaneseWhenTheFirstLocaleSetNamesJapanese) {
    const struct {
        const char* all;
        const char* messages;
        const char* lang;
        bool japanese;
    } cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", true},
        {nullptr, nullptr, "ja", true},
        {nullptr, nullptr, "ja_JP@cjknarrow", true},
        {nullptr, nullptr, "en_US.UTF-8", false},
        {nullptr, nullptr, "jv_ID", false},  // Javanese: only the whole language counts
        {nullptr, nullptr, nullptr, false},
        {"", "", "ja_JP.UTF-8", true},  // empty ones are skipped
        {"en_GB.UTF-8", nullptr, "ja_JP.UTF-8", false},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", true},
        {"ja_JP.UTF-8", "en_US.UTF-8", "en_US.UTF-8", true},
    };
    for (const auto& c : cases) {
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        const char* values[] = {c.all, c.messages, c.lang};
        for (int i = 0; i < 3; ++i) {
            if (values[i])
                setenv(names[i], values[i], 1);
            else
                unsetenv(names[i]);
        }
        EXPECT_EQ(PlatformLocaleIsJapanese(), c.japanese)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
}

}  // namespace
