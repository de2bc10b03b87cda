// Whole headless games and the player's files: a recorded game replays frame
// for frame, the settings and the high score are used only when asked for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "GameRun.h"
#include "TestTempPath.h"
#include "app/CSettings.h"

namespace {

// The player's folders in a fresh temporary home, for the length of a test.
class PlayerHome {
  public:
    // Empties the folder first, since a run that broke off earlier may have left files there.
    explicit PlayerHome(const std::string& name) : m_home(TestTempPath(name)) {
        std::filesystem::remove_all(m_home);
        std::filesystem::create_directories(m_home);
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_PICTURES_DIR"}) {
            const char* old = std::getenv(variable);
            // The value is copied because unsetenv can invalidate the pointer from getenv. The
            // flag tells an unset variable from an empty one.
            m_saved.push_back({variable, old ? old : "", old != nullptr});
            unsetenv(variable);
        }
        // Set only after the loop, which saves and clears HOME along with the others. With the XDG
        // variables gone, their default folders lie below this home.
        setenv("HOME", m_home.c_str(), 1);
    }
    // Puts each variable back, or unsets it again if it was unset, so that later tests in the same
    // process see the environment they started with.
    ~PlayerHome() {
        for (const Saved& saved : m_saved) {
            if (saved.set)
                setenv(saved.name, saved.value.c_str(), 1);
            else
                unsetenv(saved.name);
        }
        std::filesystem::remove_all(m_home);
    }
    const std::string& Path() const { return m_home; }
    std::string DataFolder() const { return m_home + "/.local/share/zephyrdash"; }
    // Looks at direct entries only, and an empty subfolder counts as one, so a test must remove
    // its own files and folders before asking.
    bool IsEmpty() const { return std::filesystem::is_empty(m_home); }

  private:
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::string m_home;
    std::vector<Saved> m_saved;
};

