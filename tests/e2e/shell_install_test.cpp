// The installed game: what `cmake --install` lays out, and the installed
// program running from a folder that is not its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/CCommandLine.h"
#include "shell_run.h"

namespace {

namespace fs = std::filesystem;
using shell_test::ReadFile;
using shell_test::RunGame;
using shell_test::RunProgram;

// Installs the built tree once into a temporary prefix that the tests of this suite share, so a
// test that changes the tree has to restore it.
class ShellInstallTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_prefix = TestTempPath("prefix");
        // Files from an earlier run would otherwise hide that the install no longer lays them out.
        fs::remove_all(s_prefix);
        s_install = RunProgram(ZD_CMAKE, {"--install", ZD_BINARY_DIR, "--prefix", s_prefix});
    }
    static void TearDownTestSuite() { fs::remove_all(s_prefix); }
    // A fatal failure in SetUp keeps the test body from running, so a failed install is reported
    // with its own stderr and not as a series of missing files.
    void SetUp() override { ASSERT_EQ(s_install.status, 0) << s_install.errors; }
    static std::string s_prefix;
    static shell_test::RunResult s_install;
};

std::string ShellInstallTest::s_prefix;
shell_test::RunResult ShellInstallTest::s_install;

TEST_F(ShellInstallTest, LaysOutProgramContentDesktopEntryIconsAndManualPage) {
    for (const char* file : {"bin/zephyrdash", "share/zephyrdash/data/graphics/font.tga",
                             "share/zephyrdash/data/sound/pause.wav", "share/applications/zephyrdash.desktop",
                             "share/icons/hicolor/32x32/apps/zephyrdash.png",
                             "share/icons/hicolor/16x16/apps/zephyrdash.png", "share/man/man6/zephyrdash.6"})
        EXPECT_TRUE(fs::is_regular_file(s_prefix + "/" + file)) << file;
    const std::string desktop = ReadFile(s_prefix + "/share/applications/zephyrdash.desktop");
    EXPECT_NE(desktop.find("Exec=zephyrdash\n"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=zephyrdash\n"), std::string::npos);
    // A PNG file starts with the byte 0x89 followed by the letters "PNG", hence the comparison
    // from index 1.
    EXPECT_EQ(ReadFile(s_prefix + "/share/icons/hicolor/32x32/apps/zephyrdash.png").compare(1, 3, "PNG"), 0);
}

TEST_F(ShellInstallTest, ManualPageListsEveryOptionAndKey) {
    const std::string manual = ReadFile(s_prefix + "/share/man/man6/zephyrdash.6");
    EXPECT_NE(manual.find("Zephyrdash " ZD_VERSION), std::string::npos);
    for (int i = 0; i < CCommandLine::OPTION_COUNT; ++i) {
        std::string name = CCommandLine::OPTIONS[i].name;  // written \-\-name in roff
        // Drops the two leading dashes and puts the escaped ones in their place: "--seed" becomes
        // "\-\-seed".
        name = "\\-\\-" + name.substr(2);
        EXPECT_NE(manual.find(name), std::string::npos) << name;
    }
    // The line end belongs to the searched text: without it ".B F1" would also be found in ".B
    // F12".
    for (const char* key : {"Arrow keys", "numeric pad", ".B Z\n", ".B X\n", ".B C\n", ".B Esc\n", ".B F1\n",
                            ".B F2\n", ".B F3\n", ".B F12\n"})
        EXPECT_NE(manual.find(key), std::string::npos) << key;
}

// From a folder with a data/ of its own, as a player's home folder may
// have, and after the whole tree was moved elsewhere.
TEST_F(ShellInstallTest, TheInstalledGameRunsFromAnyFolderAlsoAfterTheTreeMoved) {
    const std::string elsewhere = TestTempPath("elsewhere");
    // The decoy data folder holds no content, so a program that settled for the current folder's
    // data/ could not start.
    fs::create_directories(elsewhere + "/data/graphics");
    const std::string moved = TestTempPath("moved-prefix");
    fs::remove_all(moved);
    for (const std::string& prefix : {s_prefix, moved}) {
        // The first pass runs the tree where it was installed; the second moves it before running,
        // so a path fixed at install time would no longer lead to the content.
        if (prefix == moved) fs::rename(s_prefix, moved);
        const shell_test::RunResult run =
            RunProgram(prefix + "/bin/zephyrdash", {"--headless", "--frames", "300"}, elsewhere);
        EXPECT_EQ(run.status, 0) << prefix;
        EXPECT_EQ(run.errors, "") << prefix;
    }
    // Puts the shared prefix back for the other tests and for TearDownTestSuite, which removes it
    // by its original path.
    fs::rename(moved, s_prefix);
    fs::remove_all(elsewhere);
}

TEST(ShellOptions, HelpAndVersionPrintAndExitZero) {
    const shell_test::RunResult help = RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.errors, "");
    // rfind with position 0 can match only at the very start, so this reads "the output begins
    // with the usage text".
    EXPECT_EQ(help.output.rfind(CCommandLine::USAGE, 0), 0u) << help.output;
    for (int i = 0; i < CCommandLine::OPTION_COUNT; ++i)
        EXPECT_NE(help.output.find(std::string("  ") + CCommandLine::OPTIONS[i].name), std::string::npos)
            << CCommandLine::OPTIONS[i].name;

    // Asking for the version together with a run still prints just the version line, which the
    // exact comparison below demands.
    const shell_test::RunResult version = RunGame({"--version", "--frames", "1"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, "zephyrdash " ZD_VERSION "\n");
}

TEST(ShellOptions, TheReadmeNamesEveryOption) {
    const std::string readme = ReadFile(ZD_SOURCE_DIR "/README.md");
    // Only the opening backtick is searched for, so the README may write an argument after the
    // name within the same code span.
    for (int i = 0; i < CCommandLine::OPTION_COUNT; ++i)
        EXPECT_NE(readme.find(std::string("`") + CCommandLine::OPTIONS[i].name), std::string::npos)
            << CCommandLine::OPTIONS[i].name;
}

}  // namespace
