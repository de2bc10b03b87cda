#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "PlatformConfig.h"
#include "TestSounds.h"
#include "music/SoundFontSearch.h"
#include "music/dmusici.h"

namespace {

// A performance on SDL's dummy audio driver, with a loader to make segments.
class PerformanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Has to come before InitAudio, since SDL reads the driver's name from the environment
        // when audio is opened.
        testsounds::UseDummyAudioUnlessSet();
        // Without this, CoCreateInstance answers CO_E_NOTINITIALIZED.
        CoInitialize(nullptr);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicLoader, nullptr, CLSCTX_INPROC, IID_IDirectMusicLoader8,
                                   reinterpret_cast<void**>(&m_loader)),
                  S_OK);
        ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                                   IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&m_performance)),
                  S_OK);
        ASSERT_EQ(m_performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 64,
                                           DMUS_AUDIOF_ALL, nullptr),
                  S_OK);
    }
    // Works from the inside out: segments, paths and states go while the performance is still
    // open, then the performance closes, and COM ends last, when no object is left.
    void TearDown() override {
        for (IUnknown* object : m_objects) object->Release();
        m_performance->CloseDown();
        m_performance->Release();
        m_loader->Release();
        CoUninitialize();
    }

    // Hands one reference over to the fixture, to be released in TearDown, and returns the same
    // pointer with its own type, so that calls can be nested. Do not also release a kept object in
    // the test.
    template <class T>
    T* Keep(T* object) {
        m_objects.push_back(object);
        return object;
    }
    // Loads a segment from memory and downloads it, ready for Start. With repeats at 0 it plays
    // once.
    IDirectMusicSegment8* Segment(const std::vector<uint8_t>& bytes, DWORD repeats = 0) {
        DMUS_OBJECTDESC description = {};
        description.dwSize = sizeof description;
        // Names the fields of the description that are filled in; the loader is to go by the
        // memory block, not by a file name.
        description.dwValidData = DMUS_OBJ_CLASS | DMUS_OBJ_MEMORY;
        description.guidClass = CLSID_DirectMusicSegment;
        // Points straight into the caller's vector, which is often a temporary that ends with the
        // calling statement. The cast is needed because the field is not const.
        description.pbMemData = const_cast<BYTE*>(bytes.data());
        description.llMemLength = static_cast<LONGLONG>(bytes.size());
        IDirectMusicSegment8* segment = nullptr;
        EXPECT_EQ(
            m_loader->GetObject(&description, IID_IDirectMusicSegment8, reinterpret_cast<void**>(&segment)),
            S_OK);
        // EXPECT_EQ lets the test run on after a failed load, so the pointer must be checked
        // before it is used.
        if (!segment) return nullptr;
        EXPECT_EQ(segment->Download(m_performance), S_OK);
        segment->SetRepeats(repeats);
        return Keep(segment);
    }
    // Each call makes a new 3D path, already activated by the TRUE, so a test can hold several
    // side by side.
    IDirectMusicAudioPath* Path() {
        IDirectMusicAudioPath* path = nullptr;
        EXPECT_EQ(m_performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path), S_OK);
        return Keep(path);
    }
    // The flags choose the kind of sound: DMUS_SEGF_SECONDARY starts an effect, 0 starts the
    // music. A null path means the default path.
    IDirectMusicSegmentState* Start(IDirectMusicSegment8* segment, DWORD flags, IDirectMusicAudioPath* path) {
        IDirectMusicSegmentState* state = nullptr;
        EXPECT_EQ(m_performance->PlaySegmentEx(segment, nullptr, nullptr, flags, 0, &state, nullptr, path),
                  S_OK);
        // A null state must stay off the list, because TearDown calls Release on all entries.
        return state ? Keep(state) : nullptr;
    }
    // Asks about this one start of a segment, not about the segment, which may be sounding several
    // times at once.
    bool Playing(IDirectMusicSegmentState* state) { return m_performance->IsPlaying(nullptr, state) == S_OK; }

    IDirectMusicLoader8* m_loader = nullptr;
    IDirectMusicPerformance8* m_performance = nullptr;
    std::vector<IUnknown*> m_objects;
};

