#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestTempPath.h"
#include "app/CInputScript.h"
#include "app/CTraceWriter.h"

namespace {

TEST(InputScriptTest, NamesHoldFromTheirFrameUntilTheNextLine) {
    CInputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("# warm-up\n"
                     "10 Right Z   # fly right firing\n"
                     "\n"
                     "20 Joy1 JoyLeft JoyUp Esc F12\n"
                     "30\n",
                     "s.txt", error))
        << error;
    // No entry is in force before the first line's frame, so callers of At must expect a null
    // pointer. From frame 10 to 19 the same entry is returned, not a copy.
    EXPECT_EQ(script.At(9), nullptr);
    const CInputScript::Entry* a = script.At(10);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(script.At(19), a);
    // A held key has the high bit set, as in a Win32 keyboard state array.
    EXPECT_EQ(a->keys[VK_RIGHT], 0x80);
    EXPECT_EQ(a->keys['Z'], 0x80);
    EXPECT_EQ(a->keys[VK_LEFT], 0);
    // With no joystick direction named, the axis rests at the centre of its 0 to 65535 range.
    EXPECT_EQ(a->joystick.dwXpos, 32767u);
    EXPECT_TRUE(a->windowKeys.empty());

    const CInputScript::Entry* b = script.At(25);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->frame, 20);
    EXPECT_EQ(b->keys[VK_RIGHT], 0);
    EXPECT_EQ(b->joystick.dwButtons, 1u);
    EXPECT_EQ(b->joystick.dwXpos, 0u);
    EXPECT_EQ(b->joystick.dwYpos, 0u);
    // Window keys are listed in the order written.
    EXPECT_EQ(b->windowKeys, (std::vector<int>{VK_ESCAPE, VK_F12}));

    const CInputScript::Entry* c = script.At(1000);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->frame, 30);
    // A bare frame number releases all buttons but still makes a full entry, with dwSize filled
    // in.
    EXPECT_EQ(c->joystick.dwButtons, 0u);
    EXPECT_EQ(c->joystick.dwSize, sizeof(JOYINFOEX));
}

// Line numbers count from 1. Frames must strictly increase, so repeating frame 5 fails like going
// back; leading zeros are ignored, making 0007 frame 7.
TEST(InputScriptTest, MalformedLinesAreNamed) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"5 Fire\n", "s.txt:1: unknown name 'Fire'"},
        {"5 Z\nZ 6\n", "s.txt:2: expected a frame number, found 'Z'"},
        {"5 Z\n5 X\n", "s.txt:2: frame 5 does not come after frame 5"},
        {"9\n4 X\n", "s.txt:2: frame 4 does not come after frame 9"},
        {"-1 Z\n", "s.txt:1: expected a frame number, found '-1'"},
        {"1 JoyLeft JoyRight\n", "s.txt:1: opposite joystick directions together"},
        {"1 Joy5\n", "s.txt:1: unknown name 'Joy5'"},
        {"1 z\n", "s.txt:1: unknown name 'z'"},
        // Outside words are quoted cut short and with control bytes escaped.
        {"1 \x1b[2Jgone\x01\n", "s.txt:1: unknown name '\\x1b[2Jgone\\x01'"},
        {"x\\y 1\n", "s.txt:1: expected a frame number, found 'x\\x5cy'"},
        {"1 Zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz\n",
         "s.txt:1: unknown name 'Zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz...'"},
        {"00000000000000000000000000000000000000000000000000000007 Z\n8\n0007\n",
         "s.txt:3: frame 7 does not come after frame 8"},
    };
    for (const auto& c : cases) {
        CInputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(c.text, "s.txt", error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InputScriptTest, MissingFileOrAFolderIsAnError) {
    // A folder exists, yet it must fail as a missing file does, with the path in the message.
    for (const char* path : {"/nonexistent/script.txt", "/tmp"}) {
        CInputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(path, error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

TEST(InputScriptTest, AHugeBadWordGivesAShortMessage) {
    CInputScript script;
    std::string error;
    // The bad word is 2,097,152 letters long; quoting it whole would flood the terminal.
    EXPECT_FALSE(script.Parse("0 " + std::string(2 << 20, 'q') + "\n", "s.txt", error));
    EXPECT_LT(error.size(), 100u) << error.substr(0, 200);
}

TEST(TraceFormatTest, FieldsInOrderWithDashesForUnknownValues) {
    TraceFields fields;
    // Fields left unset print as dashes; the four arguments are always given.
    EXPECT_EQ(CTraceWriter::FormatLine(0, 0, 0, 1, fields),
              "frame=0 scene=0 pause=0 fps60=1 stage=- state=- age=- score=- hi=- lives=- stock=- enemies=- "
              "bullets=- player=- px=- py=-");
    fields.stage = 2;
    fields.state = 16;
    fields.age = 10000;
    fields.score = 12340;
    fields.hi = 50000;
    fields.lives = 3;
    fields.stock = 6;
    fields.enemies = 0;
    fields.bullets = 41;
    fields.player = 2;
    fields.px = -1.25f;
    // Coordinates are rounded to three decimals, so 0.0004 prints as 0.000.
    fields.py = 0.0004f;
    EXPECT_EQ(CTraceWriter::FormatLine(4321, 2, 1, 0, fields),
              "frame=4321 scene=2 pause=1 fps60=0 stage=2 state=16 age=10000 score=12340 hi=50000 lives=3 "
              "stock=6 enemies=0 bullets=41 player=2 px=-1.250 py=0.000");
}

// A script of a million lines is kept in a few tens of megabytes (it took 430 MB), and one larger
// than the bound is refused naming the file; the size is measured in a child process.
TEST(InputScriptTest, LongScriptsAreKeptCompactlyAndHugeOnesRefused) {
    const std::string path = TestTempPath("long_script.txt");
    {
        std::ofstream out(path);
        for (int frame = 0; frame < 1000000; ++frame) out << frame << (frame % 2 ? " Z Left\n" : " X\n");
    }
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        CInputScript script;
        std::string error;
        const bool loaded = script.Load(path, error) && script.At(999999)->keys['Z'] == 0x80;
        getrusage(RUSAGE_SELF, &after);
        _exit(!loaded ? 2 : after.ru_maxrss - before.ru_maxrss < 100 * 1024 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: it took 100 MB or more; 2: it did not load";

    std::filesystem::resize_file(path, CInputScript::MAX_BYTES + 1);
    CInputScript script;
    std::string error;
    EXPECT_FALSE(script.Load(path, error));
    EXPECT_EQ(error, "the input script " + path + " is larger than 16 MB");
    std::filesystem::remove(path);
}

}  // namespace
