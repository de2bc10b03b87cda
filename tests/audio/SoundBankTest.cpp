#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "PlatformConfig.h"
#include "TestSounds.h"
#include "audio/SoundBank.h"
#include "win/PlatformClock.h"
#include "win/windows.h"

namespace {

namespace fs = std::filesystem;

// The bank on SDL's dummy driver with test sounds under a data root of its
// own. The clock is virtual: Sleep moves the players' 50 ms rule along
// while the mixer plays in real time.
class SoundBankTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        s_root = testsounds::ScratchFolder();
        fs::create_directories(s_root / "data" / "sound");
        Write("short.wav", testsounds::Wav(20));
        Write("long.wav", testsounds::Wav(2000));
        Write("tune.mid", testsounds::Midi(16));
        Write("TUNE2.MID", testsounds::Midi(16));
        std::vector<uint8_t> damaged = testsounds::Wav(100);
        damaged.resize(60);
        Write("noise.mid", {'M', 'T', 'h', 'd', 1, 2, 3});
        // A file's failure is shown once in a process: each test that plays a
        // failing file has files of its own.
        Write("damaged.wav", damaged);
        Write("cut.wav", damaged);
        Write("broken.wav", damaged);
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }
    static void Write(const char* name, const std::vector<uint8_t>& bytes) {
        testsounds::WriteFile((s_root / "data" / "sound" / name).string(), bytes);
    }

    // The driver, data root and clock are set before InitSound, and the capture starts before it
    // too, so that errors during start-up also reach TearDown's check.
    void SetUp() override {
        testsounds::UseDummyAudioUnlessSet();
        GetPlatformConfig().headless = true;
        GetPlatformConfig().dataRoot = s_root.string();
        PlatformUseVirtualClock(true);
        testing::internal::CaptureStderr();
        ASSERT_EQ(InitSound(), 1);
    }
    // Closes the bank before taking the capture, so errors reported while closing count as well.
    // Tests that provoke errors set m_expectErrors to skip the check.
    void TearDown() override {
        ExitSound();
        std::string errors = testing::internal::GetCapturedStderr();
        if (!m_expectErrors) {
            EXPECT_EQ(errors.find("Error:"), std::string::npos) << errors;
        }
        PlatformUseVirtualClock(false);
        GetPlatformConfig().dataRoot = ".";
    }
    // Ends the 50 ms after the last load.
    static void PassBusyTime() { Sleep(60); }

    static fs::path s_root;
    bool m_expectErrors = false;
};

fs::path SoundBankTest::s_root;

TEST_F(SoundBankTest, EffectsTakeTheFirstFreeChannelAndTheTwentiethIsDropped) {
    // Effects use channels 1 to 19, since 0 belongs to the music. The clock stands still during
    // the loop, so the 20 ms sounds keep their channels busy even if the mixer has finished them.
    for (int i = 1; i <= 19; ++i) EXPECT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), i);
    EXPECT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), -1);
    EXPECT_EQ(FindFreeChannel(), -1);
}

TEST_F(SoundBankTest, AFinishedEffectCountsAsPlayingForFiftyMilliseconds) {
    ASSERT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), 1);
    SDL_Delay(300);  // the 20 ms sound is over in real time
    EXPECT_EQ(g_Sound[1].IsPlaying(), 1);
    EXPECT_EQ(FindFreeChannel(), 2);
    // The load was at virtual time 0, as SDL_Delay didn't move this clock: at 49 ms the channel is
    // still busy, at exactly 50 ms it is free.
    Sleep(49);
    EXPECT_EQ(g_Sound[1].IsPlaying(), 1);
    Sleep(1);
    EXPECT_EQ(g_Sound[1].IsPlaying(), 0);
    EXPECT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), 1);
}

TEST_F(SoundBankTest, ALoopingEffectHoldsItsChannelUntilStopped) {
    ASSERT_EQ(PlaySE(".\\data\\sound\\short.wav", 1), 1);
    PassBusyTime();
    // Ten times the length of the 20 ms sound, so with the busy time over as well, just the repeat
    // can keep the channel playing.
    SDL_Delay(200);
    EXPECT_EQ(g_Sound[1].IsPlaying(), 1);
    EXPECT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), 2);
    EXPECT_EQ(StopSE(1), 1);
    PassBusyTime();
    EXPECT_EQ(g_Sound[1].IsPlaying(), 0);
    EXPECT_EQ(FindFreeChannel(), 1);
}