std::vector<std::string> TraceLines(const std::string& path) {
    std::vector<std::string> lines = game_process::ReadLines(path);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TEST(PlayerFilesGameTest, ARecordedGameReplaysFrameForFrameWithItsSeedAndMode) {
    PlayerHome home("record_home");
    const std::string dir = home.Path();
    const std::string recording = dir + "/game.rec";
    game_process::WriteFile(dir + "/in.txt", "0 F12\n2500 F1\n");
    // The pilot plays in 30 FPS mode and switches to 60 FPS mode in stage 1.
    const game_process::RunResult recorded =
        game_process::RunGame({"--headless", "--seed", "31337", "--fps30", "--autopilot", "--frames", "4000",
                               "--input", dir + "/in.txt", "--record", recording, "--trace", dir + "/a.txt"});
    ASSERT_EQ(recorded.status, 0) << recorded.errors;
    EXPECT_EQ(game_process::ReadLines(recording).at(0),
              "# zephyrdash " ZD_VERSION " recording: seed=31337 fps=30 hi=0");

    const game_process::RunResult replayed =
        game_process::RunGame({"--headless", "--input", recording, "--trace", dir + "/b.txt"});
    ASSERT_EQ(replayed.status, 0) << replayed.errors;
    EXPECT_EQ(replayed.errors, "") << "a whole recording of this version replays without a word";
    const std::vector<std::string> a = TraceLines(dir + "/a.txt"), b = TraceLines(dir + "/b.txt");
    ASSERT_EQ(a.size(), 4000u);
    ASSERT_EQ(b.size(), a.size()) << "the replay ends where the recording did";
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(b[i], a[i]) << "frame " << i;
    const GameTraceLine last = GameTraceLine::Parse(a.back());
    EXPECT_EQ(last.Int("stage"), 1) << "the recording covers play";
    EXPECT_GT(last.Int("score"), 0);
    EXPECT_EQ(last.Int("fps60"), 1);
    EXPECT_TRUE(std::filesystem::is_regular_file(recording));
    std::filesystem::remove(recording);
    std::filesystem::remove(dir + "/in.txt");
    std::filesystem::remove(dir + "/a.txt");
    std::filesystem::remove(dir + "/b.txt");
    EXPECT_TRUE(home.IsEmpty()) << "no player file was touched";
}

// A recording made by another version, or cut short, still replays from its
// seed, and says so.
TEST(PlayerFilesGameTest, AnotherVersionsOrACutRecordingReplaysWithAMessage) {
    const std::string path = TestTempPath("other.rec");
    const struct {
        std::string text;
        std::string errors;
    } cases[] = {
        {"# zephyrdash 0.1 recording: seed=5 fps=30 hi=0\n0 F12\n30 Esc\n",
         "zephyrdash: the recording " + path +
             " was made by version 0.1; version " ZD_VERSION " replays it, and may play it otherwise\n"},
        {"# zephyrdash " ZD_VERSION " recording: seed=5 fps=30 hi=0\n0 F12\n20 Z\n",
         "zephyrdash: " + path +
             ":3: the recording ends here without the Esc that ends every recording: it was cut short\n"},
    };
    for (const auto& c : cases) {
        game_process::WriteFile(path, c.text);
        const std::string trace = TestTempPath("other_trace.txt");
        const game_process::RunResult run =
            game_process::RunGame({"--headless", "--input", path, "--frames", "30", "--trace", trace});
        EXPECT_EQ(run.status, 0) << run.errors;
        EXPECT_EQ(run.errors, c.errors);
        const std::vector<std::string> lines = TraceLines(trace);
        ASSERT_EQ(lines.size(), 30u);
        EXPECT_EQ(GameTraceLine::Parse(lines.back()).Int("fps60"), 0) << "the recording's mode";
    }
    std::filesystem::remove(path);
}

TEST(PlayerFilesGameTest, WithConfigAHeadlessRunUsesTheSettingsAndKeepsTheHighScore) {
    PlayerHome home("config_home");
    const std::string dir = home.Path();
    std::filesystem::create_directories(home.DataFolder());
    game_process::WriteFile(home.DataFolder() + "/highscore", "40\n");
    game_process::WriteFile(dir + "/in.txt", "0 F12\n");
    const std::string settings = dir + "/mine.ini";
    game_process::WriteFile(settings, "music_volume = 30\nscaling = wide\n");
    const game_process::RunResult run =
        game_process::RunGame({"--headless", "--seed", "3", "--autopilot", "--frames", "3000", "--input",
                               dir + "/in.txt", "--trace", dir + "/t.txt", "--config", settings});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("zephyrdash: " + settings + ":2: scaling: 'wide'"), std::string::npos)
        << run.errors;
    const std::vector<std::string> trace = TraceLines(dir + "/t.txt");
    ASSERT_EQ(trace.size(), 3000u);
    EXPECT_EQ(GameTraceLine::Parse(trace.front()).Int("hi"), 40)
        << "the kept score is the HI from the first frame";
    const int hi = GameTraceLine::Parse(trace.back()).Int("hi");
    ASSERT_GT(hi, 40) << "the pilot beat it";
    EXPECT_EQ(game_process::ReadFile(home.DataFolder() + "/highscore"), std::to_string(hi) + "\n");

    // A settings file that does not exist yet is written with the defaults; one in a folder
    // that does not exist makes no folder.
    const std::string fresh = dir + "/fresh.ini";
    const game_process::RunResult first =
        game_process::RunGame({"--headless", "--frames", "2", "--config", fresh});
    ASSERT_EQ(first.status, 0) << first.errors;
    EXPECT_EQ(game_process::ReadFile(fresh), CSettings::DefaultText());
    const game_process::RunResult nowhere =
        game_process::RunGame({"--headless", "--frames", "2", "--config", dir + "/new/settings.ini"});
    ASSERT_EQ(nowhere.status, 0) << nowhere.errors;
    EXPECT_EQ(nowhere.errors, "zephyrdash: the settings folder " + dir +
                                  "/new does not exist; the default settings are used\n");
    EXPECT_FALSE(std::filesystem::exists(dir + "/new"));
}

