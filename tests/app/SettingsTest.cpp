// The settings file: every key, bad values and lines, the first start's
// defaults, and folders that cannot be read or written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "PlatformUserFiles.h"
#include "TestTempPath.h"
#include "app/CSettings.h"

namespace {

// Parses into the caller's settings and returns the messages. The name "s.ini" only labels them;
// no file is opened.
std::vector<std::string> ParseText(CSettings& settings, const std::string& text) {
    std::vector<std::string> problems;
    settings.Parse(text, "s.ini", problems);
    return problems;
}

// A failed read is not reported here; it surfaces as a mismatch in the caller's comparison.
std::string ReadAll(const std::string& path) {
    std::string text, error;
    PlatformReadFile(path, text, error);
    return text;
}

TEST(SettingsTest, DefaultsAreTodaysGameAndTheDefaultFileSaysSo) {
    const CSettings defaults;
    EXPECT_EQ(defaults.m_musicVolume, 100);
    EXPECT_EQ(defaults.m_effectsVolume, 100);
    EXPECT_TRUE(defaults.m_fullscreen);
    EXPECT_EQ(defaults.m_scaling, PresentScaling::Integer);
    EXPECT_FALSE(defaults.m_linearTextures);
    EXPECT_EQ(defaults.m_vsync, VsyncMode::On);
    const KeyBindings today = KeyBindings::Defaults();
    for (int n = 0; n < INPUT_BUTTONS; ++n)
        EXPECT_EQ(defaults.m_keys.keys[n], today.keys[n]) << "button " << n;
    EXPECT_EQ(defaults.m_screenshotKeys, (std::vector<int>{VK_F9})) << "a key desktops leave alone";
    for (int b = 0; b < CONTROLLER_GAME_BUTTONS; ++b)
        EXPECT_EQ(defaults.m_controllerButtons[b], b);  // A B X Y

    // The written defaults read back without a problem, each key with its comment above it.
    CSettings reread;
    EXPECT_TRUE(ParseText(reread, CSettings::DefaultText()).empty());
    std::istringstream lines(CSettings::DefaultText());
    std::string line, previous;
    int keys = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] != '#') {
            ++keys;
            EXPECT_EQ(previous.rfind("# ", 0), 0u) << line;
        }
        previous = line;
    }
    EXPECT_EQ(keys, 19);
}

TEST(SettingsTest, EveryKeyTakesItsValues) {
    CSettings s;
    const std::vector<std::string> problems = ParseText(s,
                                                        "music_volume = 0\n"
                                                        "effects_volume=55\n"
                                                        "  fullscreen =  no  \n"
                                                        "scaling = fit\n"
                                                        "texture_filter = linear\n"
                                                        "vsync = adaptive\n"
                                                        "key_right = d\n"
                                                        "key_left = A, Left\n"
                                                        "key_up = W\n"
                                                        "key_down = S\n"
                                                        "key_shoot = Space, Return\n"
                                                        "key_missile = Left Shift\n"
                                                        "key_pause = P\n"
                                                        "key_button4 =\n"
                                                        "key_screenshot = F9\n"
                                                        "pad_shoot = rightshoulder\n"
                                                        "pad_missile = x\n"
                                                        "pad_pause = back\n"
                                                        "pad_button4 = a\n");
    EXPECT_TRUE(problems.empty()) << problems[0];
    EXPECT_EQ(s.m_musicVolume, 0);
    EXPECT_EQ(s.m_effectsVolume, 55);
    EXPECT_FALSE(s.m_fullscreen);
    EXPECT_EQ(s.m_scaling, PresentScaling::Fit);
    EXPECT_TRUE(s.m_linearTextures);
    EXPECT_EQ(s.m_vsync, VsyncMode::Adaptive);
    EXPECT_EQ(s.m_keys.keys[BUTTON_RIGHT], (std::vector<int>{'D'}));
    EXPECT_EQ(s.m_keys.keys[BUTTON_LEFT], (std::vector<int>{'A', VK_LEFT}));
    EXPECT_EQ(s.m_keys.keys[BUTTON_UP], (std::vector<int>{'W'}));
    EXPECT_EQ(s.m_keys.keys[BUTTON_DOWN], (std::vector<int>{'S'}));
    EXPECT_EQ(s.m_keys.keys[BUTTON_SHOT], (std::vector<int>{VK_SPACE, VK_RETURN}));
    EXPECT_EQ(s.m_keys.keys[BUTTON_MISSILE], (std::vector<int>{VK_SHIFT}));
    EXPECT_EQ(s.m_keys.keys[BUTTON_PAUSE], (std::vector<int>{'P'}));
    EXPECT_TRUE(s.m_keys.keys[BUTTON_SPARE].empty());
    EXPECT_EQ(s.m_screenshotKeys, (std::vector<int>{VK_F9}));
    EXPECT_EQ(s.m_controllerButtons[0], 10);  // SDL's right shoulder
    EXPECT_EQ(s.m_controllerButtons[1], 2);
    EXPECT_EQ(s.m_controllerButtons[2], 4);
    EXPECT_EQ(s.m_controllerButtons[3], 0);

    PlatformConfig config;
    s.Apply(config);
    EXPECT_TRUE(config.windowed);
    EXPECT_EQ(config.musicVolume, 0);
    EXPECT_EQ(config.effectsVolume, 55);
    EXPECT_EQ(config.scaling, PresentScaling::Fit);
    EXPECT_TRUE(config.linearTextures);
    EXPECT_EQ(config.vsync, VsyncMode::Adaptive);
    EXPECT_EQ(config.controllerButtons[0], 10);

    for (const char* scaling : {"integer", "stretch"}) {
        CSettings t;
        EXPECT_TRUE(ParseText(t, std::string("scaling = ") + scaling + "\nvsync = off\n").empty());
        EXPECT_EQ(t.m_scaling, scaling[0] == 'i' ? PresentScaling::Integer : PresentScaling::Stretch);
        EXPECT_EQ(t.m_vsync, VsyncMode::Off);
    }
}

