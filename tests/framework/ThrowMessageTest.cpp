// Failures travel as const char* message texts: a handler that catches const char* gets both the
// fixed texts and the formatted ones.
#include <gtest/gtest.h>

#include <string>

#include "framework/ThrowMessage.h"

namespace {

std::string Caught(void (*fail)()) {
    try {
        fail();
    } catch (const char* text) {
        return text;
    }
    return "(nothing thrown)";
}

TEST(ThrowMessageTest, FixedAndFormattedTextsAreCaughtAsConstChar) {
    EXPECT_EQ(Caught([] { throw "Failed CDirectX8::Init CreateDevice"; }),
              "Failed CDirectX8::Init CreateDevice");
    EXPECT_EQ(Caught([] { ThrowMessage("FAILED CDMusic::PlaySub LoadObjectFromFile[%s]", "a.wav"); }),
              "FAILED CDMusic::PlaySub LoadObjectFromFile[a.wav]");
}

TEST(ThrowMessageTest, ALongTextIsCutToTheBuffer) {
    const std::string text =
        Caught([] { ThrowMessage("%s", std::string(THROWN_MESSAGE_SIZE * 2, 'x').c_str()); });
    EXPECT_EQ(text, std::string(THROWN_MESSAGE_SIZE - 1, 'x'));
}

}  // namespace