TEST_F(SoundBankTest, PlayBgmReplacesTheMusic) {
    ASSERT_EQ(PlayBGM(".\\data\\sound\\long.wav", 1), 1);
    ASSERT_EQ(PlayBGM(".\\data\\sound\\tune.mid", 1), 1);  // within 50 ms: the old piece is stopped too
    // Asks the mixer itself, because IsPlaying would give 1 for the new load's 50 ms. The old wave
    // was repeating and can't have ended on its own, so a 0 here means PlayBGM halted it.
    EXPECT_EQ(Mix_Playing(0), 0);
    PassBusyTime();
    EXPECT_EQ(g_Sound[0].IsPlaying(), 1);
    ASSERT_EQ(PlayBGM(".\\data\\sound\\short.wav", 0), 1);
    // Both waits are needed: the real one lets the mixer finish the sound, the virtual one ends
    // the busy time.
    SDL_Delay(300);
    PassBusyTime();
    EXPECT_EQ(g_Sound[0].IsPlaying(), 0);
    EXPECT_EQ(Mix_Playing(-1), 0);  // nothing of the earlier pieces goes on
}

TEST_F(SoundBankTest, StopBgmSilencesTheMusicAndStoppingTwiceDoesNothing) {
    ASSERT_EQ(PlayBGM(".\\data\\sound\\TUNE2.MID", 1), 1);  // upper-case name: MIDI too
    PassBusyTime();
    EXPECT_EQ(g_Sound[0].IsPlaying(), 1);
    EXPECT_EQ(StopBGM(), 1);
    EXPECT_EQ(g_Sound[0].IsPlaying(), 0);
    EXPECT_EQ(StopBGM(), 1);
    EXPECT_EQ(g_Sound[0].IsPlaying(), 0);
}

// Stands in for the players and counts the effects it is asked to play.
class CountingBackend : public SoundBackend {
  public:
    int InitSound() override { return 1; }
    int ExitSound() override { return 1; }
    int FindFreeChannel() override { return 7; }
    int LoadSE(const char*) override { return 1; }
    int PlaySE(const char*, int) override {
        ++m_plays;
        return 7;
    }
    int StopSE(int) override { return 1; }
    int PlayBGM(const char*, int) override { return 1; }
    int StopBGM() override { return 1; }

    int m_plays = 0;
};

TEST_F(SoundBankTest, ASetBackendTakesTheOperationsUntilThePlayersArePutBack) {
    CountingBackend backend;
    SetSoundBackend(&backend);
    EXPECT_EQ(PlaySE(".\\data\\sound\\long.wav", 0), 7);
    EXPECT_EQ(backend.m_plays, 1);
    EXPECT_EQ(g_Sound[1].IsPlaying(), 0);
    SetSoundBackend(nullptr);
    EXPECT_EQ(PlaySE(".\\data\\sound\\long.wav", 0), 1);
    EXPECT_EQ(backend.m_plays, 1);
}

TEST_F(SoundBankTest, StoppingPlayersThatNeverPlayedDoesNothing) {
    EXPECT_EQ(StopBGM(), 1);
    // Covers the channels just outside the range (-1 and 20), the music's channel 0, and idle
    // effect channels; StopSE returns 1 for them all.
    for (int channel : {-1, 0, 5, 19, 20}) EXPECT_EQ(StopSE(channel), 1) << channel;
    EXPECT_EQ(FindFreeChannel(), 1);
}

TEST_F(SoundBankTest, MidiFromMemoryIsKnownByItsHeader) {
    std::vector<uint8_t> midi = testsounds::Midi(4);
    // With a size other than 0 the first argument is the data itself; with size 0, as in the
    // start-up test below, it is a path.
    EXPECT_EQ(
        g_Sound[3].PlaySub(reinterpret_cast<const char*>(midi.data()), 1, static_cast<DWORD>(midi.size())),
        1);
    EXPECT_EQ(g_Sound[3].IsPlaying(), 1);  // loaded: busy for 50 ms
    std::vector<uint8_t> wave = testsounds::Wav(10);
    EXPECT_EQ(
        g_Sound[4].PlaySub(reinterpret_cast<const char*>(wave.data()), 0, static_cast<DWORD>(wave.size())),
        1);
}

