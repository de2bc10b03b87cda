// The player's folders as the freedesktop rules find them, and files
// replaced whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "PlatformUserFiles.h"
#include "TestTempPath.h"

namespace {

// Checks that the config, data and screenshot folders are worked out from environment variables
// and a user-dirs file, and that files are read and replaced as promised. The folder functions
// take their input from the process environment, so each folder test holds an Environment object,
// which sets the variables named in this list and puts them back when it goes out of scope. A
// variable left out of the list would leak in from the machine running the tests. The last test
// works on real files under a temporary root that it clears before and after.
const char* const VARIABLES[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"};

// Sets the environment for one case and puts the old one back afterwards.
class Environment {
  public:
    // A listed variable that the map leaves out is removed, so a case with only HOME never sees an
    // XDG value of the person running the tests. An entry with an empty string is set to empty,
    // which is not the same as unset.
    explicit Environment(const std::map<std::string, std::string>& values) {
        for (const char* name : VARIABLES) {
            const char* old = std::getenv(name);
            // Copied at once, because the setenv or unsetenv below may invalidate the pointer from
            // getenv. The empty optional keeps "was not set" apart from "was set to nothing".
            m_old[name] = old ? std::optional<std::string>(old) : std::nullopt;
            const auto it = values.find(name);
            if (it == values.end())
                unsetenv(name);
            else
                setenv(name, it->second.c_str(), 1);
        }
    }
    ~Environment() {
        for (const auto& [name, value] : m_old) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

  private:
    // An empty optional tells the destructor to unset the variable instead of setting it to an
    // empty string.
    std::map<std::string, std::optional<std::string>> m_old;
};

// The screenshot folder has two shapes: directly under the pictures folder (/pic gives
// /pic/zephyrdash), or inside the data folder when no usable pictures folder is known (/d gives
// /d/zephyrdash/screenshots). With no variable to start from, the answer is an empty string, not a
// relative path.
TEST(UserFilesTest, FoldersFollowTheVariablesElseHome) {
    const struct {
        std::map<std::string, std::string> env;
        const char* config;
        const char* data;
        const char* screenshots;
    } cases[] = {
        {{{"HOME", "/home/p"}},
         "/home/p/.config/zephyrdash",
         "/home/p/.local/share/zephyrdash",
         "/home/p/.local/share/zephyrdash/screenshots"},
        {{{"HOME", "/home/p"},
          {"XDG_CONFIG_HOME", "/c"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_PICTURES_DIR", "/pic"}},
         "/c/zephyrdash",
         "/d/zephyrdash",
         "/pic/zephyrdash"},
        // Relative values are ignored, as the rules ask.
        {{{"HOME", "/home/p"},
          {"XDG_CONFIG_HOME", "rel"},
          {"XDG_DATA_HOME", ""},
          {"XDG_PICTURES_DIR", "pics"}},
         "/home/p/.config/zephyrdash",
         "/home/p/.local/share/zephyrdash",
         "/home/p/.local/share/zephyrdash/screenshots"},
        {{}, "", "", ""},
        {{{"XDG_DATA_HOME", "/d"}}, "", "/d/zephyrdash", "/d/zephyrdash/screenshots"},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so one case's values are undone before the next case sets its
        // own.
        Environment environment(c.env);
        EXPECT_EQ(PlatformConfigFolder(), c.config);
        EXPECT_EQ(PlatformDataFolder(), c.data);
        EXPECT_EQ(PlatformScreenshotFolder(), c.screenshots);
    }
}

TEST(UserFilesTest, ThePicturesFolderComesFromUserDirsWhenTheVariableIsNotSet) {
    const std::string home = TestTempPath("home");
    // The stream below creates the file but not its folder.
    std::filesystem::create_directories(home + "/.config");
    const struct {
        const char* line;
        std::string screenshots;
    } cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"", home + "/Bilder/zephyrdash"},
        {"XDG_PICTURES_DIR=\"/srv/pictures\"", "/srv/pictures/zephyrdash"},
        {"XDG_PICTURES_DIR=\"$HOME/\"", home + "//zephyrdash"},
        {"XDG_PICTURES_DIR=\"$HOME\"", home + "/.local/share/zephyrdash/screenshots"},  // none set
        {"# XDG_PICTURES_DIR=\"/x\"", home + "/.local/share/zephyrdash/screenshots"},
    };
    // With XDG_CONFIG_HOME unset the config folder is home/.config, where the file is written, and
    // with XDG_PICTURES_DIR unset the file decides.
    Environment environment({{"HOME", home}});
    for (const auto& c : cases) {
        // Opening truncates the file, so the line of the last case is gone, and the temporary
        // stream closes it at the end of the statement, before the lookup reads it. The music line
        // comes first to show that other keys are passed over.
        std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                                        << c.line << "\n";
        EXPECT_EQ(PlatformScreenshotFolder(), c.screenshots) << c.line;
    }
    std::filesystem::remove_all(home);
}

TEST(UserFilesTest, FilesAreReplacedWholeAndFoldersMadeWithTheirParents) {
    const std::string root = TestTempPath("replace");
    // Files left by an aborted run would break the Missing check below.
    std::filesystem::remove_all(root);
    std::string error;
    ASSERT_TRUE(PlatformMakeFolders(root + "/a/b", error)) << error;
    ASSERT_TRUE(PlatformMakeFolders(root + "/a/b", error)) << "an existing folder is fine";
    const std::string path = root + "/a/b/file";
    std::string text;
    // A file that is not there gives Missing, while a path that exists but cannot be read as a
    // file, such as the folder further down, gives Failed.
    EXPECT_EQ(PlatformReadFile(path, text, error), ReadResult::Missing);
    ASSERT_TRUE(PlatformReplaceFile(path, "one\n", error)) << error;
    ASSERT_TRUE(PlatformReplaceFile(path, "two\n", error)) << error;
    EXPECT_EQ(PlatformReadFile(path, text, error), ReadResult::Read);
    EXPECT_EQ(text, "two\n");
    // One entry after two replacements: no helper file stays behind beside the target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root + "/a/b"), {}), 1);

    EXPECT_EQ(PlatformReadFile(root + "/a", text, error), ReadResult::Failed);  // a folder
    // A regular file cannot have a child folder, and the message must name the path that was in
    // the way.
    EXPECT_FALSE(PlatformMakeFolders(path + "/c", error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    // Replacing a file does not make its parent folder; that takes a PlatformMakeFolders call
    // first.
    EXPECT_FALSE(PlatformReplaceFile(root + "/none/file", "x", error));
    EXPECT_FALSE(PlatformMakeFolders("", error));
    std::filesystem::remove_all(root);
}

// What stands in a player file's place is read only when it is a regular file
// of a sane size: a FIFO would block forever, a link to /dev/zero never ends.
TEST(UserFilesTest, OnlyRegularFilesOfASaneSizeAreRead) {
    const std::string root = TestTempPath("special");
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    ASSERT_EQ(mkfifo((root + "/fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", root + "/zero");
    std::filesystem::create_directories(root + "/folder");
    std::ofstream(root + "/large").close();
    std::filesystem::resize_file(root + "/large", PLATFORM_MAX_USER_FILE_BYTES + 1);
    std::ofstream(root + "/largest").close();
    std::filesystem::resize_file(root + "/largest", PLATFORM_MAX_USER_FILE_BYTES);
    const struct {
        const char* name;
        ReadResult result;
        const char* error;
    } cases[] = {
        {"fifo", ReadResult::Failed, "not a regular file"},
        {"zero", ReadResult::Failed, "not a regular file"},
        {"folder", ReadResult::Failed, "not a regular file"},
        {"large", ReadResult::Failed, "larger than 1 MB"},
        {"largest", ReadResult::Read, ""},
    };
    for (const auto& c : cases) {
        std::string text = "old", error;
        EXPECT_EQ(PlatformReadFile(root + "/" + c.name, text, error), c.result) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(text.size(), c.result == ReadResult::Read ? PLATFORM_MAX_USER_FILE_BYTES : 0u) << c.name;
    }
    std::filesystem::remove_all(root);
}

}  // namespace