TEST(SettingsTest, ABadValueIsNamedAndThatKeyKeepsItsDefault) {
    const struct {
        const char* line;
        const char* named;  // what the message must hold besides file and line
    } cases[] = {
        {"music_volume = 101", "music_volume: '101'"},
        {"music_volume = -5", "music_volume: '-5'"},
        {"effects_volume = loud", "effects_volume: 'loud'"},
        {"effects_volume =", "effects_volume: ''"},
        {"fullscreen = maybe", "fullscreen: 'maybe'"},
        {"scaling = zoom", "scaling: 'zoom'"},
        {"texture_filter = Linear", "texture_filter: 'Linear'"},
        {"vsync = sometimes", "vsync: 'sometimes'"},
        {"key_shoot = Z, Hyperspace", "key_shoot: 'Z, Hyperspace': unknown key name 'Hyperspace'"},
        {"key_screenshot = Nope", "key_screenshot"},
        {"pad_missile = triangle", "pad_missile: 'triangle'"},
    };
    for (const auto& c : cases) {
        CSettings s;
        const std::vector<std::string> problems = ParseText(s, std::string("# first\n") + c.line + "\n");
        ASSERT_EQ(problems.size(), 1u) << c.line;
        EXPECT_EQ(problems[0].rfind("s.ini:2: ", 0), 0u) << problems[0];
        EXPECT_NE(problems[0].find(c.named), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("the default"), std::string::npos) << problems[0];
        const CSettings defaults;
        EXPECT_EQ(s.m_musicVolume, defaults.m_musicVolume) << c.line;
        EXPECT_EQ(s.m_effectsVolume, defaults.m_effectsVolume) << c.line;
        EXPECT_EQ(s.m_fullscreen, defaults.m_fullscreen) << c.line;
        EXPECT_EQ(s.m_scaling, defaults.m_scaling) << c.line;
        EXPECT_EQ(s.m_vsync, defaults.m_vsync) << c.line;
        EXPECT_EQ(s.m_keys.keys[BUTTON_SHOT], defaults.m_keys.keys[BUTTON_SHOT]) << c.line;
        EXPECT_EQ(s.m_controllerButtons[1], defaults.m_controllerButtons[1]) << c.line;
    }
}

// A line without "=" and an unknown key each give one message and are skipped. The semicolon
// comment gives none.
TEST(SettingsTest, LinesThatAreNoSettingAreNamedAndTheRestStillCounts) {
    CSettings s;
    const std::vector<std::string> problems = ParseText(s,
                                                        "; an old-style comment\n"
                                                        "fullscreen no\n"
                                                        "volume = 3\n"
                                                        "music_volume = 40\r\n");
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "s.ini:2: not a \"key = value\" line; it is ignored");
    EXPECT_EQ(problems[1], "s.ini:3: unknown key 'volume'; it is ignored");
    // "fullscreen no" lacks the equals sign, so the default stays.
    EXPECT_TRUE(s.m_fullscreen);
    // The line ended in CR LF; the carriage return must be stripped or "40\r" would not be a
    // number.
    EXPECT_EQ(s.m_musicVolume, 40);
}

