#include <gtest/gtest.h>

#include "TestSounds.h"
#include "music/MidiFile.h"
#include "music/WaveFile.h"

namespace {

using testsounds::Midi;
using testsounds::Wav;

TEST(WaveFileTest, ReadsTheFormatAndDataOfAPcmFile) {
    std::vector<uint8_t> bytes = Wav(100);
    WaveFile wave;
    ASSERT_TRUE(wave.Parse(bytes.data(), bytes.size()));
    EXPECT_EQ(wave.Channels(), 1);
    EXPECT_EQ(wave.SampleRate(), 22050);
    EXPECT_EQ(wave.BitsPerSample(), 16);
    // 12 bytes of RIFF header, 8 + 16 of fmt chunk and 8 of data chunk header make 44.
    EXPECT_EQ(wave.DataOffset(), 44u);
    EXPECT_EQ(wave.Frames(), 2205u);
    EXPECT_NEAR(wave.Seconds(), 0.1, 1e-9);
}

TEST(WaveFileTest, SkipsUnknownChunksWithTheirPadByte) {
    std::vector<uint8_t> bytes = Wav(10);
    // The chunk declares 3 bytes; the fourth is the pad that brings it to an even length and is
    // not counted in the size.
    std::vector<uint8_t> extra = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    bytes.insert(bytes.begin() + 12, extra.begin(), extra.end());
    // The RIFF size grows with the insertion. Its low byte is 220 here (36 + 440 = 476 = 0x1DC),
    // so adding 12 does not overflow into the next byte.
    bytes[4] += static_cast<uint8_t>(extra.size());
    WaveFile wave;
    ASSERT_TRUE(wave.Parse(bytes.data(), bytes.size()));
    EXPECT_EQ(wave.DataOffset(), 44u + extra.size());
}

TEST(WaveFileTest, RefusesDamagedOrForeignFiles) {
    struct Case {
        const char* what;
        size_t offset;  // byte to change, or the new length when value < 0
        int value;
    };
    // Offset 43 is the top byte of the little-endian data size, so 0x7F there claims about 2 GB. A
    // cut at 40 leaves the data chunk's name without its size.
    const Case cases[] = {
        {"not RIFF", 0, 'X'},
        {"not WAVE", 8, 'X'},
        {"compressed format", 20, 2},
        {"no channels", 22, 0},
        {"12-bit samples", 34, 12},
        {"block size wrong", 32, 3},
        {"fmt chunk renamed", 12, 'x'},
        {"data size past the end", 43, 0x7F},
        {"cut inside the header", 30, -1},
        {"cut before the data", 40, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Wav(10);
        if (c.value < 0)
            bytes.resize(c.offset);
        else
            bytes[c.offset] = static_cast<uint8_t>(c.value);
        EXPECT_FALSE(WaveFile().Parse(bytes.data(), bytes.size())) << c.what;
    }
}

TEST(MidiFileTest, MeasuresTheLengthWithTheTempoMap) {
    std::vector<uint8_t> bytes = Midi(8);  // eight quarters at 120 bpm
    MidiFile midi;
    ASSERT_TRUE(midi.Parse(bytes.data(), bytes.size()));
    EXPECT_EQ(midi.Format(), 0);
    EXPECT_EQ(midi.TrackCount(), 1);
    EXPECT_EQ(midi.Division(), 480);
    // 8 quarters of 480 ticks are 3840 ticks, at 0.5 s a quarter 4 s.
    EXPECT_EQ(midi.LengthTicks(), 3840u);
    EXPECT_NEAR(midi.LengthSeconds(), 4.0, 1e-9);
    EXPECT_EQ(midi.NoteOns(0), 3);
}

// A format 1 file of the given tracks, 480 ticks a quarter.
std::vector<uint8_t> FormatOne(const std::vector<std::vector<uint8_t>>& tracks) {
    std::vector<uint8_t> bytes = {'M',  'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, uint8_t(tracks.size()),
                                  0x01, 0xE0};
    for (const std::vector<uint8_t>& track : tracks) {
        bytes.insert(bytes.end(), {'M', 'T', 'r', 'k'});
        testsounds::PutBig32(bytes, static_cast<uint32_t>(track.size()));
        bytes.insert(bytes.end(), track.begin(), track.end());
    }
    return bytes;
}

TEST(MidiFileTest, FollowsRunningStatusAndTempoChanges) {
    // Format 1: a tempo track (120 then 60 bpm after one quarter) and a note track.
    std::vector<uint8_t> tempo = {0x00, 0xFF, 0x51, 3,    0x07, 0xA1, 0x20, 0x83, 0x60, 0xFF,
                                  0x51, 3,    0x0F, 0x42, 0x40, 0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> notes = {0x00, 0x99, 36,   100,  0x00, 42,   90,   0x87, 0x40, 36,   0,   0x00,
                                  42,   0,    0x00, 0xF0, 0x02, 0x01, 0xF7, 0x00, 0xFF, 0x2F, 0x00};
    std::vector<uint8_t> bytes = FormatOne({tempo, notes});
    MidiFile midi;
    ASSERT_TRUE(midi.Parse(bytes.data(), bytes.size()));
    EXPECT_EQ(midi.LengthTicks(), 960u);
    EXPECT_NEAR(midi.LengthSeconds(), 0.5 + 1.0, 1e-9);
    EXPECT_EQ(midi.NoteOns(9), 2);  // drums, note-offs as velocity 0 not counted
}

// A channel needs no instrument at the start when it plays no note, or when
// its only track picks a program before the first note; any other needs the
// one the synthesizer gives it.
TEST(MidiFileTest, FindsTheChannelsThatPickTheirOwnInstrument) {
    const std::vector<uint8_t> END = {0x00, 0xFF, 0x2F, 0x00};
    struct Case {
        const char* what;
        std::vector<std::vector<uint8_t>> tracks;  // events on channel 2, delta times included
        bool picksItsOwn;
    };
    const Case cases[] = {
        {"program, then notes", {{0x00, 0xC2, 5, 0x00, 0x92, 60, 100, 0x10, 62, 100}}, true},
        {"notes only", {{0x00, 0x92, 60, 100}}, false},
        {"a note, then a program", {{0x00, 0x92, 60, 100, 0x00, 0xC2, 5, 0x00, 0x92, 60, 100}}, false},
        {"the program in another track", {{0x00, 0xC2, 5}, {0x10, 0x92, 60, 100}}, false},
        {"a program and no note", {{0x00, 0xC2, 5}}, true},
        {"only silent note-ons", {{0x00, 0x92, 60, 0}}, true},
        {"controllers before the program", {{0x00, 0xB2, 7, 100, 0x00, 0xC2, 5, 0x00, 0x92, 60, 100}}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<uint8_t>> tracks = c.tracks;
        tracks.push_back({0x00, 0x90, 60, 100});  // channel 0 plays on the synthesizer's instrument
        for (std::vector<uint8_t>& track : tracks) track.insert(track.end(), END.begin(), END.end());
        std::vector<uint8_t> bytes = FormatOne(tracks);
        MidiFile midi;
        ASSERT_TRUE(midi.Parse(bytes.data(), bytes.size())) << c.what;
        const uint16_t untouched = static_cast<uint16_t>(~0x0005u);  // channels with no notes at all
        EXPECT_EQ(midi.ChannelsPickingTheirOwn(), untouched | (c.picksItsOwn ? 0x0004u : 0u)) << c.what;
    }
}

TEST(MidiFileTest, RefusesDamagedFiles) {
    struct Case {
        const char* what;
        size_t offset;
        int value;  // the new byte, or -1 to cut the file at offset
    };
    // Track data starts at 14 + 8 = 22. Offset 22 + 12 is the first note number and 22 + 8 the
    // program change status. Midi(1) has a 35-byte track, so a length of 0x7F = 127 runs past the
    // end.
    const Case cases[] = {
        {"not MThd", 0, 'X'},
        {"format 3", 9, 3},
        {"no tracks", 11, 0},
        {"header cut short", 12, -1},
        {"track length past the end", 21, 0x7F},
        {"cut inside a track", 30, -1},
        {"data byte with the high bit", 22 + 12, 0x80 | 60},
        {"real-time byte in the stream", 22 + 8, 0xF8},
        {"end-of-track missing", 0, -2},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = Midi(1);
        if (c.value == -1) {
            bytes.resize(c.offset);
        } else if (c.value == -2) {
            bytes[bytes.size() - 2] = 0x01;  // the last meta event becomes a text event
        } else {
            bytes[c.offset] = static_cast<uint8_t>(c.value);
        }
        EXPECT_FALSE(MidiFile().Parse(bytes.data(), bytes.size())) << c.what;
    }
}

}  // namespace
