#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CCommandLine.h"
#include "app/CSettings.h"

namespace {

// The list is taken by value, so the program name goes into a copy and a caller's args[0] is still
// its first option when a failure message prints it.
bool Parse(std::vector<const char*> args, CCommandLine& commandLine, std::string& error) {
    args.insert(args.begin(), "zephyrdash");
    return commandLine.Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(CommandLineTest, ReadsEveryOption) {
    CCommandLine c;
    std::string error;
    ASSERT_TRUE(Parse(
        {"--fps30",      "--headless", "--frames", "1200",      "--seed",      "4294967295",   "--input",
         "in.txt",       "--trace",    "t.txt",    "--timing",  "p.txt",       "--screenshot", "5:a.png",
         "--screenshot", "10:b:c.png", "--data",   "/srv/game", "--soundfont", "gm.sf2"},
        c, error))
        << error;
    EXPECT_EQ(c.m_fps, 30);
    EXPECT_TRUE(c.m_headless);
    EXPECT_EQ(c.m_frames, 1200);
    // 4294967295 is the largest 32-bit unsigned value; one more is refused in the table of bad
    // values.
    EXPECT_EQ(c.m_seed, 4294967295u);
    EXPECT_EQ(c.m_input, "in.txt");
    EXPECT_EQ(c.m_trace, "t.txt");
    EXPECT_EQ(c.m_timing, "p.txt");
    ASSERT_EQ(c.m_screenshots.size(), 2u);
    EXPECT_EQ(c.m_screenshots[1].frame, 10);
    // Only the first colon splits: 10:b:c.png is frame 10 and the path b:c.png.
    EXPECT_EQ(c.m_screenshots[1].path, "b:c.png");
    EXPECT_EQ(c.m_data, "/srv/game");
    EXPECT_EQ(c.m_soundfont, "gm.sf2");
    EXPECT_FALSE(c.m_noDraw);
    // Parsed apart from the long list because --no-draw cannot be combined with the --screenshot
    // options there.
    ASSERT_TRUE(Parse({"--headless", "--no-draw"}, c, error)) << error;
    EXPECT_TRUE(c.m_noDraw);
}

TEST(CommandLineTest, DefaultsAskForTheModeAndRunForever) {
    CCommandLine c;
    std::string error;
    ASSERT_TRUE(Parse({}, c, error));
    // 0 stands for no rate given, as the options set 30 or 60; the empty optionals likewise tell a
    // missing option from a number.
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
        {"--timing", ""},
        {"--data", ""},
        {"-x"},
        {"--window=yes"},
        {"--frames="},
        {"--input="},
        {"--bogus=1"},
        {"--fps60", "--fps30"},
        {"--fps30", "--window", "--fps60"},
        {"--headless", "--window"},
        {"--window=", "--headless"},
    };
    for (const auto& args : bad) {
        CCommandLine c;
        std::string error;
        EXPECT_FALSE(Parse(args, c, error)) << args[0];
        EXPECT_FALSE(error.empty());
        // The message is one line and does not bring its own line end.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(CommandLineTest, ValuesAlsoFollowAnEqualsSign) {
    CCommandLine c;
    std::string error;
    // The value starts after the first equals sign, so --input=in=1.txt gives in=1.txt. Repeating
    // --fps60 is accepted; only mixing it with --fps30 is an error.
    ASSERT_TRUE(Parse({"--frames=12", "--input=in=1.txt", "--screenshot=3:a.png", "--seed", "5", "-h",
                       "--fps60", "--fps60", "--window", "--autopilot", "--timedemo"},
                      c, error))
        << error;
    EXPECT_EQ(c.m_frames, 12);
    EXPECT_EQ(c.m_input, "in=1.txt");
    ASSERT_EQ(c.m_screenshots.size(), 1u);
    EXPECT_EQ(c.m_screenshots[0].frame, 3);
    EXPECT_EQ(c.m_seed, 5u);
    EXPECT_TRUE(c.m_help);
    EXPECT_EQ(c.m_fps, 60);
    EXPECT_TRUE(c.m_window);
    EXPECT_TRUE(c.m_autopilot);
    EXPECT_TRUE(c.m_timedemo);
}

TEST(CommandLineTest, ErrorsNameTheProblemInOneShortPrintableLine) {
    // Control bytes from the argument come back as visible text, 0x1b as \x1b, and an overlong
    // option name is cut and ended with three dots.
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--fps60", "--fps30"}, "--fps60 and --fps30 cannot be used together"},
        {{"--headless", "--window"}, "--window and --headless cannot be used together"},
        {{"--window=1"}, "--window takes no value"},
        {{"--no-draw"}, "--no-draw needs --headless"},
        {{"--headless", "--no-draw", "--screenshot", "9:a.png"},
         "--no-draw and --screenshot cannot be used together"},
        {{"--trace"}, "--trace needs a value (FILE)"},
        {{"--frames=ten"}, "--frames needs a frame count, not 'ten'"},
        {{"--\x1b]0;title\x07"}, "unknown option '--\\x1b]0;title\\x07'"},
        {{"--aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
         "unknown option '--aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...'"},
    };
    for (const auto& c : cases) {
        CCommandLine commandLine;
        std::string error;
        EXPECT_FALSE(Parse(c.args, commandLine, error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
    EXPECT_EQ(CCommandLine::UsageError("unknown option '-x'"), "unknown option '-x'; try --help");
}

TEST(CommandLineTest, HelpListsOptionsKeysEnvironmentAndExitStatuses) {
    const std::string help = CCommandLine::Help();
    EXPECT_EQ(help.rfind(CCommandLine::USAGE, 0), 0u);
    for (int i = 0; i < CCommandLine::OPTION_COUNT; ++i)
        EXPECT_NE(help.find(std::string("  ") + CCommandLine::OPTIONS[i].name), std::string::npos);
    for (const char* part : {"\nkeys:\n", "\nenvironment:\n", "\nexit status:\n", "  Alt+Enter ",
                             "  ZEPHYRDASH_SOUNDFONT ", "  2 ", "-h"})
        EXPECT_NE(help.find(part), std::string::npos) << part;
    for (int k = 0; k < CSettings::KEY_COUNT; ++k)
        EXPECT_NE(help.find(CSettings::KEYS[k].name), std::string::npos) << CSettings::KEYS[k].name;
}

}  // namespace