TEST_F(PerformanceTest, AnEffectSoundsUntilItsEnd) {
    IDirectMusicSegmentState* state = Start(Segment(testsounds::Wav(60)), DMUS_SEGF_SECONDARY, Path());
    EXPECT_TRUE(Playing(state));
    // The wave lasts 60 ms; the rest of the wait is margin for the mixer to finish its buffers.
    SDL_Delay(400);
    EXPECT_FALSE(Playing(state));
}

TEST_F(PerformanceTest, EndlessRepeatsKeepAnEffectGoingUntilStopped) {
    IDirectMusicSegment8* segment = Segment(testsounds::Wav(30), DMUS_SEG_REPEAT_INFINITE);
    IDirectMusicSegmentState* state = Start(segment, DMUS_SEGF_SECONDARY, Path());
    // Ten times the length of the wave, so only the repeats can keep it sounding.
    SDL_Delay(300);
    EXPECT_TRUE(Playing(state));
    // The same question asked by segment instead of by state.
    EXPECT_EQ(m_performance->IsPlaying(segment, nullptr), S_OK);
    EXPECT_EQ(m_performance->Stop(segment, nullptr, 0, 0), S_OK);
    EXPECT_FALSE(Playing(state));
}

TEST_F(PerformanceTest, EachPathHasItsOwnChannelAndANewStartReplacesTheOld) {
    IDirectMusicAudioPath* first = Path();
    IDirectMusicAudioPath* second = Path();
    IDirectMusicSegment8* looping = Segment(testsounds::Wav(30), DMUS_SEG_REPEAT_INFINITE);
    // One segment is started twice, and its two states must be told apart by their paths.
    IDirectMusicSegmentState* a = Start(looping, DMUS_SEGF_SECONDARY, first);
    IDirectMusicSegmentState* b = Start(looping, DMUS_SEGF_SECONDARY, second);
    EXPECT_TRUE(Playing(a));
    EXPECT_TRUE(Playing(b));
    // Takes over the first path, which ends the endless sound there and leaves the second path
    // alone. At 500 ms the new wave outlasts the checks below.
    IDirectMusicSegmentState* c = Start(Segment(testsounds::Wav(500)), DMUS_SEGF_SECONDARY, first);
    EXPECT_FALSE(Playing(a));
    EXPECT_TRUE(Playing(b));
    EXPECT_TRUE(Playing(c));
}

TEST_F(PerformanceTest, TheDefaultPathTakesAFreeChannelForEachEffect) {
    IDirectMusicAudioPath* path = nullptr;
    ASSERT_EQ(m_performance->GetDefaultAudioPath(&path), S_OK);
    Keep(path);
    IDirectMusicSegment8* segment = Segment(testsounds::Wav(500));
    IDirectMusicSegmentState* a = Start(segment, DMUS_SEGF_SECONDARY, path);
    // A null path and the default path passed by name must behave alike: neither start cuts off
    // the other.
    IDirectMusicSegmentState* b = Start(segment, DMUS_SEGF_SECONDARY, nullptr);
    EXPECT_TRUE(Playing(a));
    EXPECT_TRUE(Playing(b));
    // Channel -1 makes SDL_mixer count all channels that are playing, which confirms the two
    // states independently.
    EXPECT_EQ(Mix_Playing(-1), 2);
}

TEST_F(PerformanceTest, ThereIsOnePieceOfMusicAtATime) {
    // Loops without end, so when it stops below, the cause is the next piece and not its own
    // length. The chain then covers wave to MIDI, MIDI to MIDI and MIDI to wave.
    IDirectMusicSegmentState* wave =
        Start(Segment(testsounds::Wav(30), DMUS_SEG_REPEAT_INFINITE), 0, nullptr);
    EXPECT_TRUE(Playing(wave));
    IDirectMusicSegmentState* midi = Start(Segment(testsounds::Midi(8)), 0, nullptr);
    EXPECT_FALSE(Playing(wave));
    EXPECT_TRUE(Playing(midi));
    IDirectMusicSegmentState* next = Start(Segment(testsounds::Midi(8)), 0, nullptr);
    EXPECT_FALSE(Playing(midi));
    EXPECT_TRUE(Playing(next));
    IDirectMusicSegmentState* last = Start(Segment(testsounds::Wav(300)), 0, nullptr);
    EXPECT_FALSE(Playing(next));
    EXPECT_TRUE(Playing(last));
}

