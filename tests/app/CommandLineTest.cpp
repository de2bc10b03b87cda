#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CCommandLine.h"

namespace {

bool Parse(std::vector<const char*> args, CCommandLine& commandLine, std::string& error) {
    args.insert(args.begin(), "zephyrdash");
    return commandLine.Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    CCommandLine c;
    std::string error;
    ASSERT_TRUE(Parse({"--fps30", "--window", "--headless", "--frames", "1200", "--seed", "4294967295",
                       "--input", "in.txt", "--trace", "t.txt", "--screenshot", "5:a.png", "--screenshot",
                       "10:b:c.png", "--data", "/srv/game", "--soundfont", "gm.sf2"},
                      c, error))
        << error;
    EXPECT_EQ(c.m_fps, 30);
    EXPECT_TRUE(c.m_window);
    EXPECT_TRUE(c.m_headless);
    EXPECT_EQ(c.m_frames, 1200);
    EXPECT_EQ(c.m_seed, 4294967295u);
    EXPECT_EQ(c.m_input, "in.txt");
    EXPECT_EQ(c.m_trace, "t.txt");
    ASSERT_EQ(c.m_screenshots.size(), 2u);
    EXPECT_EQ(c.m_screenshots[1].frame, 10);
    EXPECT_EQ(c.m_screenshots[1].path, "b:c.png");
    EXPECT_EQ(c.m_data, "/srv/game");
    EXPECT_EQ(c.m_soundfont, "gm.sf2");
}

TEST(CommandLineTest, DefaultsAskForTheModeAndRunForever) {
    CCommandLine c;
    std::string error;
    ASSERT_TRUE(Parse({}, c, error));
    EXPECT_EQ(c.m_fps, 0);
    EXPECT_FALSE(c.m_frames.has_value());
    EXPECT_FALSE(c.m_seed.has_value());
}

TEST(CommandLineTest, RejectsUnknownOptionsAndBadValues) {
    const std::vector<std::vector<const char*>> bad = {
        {"--bogus"},
        {"fps60"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-1"},
        {"--frames", "5x"},
        {"--frames", "99999999999"},
        {"--seed", "4294967296"},
        {"--seed", "-3"},
        {"--screenshot", "5"},
        {"--screenshot", "x:a.png"},
        {"--screenshot", "5:"},
        {"--input", ""},
        {"--trace"},
        {"--data", ""},
    };
    for (const auto& args : bad) {
        CCommandLine c;
        std::string error;
        EXPECT_FALSE(Parse(args, c, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