TEST_F(SoundBankTest, MissingOrDamagedFilesAreReportedAndLeaveTheChannelFree) {
    m_expectErrors = true;
    struct Case {
        const char* path;
        bool music;
    };
    const Case cases[] = {{".\\data\\sound\\missing.wav", false},
                          {".\\data\\sound\\damaged.wav", false},
                          {".\\data\\sound\\noise.mid", true},
                          {".\\data\\sound\\missing.mid", true}};
    for (const Case& c : cases) {
        // Drops what was captured so far and starts again, so that the text compared below comes
        // from this one play. The capture restarted after the play is the one the next round or
        // TearDown takes.
        testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        if (c.music)
            EXPECT_EQ(PlayBGM(c.path, 1), 0);
        else
            EXPECT_EQ(PlaySE(c.path, 0), -1);
        std::string errors = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        EXPECT_EQ(errors, std::string("Error: FAILED CDMusic::PlaySub LoadObjectFromFile[") + c.path + "]\n");
        // A failed load must not use up a channel: the first effect channel is still the next one
        // given out.
        EXPECT_EQ(FindFreeChannel(), 1);
        EXPECT_EQ(g_Sound[0].IsPlaying(), 0);
    }
    // The path has 13 + 1500 + 4 = 1517 characters, of which the message shows the first 1024.
    std::string longPath = ".\\data\\sound\\" + std::string(1500, 'x') + ".wav";
    testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_EQ(PlaySE(longPath.c_str(), 0), -1);
    std::string errors = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_EQ(errors,
              "Error: FAILED CDMusic::PlaySub LoadObjectFromFile[" + longPath.substr(0, 1024) + "]\n");
}

TEST_F(SoundBankTest, AFailingEffectIsReportedOnItsFirstPlayOnly) {
    m_expectErrors = true;
    const struct {
        const char* path;
        bool reported;
    } plays[] = {{".\\data\\sound\\absent.wav", true},
                 {".\\data\\sound\\absent.wav", false},
                 {".\\data\\sound\\broken.wav", true},
                 {".\\data\\sound\\absent.wav", false},
                 {".\\data\\sound\\broken.wav", false}};
    for (const auto& play : plays) {
        testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        EXPECT_EQ(PlaySE(play.path, 0), -1);
        const std::string errors = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        EXPECT_EQ(errors.empty(), !play.reported) << play.path << ": " << errors;
    }
    EXPECT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), 1);  // other effects still play
}

TEST_F(SoundBankTest, PlayersSharingAFileStartAndStopApart) {
    ASSERT_EQ(PlaySE(".\\data\\sound\\short.wav", 1), 1);
    ASSERT_EQ(PlaySE(".\\data\\sound\\short.wav", 0), 2);  // the same file once: it does not repeat
    ASSERT_EQ(PlaySE(".\\data\\sound\\long.wav", 0), 3);
    ASSERT_EQ(PlaySE(".\\data\\sound\\long.wav", 0), 4);
    EXPECT_EQ(StopSE(3), 1);
    SDL_Delay(300);
    PassBusyTime();
    EXPECT_EQ(g_Sound[1].IsPlaying(), 1);
    EXPECT_EQ(g_Sound[2].IsPlaying(), 0);
    EXPECT_EQ(g_Sound[3].IsPlaying(), 0);
    EXPECT_EQ(g_Sound[4].IsPlaying(), 1);
}

// The file is gone by the time it plays: the loaded sound is all it needs.
TEST_F(SoundBankTest, ALoadedEffectPlaysWithoutReadingItsFileAgain) {
    Write("ahead.wav", testsounds::Wav(2000));
    ASSERT_EQ(LoadSE(".\\data\\sound\\ahead.wav"), 1);
    fs::remove(s_root / "data" / "sound" / "ahead.wav");
    for (int channel = 1; channel <= 2; ++channel) EXPECT_EQ(PlaySE(".\\data\\sound\\ahead.wav", 0), channel);
    PassBusyTime();
    EXPECT_EQ(g_Sound[1].IsPlaying(), 1);
    EXPECT_EQ(g_Sound[2].IsPlaying(), 1);
}

// A file that cannot be loaded is reported when it is loaded; its plays then fail silently.
TEST_F(SoundBankTest, AnEffectThatFailsToLoadIsReportedOnceNamingTheFile) {
    m_expectErrors = true;
    for (const char* path : {".\\data\\sound\\nowhere.wav", ".\\data\\sound\\cut.wav"}) {
        testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        EXPECT_EQ(LoadSE(path), 0);
        EXPECT_EQ(LoadSE(path), 0);
        for (int play = 0; play < 3; ++play) EXPECT_EQ(PlaySE(path, 0), -1);
        const std::string errors = testing::internal::GetCapturedStderr();
        testing::internal::CaptureStderr();
        EXPECT_EQ(errors, std::string("Error: FAILED CDMusic::Preload LoadObjectFromFile[") + path + "]\n");
    }
    EXPECT_EQ(FindFreeChannel(), 1);
}

