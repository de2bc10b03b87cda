#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PlatformConfig.h"
#include "framework/CInput.h"
#include "win/PlatformInputOverride.h"

namespace {

class CInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GetPlatformConfig().headless = true;  // never the machine's own joysticks
        std::memset(m_keys, 0, sizeof(m_keys));
        m_joystick = PlatformRestingJoystick();
        Apply();
    }
    void TearDown() override {
        PlatformOverrideKeyboard(nullptr);
        PlatformOverrideJoystick(nullptr);
        GetPlatformConfig().headless = false;
    }
    void Apply() {
        PlatformOverrideKeyboard(m_keys);
        PlatformOverrideJoystick(&m_joystick);
    }
    // Applies the devices and updates; returns the pressed buttons as bits.
    int Update(CInput& input) {
        Apply();
        input.Update();
        int bits = 0;
        for (int n = 0; n < INPUT_BUTTONS; ++n) bits |= input.IsPressed(n) << n;
        return bits;
    }
    BYTE m_keys[256];
    JOYINFOEX m_joystick;
};

TEST_F(CInputTest, KeysMapToButtons) {
    const struct {
        int vk;
        int button;
    } cases[] = {
        {VK_RIGHT, 0}, {VK_NUMPAD6, 0}, {VK_LEFT, 1}, {VK_NUMPAD4, 1}, {VK_UP, 2}, {VK_NUMPAD8, 2},
        {VK_DOWN, 3},  {VK_NUMPAD2, 3}, {'Z', 4},     {'X', 5},        {'C', 6},   {'V', 7},
    };
    CInput input;
    for (const auto& c : cases) {
        // Without the clearing, keys of earlier cases would stay down and add their bits to the
        // result.
        std::memset(m_keys, 0, sizeof(m_keys));
        m_keys[c.vk] = 0x80;
        EXPECT_EQ(Update(input), 1 << c.button) << "key " << c.vk;
    }
    std::memset(m_keys, 0, sizeof(m_keys));
    m_keys['Z'] = 0x01;  // only the high bit means down
    EXPECT_EQ(Update(input), 0);
}

TEST_F(CInputTest, BothDirectionsHeldPressBothButtons) {
    CInput input;
    // Left is bit 1 and right is bit 0, so 0b11 means that neither direction cancels the other.
    m_keys[VK_LEFT] = m_keys[VK_RIGHT] = 0x80;
    EXPECT_EQ(Update(input), 0b11);
}

TEST_F(CInputTest, JoystickThresholdsAreStrict) {
    // Axes run from 0 to 65535: 0.4 of the range is 26214, 0.6 is 39321.
    const struct {
        DWORD x, y;
        int bits;
    } cases[] = {
        {32767, 32767, 0},      {26214, 26214, 0},
        {39321, 39321, 0},      {26213, 32767, 1 << 1},
        {39322, 32767, 1 << 0}, {32767, 26213, 1 << 2},
        {32767, 39322, 1 << 3}, {0, 65535, (1 << 1) | (1 << 3)},
    };
    CInput input;
    for (const auto& c : cases) {
        m_joystick.dwXpos = c.x;
        m_joystick.dwYpos = c.y;
        EXPECT_EQ(Update(input), c.bits) << c.x << "," << c.y;
    }
}

TEST_F(CInputTest, JoystickButtonsOneToFourAndOnlyAddToTheKeyboard) {
    CInput input;
    // Joystick buttons 1 to 4 land on bits 4 to 7, which together make 0xF0.
    m_joystick.dwButtons = 0b11111;  // button 5 drives nothing
    EXPECT_EQ(Update(input), 0xF0);
    m_joystick.dwButtons = 0;
    // The joystick is at rest again, and its released buttons must not clear a button that a key
    // holds.
    m_keys['Z'] = 0x80;
    EXPECT_EQ(Update(input), 1 << 4);
}

TEST_F(CInputTest, WithoutAJoystickTheKeyboardAlone) {
    PlatformOverrideJoystick(nullptr);  // headless: no device, joystick 1 rests centred
    CInput input;
    // The fixture's Update would install m_joystick again, so the keyboard is set and the input
    // stepped by hand.
    PlatformOverrideKeyboard(m_keys);
    input.Update();
    for (int n = 0; n < INPUT_BUTTONS; ++n) EXPECT_EQ(input.IsPressed(n), 0);
}