// Half a second at 120 bpm without notes. The synthesizer lets a piece ring
// on for about two seconds after its end before it counts as finished.
const std::vector<uint8_t> HALF_SECOND_REST = {
    'M', 'T', 'h', 'd', 0,  0,    0,    6,    0,    0,    0,    1,    0x01, 0xE0, 'M',  'T',  'r',
    'k', 0,   0,   0,   12, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x83, 0x60, 0xFF, 0x2F, 0x00};
// Upper limit for one pass: 0.5 s of rest and about 2 s of ringing on fit with room to spare.
const Uint32 RING_ON_MS = 4000;

TEST_F(PerformanceTest, MidiMusicSoundsUntilItsEndUnlessItRepeats) {
    IDirectMusicSegmentState* state = Start(Segment(HALF_SECOND_REST), 0, nullptr);
    Uint32 start = SDL_GetTicks();
    while (Playing(state) && SDL_GetTicks() - start < RING_ON_MS) SDL_Delay(20);
    EXPECT_FALSE(Playing(state));
    // The loop may have left early, so this makes sure the piece was not reported finished before
    // its half second was over.
    EXPECT_GE(SDL_GetTicks() - start, 500u);
    IDirectMusicSegment8* endless = Segment(HALF_SECOND_REST, DMUS_SEG_REPEAT_INFINITE);
    state = Start(endless, 0, nullptr);
    // A single pass would have ended within this time, as the first half of the test shows, so a
    // state still playing must be repeating.
    SDL_Delay(RING_ON_MS);
    EXPECT_TRUE(Playing(state));
    EXPECT_EQ(m_performance->Stop(endless, nullptr, 0, 0), S_OK);
    EXPECT_FALSE(Playing(state));
}

TEST_F(PerformanceTest, UnloadingTheMusicSilencesIt) {
    // Eight quarters last 4 s, so the silence after Unload cannot be the natural end.
    IDirectMusicSegment8* segment = Segment(testsounds::Midi(8));
    IDirectMusicSegmentState* state = Start(segment, 0, nullptr);
    EXPECT_TRUE(Playing(state));
    EXPECT_EQ(segment->Unload(m_performance), S_OK);
    EXPECT_FALSE(Playing(state));
}

TEST_F(PerformanceTest, StoppingAndUnloadingTwiceIsHarmless) {
    IDirectMusicSegment8* segment = Segment(testsounds::Wav(300));
    Start(segment, DMUS_SEGF_SECONDARY, Path());
    EXPECT_EQ(m_performance->Stop(segment, nullptr, 0, 0), S_OK);
    EXPECT_EQ(segment->Unload(m_performance), S_OK);
    EXPECT_EQ(m_performance->Stop(segment, nullptr, 0, 0), S_OK);
    // Any success code will do for the second Unload, while the first must return S_OK.
    EXPECT_TRUE(SUCCEEDED(segment->Unload(m_performance)));
    IDirectMusicSegmentState* state = nullptr;
    // Unload undoes the Download made in Segment, so the segment has to be downloaded again before
    // it can play.
    EXPECT_EQ(m_performance->PlaySegmentEx(segment, nullptr, nullptr, 0, 0, &state, nullptr, nullptr),
              DMUS_E_NOT_DOWNLOADED);
}

TEST_F(PerformanceTest, PathsOfferTheListenerAndTheirBuffer) {
    IDirectMusicAudioPath* path = Path();
    IDirectSound3DListener* listener = nullptr;
    IDirectSound3DBuffer* buffer = nullptr;
    // The listener is reached through the primary buffer, while the 3D buffer below belongs to the
    // path itself.
    ASSERT_EQ(path->GetObjectInPath(0, DMUS_PATH_PRIMARY_BUFFER, 0, GUID_NULL, 0, IID_IDirectSound3DListener,
                                    reinterpret_cast<void**>(&listener)),
              S_OK);
    ASSERT_EQ(path->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0, GUID_NULL, 0,
                                    IID_IDirectSound3DBuffer, reinterpret_cast<void**>(&buffer)),
              S_OK);
    // GetObjectInPath hands out references, which are given back in TearDown like the others.
    Keep(listener);
    Keep(buffer);
    DS3DBUFFER parameters = {};
    EXPECT_EQ(buffer->SetAllParameters(&parameters, DS3D_IMMEDIATE), DSERR_INVALIDPARAM);  // no size
    // The structure has to state its own size; the same call with dwSize 0 was refused just above.
    parameters.dwSize = sizeof parameters;
    parameters.flMaxDistance = 5.0f;
    EXPECT_EQ(buffer->SetAllParameters(&parameters, DS3D_IMMEDIATE), S_OK);
    DS3DBUFFER read = {};
    buffer->GetAllParameters(&read);
    EXPECT_EQ(read.flMaxDistance, 5.0f);

    // The default path was set up as plain stereo by InitAudio, so it has no 3D buffer to offer.
    IDirectMusicAudioPath* stereo = nullptr;
    ASSERT_EQ(m_performance->GetDefaultAudioPath(&stereo), S_OK);
    Keep(stereo);
    void* none = nullptr;
    EXPECT_EQ(stereo->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0, GUID_NULL, 0,
                                      IID_IDirectSound3DBuffer, &none),
              DMUS_E_NOT_FOUND);
}