// Runs `body` in a fresh process (no sound started yet) with a pause.wav
// and a title.mid to play, and expects it to exit with 0; its stderr is
// shown when it does not.
void RunInFreshProcess(const std::function<bool()>& body) {
    // The threadsafe style starts the test program anew for the child instead of just forking, so
    // the child doesn't inherit a sound system that earlier tests have already started.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            fs::path root = testsounds::ScratchFolder();
            fs::create_directories(root / "data" / "sound");
            testsounds::WriteFile((root / "data" / "sound" / "pause.wav").string(), testsounds::Wav(100));
            testsounds::WriteFile((root / "data" / "sound" / "title.mid").string(), testsounds::Midi(8));
            GetPlatformConfig().headless = true;
            GetPlatformConfig().dataRoot = root.string();
            bool ok = body();
            fs::remove_all(root);
            exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

int Count(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(SoundBankStartTest, WithoutAnAudioDeviceTheGameGoesOnSilently) {
    RunInFreshProcess([] {
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        testing::internal::CaptureStderr();
        bool ok = InitSound() == 0;
        ok = ok && PlaySE(".\\data\\sound\\pause.wav", 0) == 1 && StopSE(1) == 1;
        ok = ok && PlayBGM(".\\data\\sound\\title.mid", 1) == 1 && StopBGM() == 1;
        ok = ok && LoadSE(".\\data\\sound\\pause.wav") == 1 && ExitSound() == 1;
        std::string errors = testing::internal::GetCapturedStderr();
        fprintf(stderr, "%s", errors.c_str());
        return ok && Count(errors, "Error:") == 1 &&
               Count(errors, "Error: FAILED CDMusic::Init InitAudio\n") == 1;
    });
}

TEST(SoundBankStartTest, WhenDirectMusicCannotStartEveryOperationSaysSo) {
    RunInFreshProcess([] {
        CoUninitialize();  // undo the players' start of the object runtime
        testing::internal::CaptureStderr();
        // Loading ahead says nothing: the plays report it.
        bool ok = InitSound() == 0 && LoadSE(".\\data\\sound\\pause.wav") == 0 &&
                  PlaySE(".\\data\\sound\\pause.wav", 0) == -1 && StopSE(3) == 0 &&
                  PlayBGM(".\\data\\sound\\title.mid", 1) == 0 && StopBGM() == 0;
        bool playSub = false;
        try {
            g_Sound[2].PlaySub(".\\data\\sound\\pause.wav", 0, 0);
        } catch (const char* text) {
            playSub = std::string(text) == "CDMusic::PlaySub [CDMusicが初期化されていません]";
        }
        std::string errors = testing::internal::GetCapturedStderr();
        fprintf(stderr, "%s", errors.c_str());
        const std::string notReady = "Error: CDMusic::SetRepeat [CDMusicが初期化されていません]\n";
        return ok && playSub &&
               errors == "Error: FAILED CDMusic::Init CoCreateInstance[CLSID_DirectMusicLoader]\n" +
                             notReady + notReady + notReady + notReady;
    });
}

// A WAV file of `bytes` of silence, sparse on the disk.
void WriteSilence(const fs::path& path, uint32_t bytes) {
    std::vector<uint8_t> header = testsounds::Wav(0);
    for (int i = 0; i < 4; ++i) {
        header[4 + i] = static_cast<uint8_t>((bytes - 8) >> (8 * i));
        header[40 + i] = static_cast<uint8_t>((bytes - header.size()) >> (8 * i));
    }
    testsounds::WriteFile(path.string(), header);
    fs::resize_file(path, bytes);
}

// The address space the process holds now, in bytes.
rlim_t AddressSpaceInUse() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word != "VmSize:") continue;
        rlim_t kilobytes = 0;
        status >> kilobytes;
        return kilobytes * 1024;
    }
    return 0;
}

// An effect too large for the memory left is a message naming it, in a process that goes on: a
// child process with 1 MB of address space to spare loads an effect of 64 MB, the most a sound
// file may hold (and more than the heap's reserve of a thread could lend it).
TEST_F(SoundBankTest, RunningOutOfMemoryWhileLoadingAnEffectIsAMessageNamingIt) {
    m_expectErrors = true;
    WriteSilence(s_root / "data" / "sound" / "large.wav", 64 << 20);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t limit = AddressSpaceInUse() + 1024 * 1024;
        const rlimit space{limit, limit};
        setrlimit(RLIMIT_AS, &space);
        const bool loaded = LoadSE(".\\data\\sound\\large.wav") == 1;
        std::fflush(stderr);
        _exit(loaded ? 3 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the load must fail";
    const std::string errors = testing::internal::GetCapturedStderr();
    testing::internal::CaptureStderr();
    EXPECT_NE(errors.find("Error: FAILED CDMusic::Preload out of memory[.\\data\\sound\\large.wav]\n"),
              std::string::npos)
        << errors;
}

}  // namespace