// What a message quotes from the file is cut short and made printable; a
// file of bad lines gives a few messages and a count; a byte-order mark is
// no part of the first key.
TEST(SettingsTest, MessagesAreFewAndPrintableAndAByteOrderMarkIsPassedOver) {
    CSettings s;
    EXPECT_EQ(ParseText(s, "\xEF\xBB\xBFmusic_volume = 30\n"), std::vector<std::string>{});
    EXPECT_EQ(s.m_musicVolume, 30);

    const std::string hostile = "\x1b]0;owned\x07\x1b[2J" + std::string(5000, 'x');
    const std::vector<std::string> problems =
        ParseText(s, "fullscreen = " + hostile + "\n" + hostile + " = 1\nkey_shoot = Z, " + hostile + "\n");
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].find("s.ini:1: fullscreen: '\\x1b]0;owned\\x07\\x1b[2Jxx"), 0u) << problems[0];
    EXPECT_EQ(problems[1].find("s.ini:2: unknown key '\\x1b]0;owned"), 0u) << problems[1];
    for (const std::string& problem : problems) {
        EXPECT_LT(problem.size(), 300u) << problem;
        for (char c : problem) ASSERT_TRUE(c >= 0x20 && c < 0x7f) << problem;
    }

    std::string bad;
    for (int i = 0; i < 1000; ++i) bad += "junk\n";
    const std::vector<std::string> many = ParseText(s, bad);
    ASSERT_EQ(many.size(), CSettings::MAX_MESSAGES + 1);
    EXPECT_EQ(many[CSettings::MAX_MESSAGES - 1], "s.ini:5: not a \"key = value\" line; it is ignored");
    EXPECT_EQ(many.back(), "s.ini: and 995 more");
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = TestTempPath("settings_folder");
        std::filesystem::remove_all(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    // Loads the file; returns what was said on stderr.
    std::string Load(CSettings& settings, const std::string& path, bool makeFolders = true) {
        ::testing::internal::CaptureStderr();
        settings.Load(path, makeFolders);
        return ::testing::internal::GetCapturedStderr();
    }
    std::string m_folder;
};

TEST_F(SettingsFileTest, AMissingFileIsWrittenWithTheDefaultsInNewFolders) {
    const std::string path = m_folder + "/config/zephyrdash/settings.ini";
    CSettings s;
    EXPECT_EQ(Load(s, path), "");
    EXPECT_EQ(ReadAll(path), CSettings::DefaultText());
    EXPECT_EQ(s.m_scaling, PresentScaling::Integer);

    std::ofstream(path) << "scaling = stretch\nvsync = never\n";
    CSettings edited;
    EXPECT_EQ(Load(edited, path), "zephyrdash: " + path +
                                      ":2: vsync: 'never': expected on, off or adaptive; the "
                                      "default (on) is used\n");
    EXPECT_EQ(edited.m_scaling, PresentScaling::Stretch);
    EXPECT_EQ(ReadAll(path), "scaling = stretch\nvsync = never\n");  // the player's file is never rewritten
}

TEST_F(SettingsFileTest, FoldersThatCannotBeReadOrWrittenGiveTheDefaultsSaidOnce) {
    std::filesystem::create_directories(m_folder);
    // A plain file used as a parent folder makes creation fail even for a user whom permission
    // bits would not stop.
    std::ofstream(m_folder + "/plain") << "a file, not a folder\n";
    const std::string cases[] = {
        m_folder + "/plain/zephyrdash/settings.ini",  // the folder cannot be made
        m_folder,                                     // a folder where the file should be
    };
    for (const std::string& path : cases) {
        CSettings s;
        const std::string said = Load(s, path);
        // Counts line ends, so a failure to read followed by a failure to write must not produce
        // two messages.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find(path), std::string::npos) << said;
        EXPECT_NE(said.find("default settings"), std::string::npos) << said;
        EXPECT_EQ(s.m_musicVolume, 100);
    }
}

// A --config file in a folder that does not exist: said once, the defaults used, nothing made.
// In a folder that exists, the defaults are written there as for the player's own file.
TEST_F(SettingsFileTest, AnOtherSettingsFileMakesNoFolder) {
    const std::string path = m_folder + "/no/such/settings.ini";
    CSettings s;
    EXPECT_EQ(Load(s, path, false), "zephyrdash: the settings folder " + m_folder +
                                        "/no/such does not exist; the default settings are used\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder));
    EXPECT_EQ(s.m_musicVolume, 100);

    std::filesystem::create_directories(m_folder);
    EXPECT_EQ(Load(s, m_folder + "/other.ini", false), "");
    EXPECT_EQ(ReadAll(m_folder + "/other.ini"), CSettings::DefaultText());
}

}  // namespace