// The pilot loses its first game; once the title is back the new best is on the disk already,
// not only after a clean quit, so a crash or a kill later loses nothing. The game is killed then.
TEST(PlayerFilesGameTest, TheNewBestIsKeptWhenTheGameIsOver) {
    PlayerHome home("game_over_home");
    const std::string trace = home.Path() + "/trace.txt";
    const pid_t pid =
        game_process::StartProgram(ZD_EXE,
                                   {"--headless", "--no-draw", "--seed", "7", "--autopilot", "--frames",
                                    "60000", "--config", home.Path() + "/settings.ini", "--trace", trace},
                                   "", "/dev/null", "/dev/null");
    ASSERT_NE(pid, 0);
    int hi = -1;
    for (int wait = 0; wait < 6000 && hi < 0; ++wait) {  // a minute at most
        std::vector<std::string> lines = TraceLines(trace);
        if (!lines.empty()) lines.pop_back();  // it may be half written
        bool played = false;
        for (const std::string& line : lines) {
            const GameTraceLine frame = GameTraceLine::Parse(line);
            played = played || frame.Int("scene") == 2;
            if (played && frame.Int("scene") == 1) {
                hi = frame.Int("hi");
                break;
            }
        }
        if (hi < 0) usleep(10000);
    }
    const std::string kept = game_process::ReadFile(home.DataFolder() + "/highscore");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_GT(hi, 0) << "the pilot's first game did not end within a minute";
    EXPECT_EQ(kept, std::to_string(hi) + "\n");
}

TEST(PlayerFilesGameTest, WithoutConfigAHeadlessRunTouchesNoPlayerFile) {
    PlayerHome home("untouched_home");
    std::filesystem::create_directories(home.DataFolder());
    game_process::WriteFile(home.DataFolder() + "/highscore", "999999\n");
    const std::string trace = TestTempPath("untouched_trace.txt");
    const game_process::RunResult run =
        game_process::RunGame({"--headless", "--frames", "3", "--trace", trace});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(GameTraceLine::Parse(TraceLines(trace).at(0)).Int("hi"), 0);
    std::filesystem::remove(trace);
    std::filesystem::remove_all(home.DataFolder());
    std::filesystem::remove(home.Path() + "/.local/share");
    std::filesystem::remove(home.Path() + "/.local");
    EXPECT_TRUE(home.IsEmpty()) << "no settings file was written";
}

// The game under a file-size limit of 4 bytes; its messages reach the test through a pipe, which
// the limit does not cover.
game_process::RunResult RunUnderFileSizeLimit(const std::vector<std::string>& gameArgs) {
    std::vector<std::string> args = {
        "-c", "set -o pipefail; \"$@\" 2>&1 >/dev/null | cat >&2", "bash", "prlimit", "--fsize=4", ZD_EXE};
    args.insert(args.end(), gameArgs.begin(), gameArgs.end());
    return game_process::RunProgram("/bin/bash", args);
}

// Under a file-size limit of 4 bytes every write fails: the game goes on to its end, says so,
// and leaves neither a cut screenshot nor a temporary file behind; the old high score stays.
TEST(PlayerFilesGameTest, WritesOverTheFileSizeLimitFailAndLeaveTheOldFilesWhole) {
    PlayerHome home("fsize_home");
    const std::string dir = home.Path();
    std::filesystem::create_directories(home.DataFolder());
    game_process::WriteFile(home.DataFolder() + "/highscore", "40\n");
    game_process::WriteFile(dir + "/in.txt", "0 F12\n");
    const std::string settings = dir + "/mine.ini";
    game_process::WriteFile(settings, "music_volume = 30\n");
    const game_process::RunResult run =
        RunUnderFileSizeLimit({"--headless", "--no-draw", "--seed", "3", "--autopilot", "--frames", "3000",
                               "--input", dir + "/in.txt", "--config", settings});
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.errors.find("zephyrdash: cannot keep the high score: cannot write " + home.DataFolder() +
                              "/highscore.tmp"),
              std::string::npos)
        << run.errors;
    EXPECT_EQ(game_process::ReadFile(home.DataFolder() + "/highscore"), "40\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.DataFolder()), {}), 1);

    const std::string shot = dir + "/shot.png";
    const game_process::RunResult pictured =
        RunUnderFileSizeLimit({"--headless", "--frames", "3", "--screenshot", "1:" + shot});
    EXPECT_EQ(pictured.status, 1) << pictured.errors;
    EXPECT_NE(pictured.errors.find("could not save the screenshot " + shot), std::string::npos)
        << pictured.errors;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(shot), std::string::npos) << entry.path();
}

}  // namespace