TEST_F(PerformanceTest, TheLoaderRefusesMissingAndDamagedFiles) {
    namespace fs = std::filesystem;
    fs::path root = testsounds::ScratchFolder();
    // The folders must exist first: WriteFile returns without a word when it cannot open its file.
    fs::create_directories(root / "data" / "sound");
    std::vector<uint8_t> damaged = testsounds::Wav(10);
    // The cut falls inside the fmt chunk, which runs to byte 36, so the file opens but cannot be
    // parsed.
    damaged.resize(30);
    testsounds::WriteFile((root / "data" / "sound" / "damaged.wav").string(), damaged);
    testsounds::WriteFile((root / "data" / "sound" / "Tune.MID").string(), testsounds::Midi());
    // The data root is shared by the whole process. The relative paths below, with their
    // backslashes, are looked up under it.
    std::string savedRoot = GetPlatformConfig().dataRoot;
    GetPlatformConfig().dataRoot = root.string();
    struct Case {
        const char16_t* path;
        HRESULT expected;
    };
    const Case cases[] = {{u".\\data\\sound\\missing.wav", DMUS_E_LOADER_FAILEDOPEN},
                          {u".\\data\\sound\\damaged.wav", DMUS_E_INVALIDFILE},
                          {u".\\data\\sound\\tune.mid", S_OK}};  // found without regard to case
    for (const Case& c : cases) {
        void* segment = nullptr;
        EXPECT_EQ(m_loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, c.path,
                                               &segment),
                  c.expected);
        // Only the last case yields a segment. It is released here, since it never went through
        // Keep.
        if (segment) static_cast<IDirectMusicSegment8*>(segment)->Release();
    }
    GetPlatformConfig().dataRoot = savedRoot;
    fs::remove_all(root);
}

// A file is read once: loading it again, under any case of its name while it is there, gives
// the same segment, and so does its own name once the file has gone. A file that could not be read is tried
// again.
TEST_F(PerformanceTest, TheLoaderKeepsTheSegmentsOfTheFilesItRead) {
    namespace fs = std::filesystem;
    fs::path root = testsounds::ScratchFolder();
    fs::create_directories(root / "data" / "sound");
    const fs::path file = root / "data" / "sound" / "kept.wav";
    testsounds::WriteFile(file.string(), testsounds::Wav(10));
    std::string savedRoot = GetPlatformConfig().dataRoot;
    GetPlatformConfig().dataRoot = root.string();
    auto load = [this](const char16_t* path, IDirectMusicSegment8** segment) {
        return m_loader->LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8, path,
                                            reinterpret_cast<void**>(segment));
    };
    IDirectMusicSegment8* first = nullptr;
    ASSERT_EQ(load(u".\\data\\sound\\kept.wav", &first), S_OK);
    Keep(first);
    for (const char16_t* path : {u".\\data\\sound\\KEPT.WAV", u".\\data\\sound\\kept.wav"}) {
        IDirectMusicSegment8* again = nullptr;
        EXPECT_EQ(load(path, &again), S_OK);
        EXPECT_EQ(again, first);
        if (again) Keep(again);
        fs::remove(file);  // gone for the second load
    }

    IDirectMusicSegment8* late = nullptr;
    EXPECT_EQ(load(u".\\data\\sound\\late.wav", &late), DMUS_E_LOADER_FAILEDOPEN);
    testsounds::WriteFile((root / "data" / "sound" / "late.wav").string(), testsounds::Wav(10));
    EXPECT_EQ(load(u".\\data\\sound\\late.wav", &late), S_OK);
    if (late) Keep(late);
    GetPlatformConfig().dataRoot = savedRoot;
    fs::remove_all(root);
}

