// The kept high score: round trip, damaged files, and writes that fail
// half-way never costing the old score.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TestTempPath.h"
#include "app/CHighScoreFile.h"

namespace {

// Gives each test a kept file two folders below the temporary directory. Neither the file nor its
// folder exists at the start, so a test creates what it needs.
class HighScoreFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_folder = TestTempPath("highscore") + "/zephyrdash";
        m_path = m_folder + "/" + CHighScoreFile::FILE_NAME;
        std::filesystem::remove_all(m_folder);
    }
    // Removes the parent of m_folder, because the path made in SetUp has two levels of its own.
    void TearDown() override { std::filesystem::remove_all(std::filesystem::path(m_folder).parent_path()); }
    // A missing file reads as an empty string too.
    std::string Contents() const {
        std::ifstream file(m_path);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }
    void Write(const std::string& text) const {
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_path, std::ios::binary) << text;
    }
    // Captures standard error around the load, so a test can check the score and the message
    // together.
    int Load(CHighScoreFile& file, std::string& said) const {
        ::testing::internal::CaptureStderr();
        const int score = file.Load(m_folder);
        said = ::testing::internal::GetCapturedStderr();
        return score;
    }
    // Only the kept file is in the folder: no temporary file was left behind.
    bool OnlyTheFile() const {
        // The kept file counts 1 and any other entry 100, so one leftover beside it gives 101 and
        // only the file alone gives 1.
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            entries += entry.path() == m_path ? 1 : 100;
        return entries == 1;
    }
    std::string m_folder, m_path;
};

TEST_F(HighScoreFileTest, AScoreIsKeptOnlyWhenItBeatsTheKeptOne) {
    std::string said;
    CHighScoreFile first;
    EXPECT_EQ(Load(first, said), 0);  // no folder yet
    EXPECT_EQ(said, "");
    // 0 does not beat the 0 of a missing file, so the call succeeds without creating the folder.
    EXPECT_TRUE(first.Keep(0));
    EXPECT_FALSE(std::filesystem::exists(m_folder)) << "nothing to keep yet";
    EXPECT_TRUE(first.Keep(12340));
    EXPECT_EQ(Contents(), "12340\n");
    // True means that nothing failed, not that something was written: 500 is below 12340 and the
    // file stays as it is.
    EXPECT_TRUE(first.Keep(500));
    EXPECT_EQ(Contents(), "12340\n");

    CHighScoreFile second;
    EXPECT_EQ(Load(second, said), 12340);
    EXPECT_TRUE(second.Keep(12341));
    EXPECT_EQ(Contents(), "12341\n");
    EXPECT_TRUE(OnlyTheFile());

    CHighScoreFile unused;  // never loaded: writes nothing (a headless run)
    EXPECT_TRUE(unused.Keep(99999));
    EXPECT_EQ(Contents(), "12341\n");
}

// Every digit, and every score up to the largest that can be kept, reads back as written.
TEST_F(HighScoreFileTest, EveryKeptScoreReadsBack) {
    const struct {
        const char* text;
        int score;
    } cases[] = {{"0\n", 0}, {"99\n", 99}, {"1234567890\n", 1234567890}, {"2147483647\n", 2147483647}};
    for (const auto& c : cases) {
        Write(c.text);
        CHighScoreFile file;
        std::string said;
        EXPECT_EQ(Load(file, said), c.score);
        EXPECT_EQ(said, "") << c.text;
    }
}

TEST_F(HighScoreFileTest, ADamagedFileIsNamedIgnoredAndKeptUntilANewHighScore) {
    // The file must be one plain number and a line end: "12" lacks the line end, "12 \n" has a
    // space, and 3000000000 is above 2147483647, the largest int.
    const char* damaged[] = {"",      "\n",           "12",     "abc\n",     "-5\n",
                             "12 \n", "3000000000\n", "1\n2\n", "\x01\xff\n"};
    for (const char* text : damaged) {
        Write(text);
        std::string said;
        CHighScoreFile file;
        EXPECT_EQ(Load(file, said), 0) << text;
        EXPECT_EQ(said, "zephyrdash: the high score file " + m_path +
                            " is damaged; it is ignored and kept until a new high score replaces it\n");
        EXPECT_EQ(Contents(), text);
        EXPECT_TRUE(file.Keep(0));
        EXPECT_EQ(Contents(), text) << "a score of 0 is no new high score";
        // A damaged file counts as a score of 0, so 70 is enough to replace it.
        EXPECT_TRUE(file.Keep(70));
        EXPECT_EQ(Contents(), "70\n");
    }
}

// A FIFO in the file's place is named once, read as no score, and a new high
// score replaces it as it would a damaged file.
TEST_F(HighScoreFileTest, AFileThatIsNoRegularFileIsNamedAndReplacedByANewHighScore) {
    std::filesystem::create_directories(m_folder);
    ASSERT_EQ(mkfifo(m_path.c_str(), 0600), 0);
    std::string said;
    CHighScoreFile file;
    EXPECT_EQ(Load(file, said), 0);
    EXPECT_EQ(said, "zephyrdash: cannot read the high score " + m_path + ": not a regular file\n");
    EXPECT_TRUE(file.Keep(70));
    EXPECT_EQ(Contents(), "70\n");
    EXPECT_TRUE(OnlyTheFile());
}

TEST_F(HighScoreFileTest, AWriteCutShortLeavesTheOldScore) {
    Write("800\n");
    // A crash after the temporary file was written, before the rename: the
    // temporary file is left, the kept file is the old one. The next write
    // removes it, and leaves that of a game still running.
    const pid_t gone = fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string stale = m_path + ".tmp" + std::to_string(gone);
    const std::string running = m_path + ".tmp" + std::to_string(getppid());
    std::ofstream(stale) << "9";
    std::ofstream(running) << "9";
    std::string said;
    CHighScoreFile file;
    EXPECT_EQ(Load(file, said), 800);
    EXPECT_EQ(said, "");
    EXPECT_TRUE(file.Keep(900));
    EXPECT_EQ(Contents(), "900\n");
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(running));
    std::filesystem::remove(running);

    // A full disk: the new file cannot be written whole.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{2, 2};  // bytes a file may hold
        setrlimit(RLIMIT_FSIZE, &limit);
        std::freopen("/dev/null", "w", stderr);
        _exit(file.Keep(123456) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << "the write must fail";
    EXPECT_EQ(Contents(), "900\n");
    EXPECT_TRUE(OnlyTheFile());
}

TEST_F(HighScoreFileTest, AFolderThatCannotBeWrittenIsSaidOnce) {
    std::filesystem::create_directories(std::filesystem::path(m_folder).parent_path());
    // A plain file under the folder's name blocks creating the folder even for root, whom
    // permissions would not stop.
    std::ofstream(m_folder) << "a file where the folder should be\n";
    std::string said;
    CHighScoreFile file;
    EXPECT_EQ(Load(file, said), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(file.Keep(10));
    EXPECT_FALSE(file.Keep(20));
    said = ::testing::internal::GetCapturedStderr();
    // Both calls fail, yet only one line is printed, so the second failure is silent.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("cannot keep the high score"), std::string::npos) << said;
}

}  // namespace