TEST_F(CInputTest, TriggeredOnlyInTheFirstFrameHeld) {
    CInput input;
    m_keys['C'] = 0x80;
    std::vector<int> triggered, pressed;
    for (int frame = 0; frame < 3; ++frame) {
        Update(input);
        triggered.push_back(input.IsTriggered(BUTTON_PAUSE));
        pressed.push_back(input.IsPressed(BUTTON_PAUSE));
    }
    m_keys['C'] = 0;
    Update(input);
    m_keys['C'] = 0x80;
    Update(input);
    triggered.push_back(input.IsTriggered(BUTTON_PAUSE));
    EXPECT_EQ(triggered, (std::vector<int>{1, 0, 0, 1}));
    EXPECT_EQ(pressed, (std::vector<int>{1, 1, 1}));
}

TEST_F(CInputTest, OutOfRangeButtonsAreNeverPressed) {
    CInput input;
    m_keys['Z'] = 0x80;
    Update(input);
    EXPECT_EQ(input.IsPressed(-1), 0);
    EXPECT_EQ(input.IsPressed(INPUT_BUTTONS), 0);
    EXPECT_EQ(input.IsTriggered(INPUT_BUTTONS), 0);
}

TEST_F(CInputTest, BoundKeysReplaceTheDefaultOnes) {
    KeyBindings bindings = KeyBindings::Defaults();
    bindings.keys[BUTTON_SHOT] = {VK_SPACE, 'J'};
    bindings.keys[BUTTON_RIGHT] = {'D'};
    bindings.keys[BUTTON_SPARE] = {};
    CInput::SetKeyBindings(bindings);
    CInput input;
    const struct {
        int vk;
        int bits;
    } cases[] = {{VK_SPACE, 1 << 4}, {'J', 1 << 4}, {'Z', 0},     {'D', 1 << 0},
                 {VK_RIGHT, 0},      {'V', 0},      {'X', 1 << 5}};
    for (const auto& c : cases) {
        std::memset(m_keys, 0, sizeof(m_keys));
        m_keys[c.vk] = 0x80;
        EXPECT_EQ(Update(input), c.bits) << "key " << c.vk;
    }
    CInput::SetKeyBindings(KeyBindings::Defaults());
}

TEST_F(CInputTest, StartStandsForTheButtonChosenWhenItWentDown) {
    const int START = 1 << 7;  // a controller's Start
    const struct {
        int meaning;  // what the frame driver says Start means in this frame's scene
        DWORD buttons;
        int bits;
    } steps[] = {
        {BUTTON_SHOT, START, 1 << 4},   // start on the title
        {BUTTON_PAUSE, START, 1 << 4},  // still held into the game: still the start button, no pause
        {BUTTON_PAUSE, 0, 0},          {BUTTON_PAUSE, START, 1 << 6},  // pressed in play: pause
        {BUTTON_SHOT, START, 1 << 6},  {BUTTON_SHOT, 0, 0},           {BUTTON_SHOT, START, 1 << 4},
    };
    CInput input;
    for (const auto& step : steps) {
        CInput::SetStartMeaning(step.meaning);
        m_joystick.dwButtons = step.buttons;
        EXPECT_EQ(Update(input), step.bits) << "meaning " << step.meaning << " buttons " << step.buttons;
    }
    CInput::SetStartMeaning(BUTTON_PAUSE);
}

TEST(CInputDeviceTest, AJoystickPluggedInAfterStartUpPlaysAndRestsCentred) {
    GetPlatformConfig().headless = false;
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    ASSERT_EQ(SDL_NumJoysticks(), 0) << "a real joystick is attached";
    BYTE keys[256] = {};
    PlatformOverrideKeyboard(keys);
    CInput input;  // start-up: no joystick yet
    auto pressed = [&input] {
        input.Update();
        int bits = 0;
        for (int n = 0; n < INPUT_BUTTONS; ++n) bits |= input.IsPressed(n) << n;
        return bits;
    };
    EXPECT_EQ(pressed(), 0);

    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    EXPECT_EQ(pressed(), 0) << "a resting pad holds no direction";
    SDL_JoystickSetVirtualButton(pad, 0, 1);    // A
    SDL_JoystickSetVirtualAxis(pad, 0, 32767);  // stick right
    SDL_JoystickSetVirtualButton(pad, 11, 1);   // d-pad up
    EXPECT_EQ(pressed(), (1 << 0) | (1 << 2) | (1 << 4));
    SDL_JoystickSetVirtualButton(pad, 0, 0);
    SDL_JoystickSetVirtualButton(pad, 6, 1);  // Start, on the title: the start button
    CInput::SetStartMeaning(BUTTON_SHOT);
    EXPECT_EQ(pressed(), (1 << 0) | (1 << 2) | (1 << 4));
    CInput::SetStartMeaning(BUTTON_PAUSE);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(pressed(), 0);

    PlatformOverrideKeyboard(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