TEST(PerformanceStartTest, AnInitialisedPerformanceIsNeededAndOnlyOnce) {
    testsounds::UseDummyAudioUnlessSet();
    CoInitialize(nullptr);
    IDirectMusicPerformance8* performance = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                               IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&performance)),
              S_OK);
    IDirectMusicAudioPath* path = nullptr;
    EXPECT_EQ(performance->CreateStandardAudioPath(DMUS_APATH_DYNAMIC_3D, 64, TRUE, &path), DMUS_E_NOT_INIT);
    // The same call with two null pointers is made again after InitAudio and then gives E_POINTER,
    // so the check for initialisation comes before the check of the arguments.
    EXPECT_EQ(performance->IsPlaying(nullptr, nullptr), DMUS_E_NO_MASTER_CLOCK);
    ASSERT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 64, 0, nullptr),
              S_OK);
    // A second InitAudio is refused rather than taken as a restart.
    EXPECT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 64, 0, nullptr),
              DMUS_E_ALREADY_INITED);
    EXPECT_EQ(performance->IsPlaying(nullptr, nullptr), E_POINTER);
    performance->Release();  // closes down on the way
    CoUninitialize();
}

// A file that is there but holds no soundfont gets one line of its own and
// never reaches the synthesizer; the music is off, the effects still play.
TEST(PerformanceStartTest, ADamagedSoundFontIsNamedAndTheMusicIsOff) {
    namespace fs = std::filesystem;
    testsounds::UseDummyAudioUnlessSet();
    fs::path dir = testsounds::ScratchFolder();
    std::string damaged = (dir / "damaged.sf2").string();
    testsounds::WriteFile(damaged, testsounds::Wav(10));  // RIFF, but WAVE
    std::string savedSoundFont = GetPlatformConfig().soundfont;
    // Must be set before InitAudio, which looks for the soundfont.
    GetPlatformConfig().soundfont = damaged;
    CoInitialize(nullptr);
    IDirectMusicPerformance8* performance = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_DirectMusicPerformance, nullptr, CLSCTX_INPROC,
                               IID_IDirectMusicPerformance8, reinterpret_cast<void**>(&performance)),
              S_OK);
    // Starts just before InitAudio, and the whole text is compared below, so any further line on
    // stderr fails the test too.
    testing::internal::CaptureStderr();
    // A bad soundfont is not an error to the caller: InitAudio still succeeds, because the effects
    // do not need it.
    EXPECT_EQ(performance->InitAudio(nullptr, nullptr, nullptr, DMUS_APATH_DYNAMIC_STEREO, 64, 0, nullptr),
              S_OK);
    EXPECT_EQ(
        testing::internal::GetCapturedStderr(),
        "zephyrdash: " + damaged + " is not a SoundFont 2 file, so the music is off (effects still play)\n");
    performance->Release();
    CoUninitialize();
    GetPlatformConfig().soundfont = savedSoundFont;
    fs::remove_all(dir);
}

TEST(SoundFontSearchTest, ASoundFontStartsWithItsRiffHeader) {
    namespace fs = std::filesystem;
    fs::path dir = testsounds::ScratchFolder();
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool expected;
    };
    // The header is 12 bytes: RIFF, a size, then sfbk. The second case stops one byte short of it,
    // the third is RIFF of another kind, and the last has sfbk in the right place but does not
    // begin with RIFF.
    const Case cases[] = {{"good.sf2", {'R', 'I', 'F', 'F', 9, 0, 0, 0, 's', 'f', 'b', 'k', 0}, true},
                          {"short.sf2", {'R', 'I', 'F', 'F', 9, 0, 0, 0, 's', 'f', 'b'}, false},
                          {"wave.sf2", testsounds::Wav(10), false},
                          {"text.sf2", {'s', 'f', 'b', 'k', 's', 'f', 'b', 'k', 's', 'f', 'b', 'k'}, false}};
    for (const Case& c : cases) {
        testsounds::WriteFile((dir / c.name).string(), c.bytes);
        EXPECT_EQ(SoundFontSearch::IsSoundFont((dir / c.name).string()), c.expected) << c.name;
    }
    // A file that cannot be opened gives a plain false.
    EXPECT_FALSE(SoundFontSearch::IsSoundFont((dir / "missing.sf2").string()));
    fs::remove_all(dir);
}

TEST(SoundFontSearchTest, TakesTheSettingThenTheEnvironmentThenTheSystemPaths) {
    namespace fs = std::filesystem;
    fs::path dir = testsounds::ScratchFolder();
    fs::create_directories(dir);
    std::string a = (dir / "a.sf2").string(), b = (dir / "b.sf2").string(), c = (dir / "c.sf2").string();
    testsounds::WriteFile(a, {1});
    testsounds::WriteFile(b, {1});
    testsounds::WriteFile(c, {1});
    testsounds::WriteFile((dir / "empty.sf2").string(), {});
    std::string missing = (dir / "missing.sf2").string();
    const std::string empty = (dir / "empty.sf2").string();
    const struct {
        std::string configured;
        const char* environment;
        std::vector<std::string> systemPaths;
        std::string found;
        std::vector<std::string> unreadable;
    } cases[] = {
        {a, b.c_str(), {c}, a, {}},
        {"", b.c_str(), {c}, b, {}},
        {missing,
         nullptr,
         {missing, empty, c},
         c,
         {"cannot read the soundfont " + missing + " given with --soundfont"}},
        {"", "", {missing}, "", {}},
        {"",
         missing.c_str(),
         {c},
         c,
         {"cannot read the soundfont " + missing + " given with ZEPHYRDASH_SOUNDFONT"}},
        {empty,
         missing.c_str(),
         {},
         "",
         {"cannot read the soundfont " + empty + " given with --soundfont",
          "cannot read the soundfont " + missing + " given with ZEPHYRDASH_SOUNDFONT"}},
        {a, missing.c_str(), {}, a, {}},  // the environment is not asked
    };
    for (const auto& t : cases) {
        std::vector<std::string> unreadable;
        EXPECT_EQ(SoundFontSearch::Find(t.configured, t.environment, t.systemPaths, unreadable), t.found);
        std::vector<std::string> expected;
        for (const std::string& line : t.unreadable) expected.push_back("zephyrdash: " + line);
        EXPECT_EQ(unreadable, expected) << t.found;
    }
    std::string message = SoundFontSearch::NotFoundMessage(SoundFontSearch::SystemPaths(""));
    EXPECT_NE(message.find("--soundfont"), std::string::npos);
    EXPECT_NE(message.find("ZEPHYRDASH_SOUNDFONT"), std::string::npos);
    EXPECT_NE(message.find("/usr/share/sounds/sf2/TimGM6mb.sf2"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
    fs::remove_all(dir);
}

// After the player's two, the synthesizer's own default, then Fedora's and Arch's folder, then a
// Flatpak's, then Debian's: in a tree holding all of them, each is found once those before it are
// gone.
TEST(SoundFontSearchTest, TheSynthesizersDefaultThenFedoraArchFlatpakThenDebian) {
    namespace fs = std::filesystem;
    const fs::path root = testsounds::ScratchFolder();
    const std::string synthDefault = (root / "synth/default.sf2").string();
    const std::vector<std::string> order = {
        synthDefault,
        root.string() + "/usr/share/soundfonts/default.sf2",
        root.string() + "/usr/share/soundfonts/FluidR3_GM.sf2",
        root.string() + "/app/share/soundfonts/default.sf2",
        root.string() + "/app/share/sounds/sf2/default-GM.sf2",
        root.string() + "/usr/share/sounds/sf2/default-GM.sf2",
        root.string() + "/usr/share/sounds/sf2/FluidR3_GM.sf2",
        root.string() + "/usr/share/sounds/sf2/TimGM6mb.sf2",
    };
    for (const std::string& path : order) {
        fs::create_directories(fs::path(path).parent_path());
        testsounds::WriteFile(path, {1});
    }
    const std::vector<std::string> paths = SoundFontSearch::SystemPaths(synthDefault, root.string());
    EXPECT_EQ(paths, order);
    for (const std::string& path : order) {
        std::vector<std::string> unreadable;
        EXPECT_EQ(SoundFontSearch::Find("", nullptr, paths, unreadable), path);
        fs::remove(path);
    }
    EXPECT_EQ(
        SoundFontSearch::SystemPaths(root.string() + "/usr/share/soundfonts/default.sf2", root.string()),
        std::vector<std::string>(order.begin() + 1, order.end()))
        << "a default that is one of the usual paths is tried once";
    fs::remove_all(root);
}

}  // namespace
