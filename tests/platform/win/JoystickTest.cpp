// The multimedia joystick calls over SDL's virtual joysticks: controller
// mapping, raw joysticks, slots and devices that come and go.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PlatformConfig.h"
#include "win/windows.h"

namespace {

// Reads one slot with every field requested. dwSize has to be filled in first, because joyGetPosEx
// refuses a wrong size. A failed call is reported with EXPECT, as ASSERT cannot be used in a
// function that returns a value.
JOYINFOEX Read(UINT id) {
    JOYINFOEX info{};
    info.dwSize = sizeof(info);
    info.dwFlags = JOY_RETURNALL;
    EXPECT_EQ(joyGetPosEx(id, &info), static_cast<MMRESULT>(JOYERR_NOERROR));
    return info;
}

// A virtual device for the length of a test.
class VirtualJoystick {
  public:
    // Attaching only yields a device index; the inputs are set through the opened joystick, so
    // both steps are needed. A constructor cannot use ASSERT, so a failure here is recorded and
    // the test goes on.
    VirtualJoystick(SDL_JoystickType type, int axes, int buttons, int hats) {
        m_index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_GE(m_index, 0) << SDL_GetError();
        m_joystick = SDL_JoystickOpen(m_index);
        EXPECT_NE(m_joystick, nullptr) << SDL_GetError();
    }
    ~VirtualJoystick() { Detach(); }
    // May be called early to pull the device out in the middle of a test. Clearing m_joystick
    // turns the destructor's later call into a no-op. The handle is closed before its device is
    // detached.
    void Detach() {
        if (!m_joystick) return;
        SDL_JoystickClose(m_joystick);
        SDL_JoystickDetachVirtual(m_index);
        m_joystick = nullptr;
    }
    SDL_JoystickGUID Guid() const { return SDL_JoystickGetGUID(m_joystick); }
    SDL_Joystick* m_joystick = nullptr;
    int m_index = -1;
};

class WinJoystickDeviceTest : public ::testing::Test {
  protected:
    // The tests expect their virtual devices in the first slots, so a real joystick on the machine
    // would shift them; the count must be zero before any test attaches its own.
    void SetUp() override {
        GetPlatformConfig().headless = false;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        ASSERT_EQ(SDL_NumJoysticks(), 0) << "a real joystick is attached";
    }
    // Balances the init in SetUp. NoControllerSubsystemStartsBeforeTheGameEnablesJoysticks asserts
    // that the subsystem is down when it starts.
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(WinJoystickDeviceTest, EmptySlotsRestCentredWithFullRanges) {
    // The count is the number of slots, not of attached devices: nothing is attached here.
    EXPECT_EQ(joyGetNumDevs(), 16u);
    for (UINT id : {JOYSTICKID1, JOYSTICKID2}) {
        JOYCAPSA caps{};
        ASSERT_EQ(joyGetDevCapsA(id, &caps, sizeof(caps)), static_cast<MMRESULT>(JOYERR_NOERROR));
        EXPECT_EQ(caps.wXmax - caps.wXmin, 65535u);
        EXPECT_EQ(caps.wYmax - caps.wYmin, 65535u);
        const JOYINFOEX info = Read(id);
        // An empty slot rests at 32767, while an attached device at rest reads 32768, as the cases
        // below expect.
        EXPECT_EQ(info.dwXpos, 32767u);
        EXPECT_EQ(info.dwYpos, 32767u);
        EXPECT_EQ(info.dwButtons, 0u);
    }
    JOYINFOEX info{};
    info.dwSize = sizeof(info);
    // Slots run from 0 to 15, so 16 is the first id out of range and gives a parameter error.
    EXPECT_EQ(joyGetPosEx(16, &info), static_cast<MMRESULT>(JOYERR_PARMS));
}

struct ControllerCase {
    const char* name;
    std::function<void(SDL_Joystick*)> hold;  // sets the virtual device's raw inputs
    // Expected readings. An SDL axis value of -32768 to 32767 appears here raised by 32768, so a
    // centred stick reads 32768 and the ends read 0 and 65535.
    DWORD x, y, buttons;
};

TEST_F(WinJoystickDeviceTest, AControllerReportsItsMappedButtonsStickAndDpad) {
    // SDL maps a virtual controller as a:b0 b:b1 x:b2 y:b3 back:b4 start:b6
    // leftshoulder:b9 rightshoulder:b10 dpup..dpright:b11..b14, leftx:a0 lefty:a1.
    const std::vector<ControllerCase> cases = {
        {"resting", [](SDL_Joystick*) {}, 32768, 32768, 0},
        {"A", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, 0, 1); }, 32768, 32768, 0b1},
        {"Y", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, 3, 1); }, 32768, 32768, 0b1000},
        {"Start", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, 6, 1); }, 32768, 32768, 0b10000000},
        {"guide is not a button", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, 5, 1); }, 32768,
         32768, 0},
        {"stick right and up",
         [](SDL_Joystick* j) {
             // Full right is 32767 + 32768 = 65535. SDL counts up as negative, so full up is
             // -32768 + 32768 = 0.
             SDL_JoystickSetVirtualAxis(j, 0, 32767);
             SDL_JoystickSetVirtualAxis(j, 1, -32768);
         },
         65535, 0, 0},
        {"d-pad left over the stick",
         [](SDL_Joystick* j) {
             // The stick is held fully right and would read 65535, but the d-pad's left decides
             // the axis and gives 0. The y axis has no d-pad input and stays at the stick's 32768.
             SDL_JoystickSetVirtualAxis(j, 0, 32767);
             SDL_JoystickSetVirtualButton(j, 13, 1);
         },
         0, 32768, 0},
        {"d-pad down", [](SDL_Joystick* j) { SDL_JoystickSetVirtualButton(j, 12, 1); }, 32768, 65535, 0},
    };
    for (const ControllerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Attached anew for each case and detached at the end of the pass, so no input carries
        // over and the pad is always in the first slot.
        VirtualJoystick pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
        c.hold(pad.m_joystick);
        const JOYINFOEX info = Read(JOYSTICKID1);
        EXPECT_EQ(info.dwXpos, c.x);
        EXPECT_EQ(info.dwYpos, c.y);
        EXPECT_EQ(info.dwButtons, c.buttons);
        JOYCAPSA caps{};
        ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof(caps)), static_cast<MMRESULT>(JOYERR_NOERROR));
        // A mapped controller offers eight buttons however many raw ones it has, 15 here.
        EXPECT_EQ(caps.wNumButtons, 8u);
    }
}

TEST_F(WinJoystickDeviceTest, AnUnknownJoystickReportsItsRawButtonsAndFirstAxes) {
    // This type gets no controller mapping, so raw button n is simply bit n, and the capabilities
    // report the device's own 14 buttons and 3 axes.
    VirtualJoystick stick(SDL_JOYSTICK_TYPE_UNKNOWN, 3, 14, 1);
    SDL_JoystickSetVirtualAxis(stick.m_joystick, 0, -32768);
    // Fully down, which alone would read 65535; the hat set to up below must override it to 0.
    SDL_JoystickSetVirtualAxis(stick.m_joystick, 1, 32767);
    SDL_JoystickSetVirtualButton(stick.m_joystick, 1, 1);
    SDL_JoystickSetVirtualButton(stick.m_joystick, 12, 1);  // a d-pad button on a controller, raw here
    SDL_JoystickSetVirtualHat(stick.m_joystick, 0, SDL_HAT_UP);
    const JOYINFOEX info = Read(JOYSTICKID1);
    EXPECT_EQ(info.dwXpos, 0u);
    EXPECT_EQ(info.dwYpos, 0u) << "the hat wins over the stick on its axis";
    EXPECT_EQ(info.dwButtons, (1u << 1) | (1u << 12));
    // The point-of-view angle is in hundredths of a degree clockwise from straight up, so up is 0
    // and not the centred value.
    EXPECT_EQ(info.dwPOV, 0u);
    JOYCAPSA caps{};
    ASSERT_EQ(joyGetDevCapsA(JOYSTICKID1, &caps, sizeof(caps)), static_cast<MMRESULT>(JOYERR_NOERROR));
    EXPECT_EQ(caps.wNumButtons, 14u);
    EXPECT_EQ(caps.wNumAxes, 3u);
}

TEST_F(WinJoystickDeviceTest, APlainJoysticksHatSteersLikeItsAxes) {
    VirtualJoystick stick(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);  // its stick rests at the middle
    const struct {
        Uint8 hat;
        DWORD x, y;
    } cases[] = {
        {SDL_HAT_CENTERED, 32768, 32768},  {SDL_HAT_LEFT, 0, 32768},
        {SDL_HAT_RIGHT, 65535, 32768},     {SDL_HAT_UP, 32768, 0},
        {SDL_HAT_DOWN, 32768, 65535},      {SDL_HAT_LEFTUP, 0, 0},
        {SDL_HAT_RIGHTDOWN, 65535, 65535},
    };
    // One stick serves all the cases, since setting the hat replaces its former position. A
    // diagonal moves both axes: left and up gives 0, 0.
    for (const auto& c : cases) {
        SDL_JoystickSetVirtualHat(stick.m_joystick, 0, c.hat);
        const JOYINFOEX info = Read(JOYSTICKID1);
        EXPECT_EQ(info.dwXpos, c.x) << "hat " << int(c.hat);
        EXPECT_EQ(info.dwYpos, c.y) << "hat " << int(c.hat);
    }
}

TEST_F(WinJoystickDeviceTest, AControllersGameButtonsAreTheConfiguredOnesAndStartIsTheEighth) {
    VirtualJoystick pad(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0);
    // A reference into the shared configuration, so writes take effect at the next read. The old
    // values are listed one by one in saved, which has to keep pace with CONTROLLER_GAME_BUTTONS.
    int(&buttons)[CONTROLLER_GAME_BUTTONS] = GetPlatformConfig().controllerButtons;
    const int saved[CONTROLLER_GAME_BUTTONS] = {buttons[0], buttons[1], buttons[2], buttons[3]};
    buttons[0] = SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;  // shoot on the right shoulder
    buttons[1] = SDL_CONTROLLER_BUTTON_A;
    SDL_JoystickSetVirtualButton(pad.m_joystick, SDL_CONTROLLER_BUTTON_A, 1);
    // A is entry 1 of the configured buttons, so it shows up as bit 1 and not as the bit 0 it had
    // in the earlier mapping test.
    EXPECT_EQ(Read(JOYSTICKID1).dwButtons, 1u << 1);
    // A is released first, so that the next reading holds the shoulder and Start alone.
    SDL_JoystickSetVirtualButton(pad.m_joystick, SDL_CONTROLLER_BUTTON_A, 0);
    SDL_JoystickSetVirtualButton(pad.m_joystick, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 1);
    SDL_JoystickSetVirtualButton(pad.m_joystick, SDL_CONTROLLER_BUTTON_START, 1);
    // The right shoulder also keeps its own place as button 6.
    EXPECT_EQ(Read(JOYSTICKID1).dwButtons, (1u << 0) | (1u << 5) | (1u << 7));
    // The configuration outlives this test, and other tests count on the usual button order.
    for (int b = 0; b < CONTROLLER_GAME_BUTTONS; ++b) buttons[b] = saved[b];
}

// Uses no fixture, because WinJoystickDeviceTest would start the very subsystem whose absence is
// checked.
TEST(WinJoystickTest, NoControllerSubsystemStartsBeforeTheGameEnablesJoysticks) {
    PlatformConfig& config = GetPlatformConfig();
    ASSERT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    config.headless = false;
    config.joysticks = false;
    // With joysticks off the read still succeeds and reports no buttons.
    JOYINFOEX info = Read(JOYSTICKID1);  // as the game's input does during static initialisation
    EXPECT_EQ(info.dwButtons, 0u);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    config.joysticks = true;
    // The reading itself starts the subsystem once joysticks are enabled; its result is not
    // needed.
    Read(JOYSTICKID1);
    EXPECT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    config.joysticks = false;
    // Ends what the read above started, so that later tests begin with the subsystem down again.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(WinJoystickDeviceTest, AControllerWhoseRawButtonsAreInAnotherOrderIsReadThroughItsMapping) {
    // Raw buttons 0 to 3 are X, Y, d-pad left and d-pad right on this pad.
    SDL_VirtualJoystickDesc desc{};
    // SDL refuses a description whose version is not filled in.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = 2;
    desc.nbuttons = 4;
    // SDL hands out raw buttons to the set bits in rising order of its button numbers, whatever
    // order they are written in here. The number of bits has to agree with nbuttons.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_X) | (1u << SDL_CONTROLLER_BUTTON_Y) |
                       (1u << SDL_CONTROLLER_BUTTON_DPAD_LEFT) | (1u << SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_LEFTX) | (1u << SDL_CONTROLLER_AXIS_LEFTY);
    desc.name = "Small pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    SDL_JoystickSetVirtualButton(pad, 3, 1);
    const JOYINFOEX info = Read(JOYSTICKID1);
    // The messages count raw buttons from one: the raw index 0 pressed above is their button 1,
    // and index 3 their button 4.
    EXPECT_EQ(info.dwButtons, 0b100u) << "raw button 1 is X, the third button";
    EXPECT_EQ(info.dwXpos, 65535u) << "raw button 4 is d-pad right";
    // VirtualJoystick cannot pass a description with masks, so this device is closed and detached
    // by hand.
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

TEST_F(WinJoystickDeviceTest, DevicesTakeTheFirstFreeSlotAndLeaveItWhenPulledOut) {
    VirtualJoystick a(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    VirtualJoystick b(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    SDL_JoystickSetVirtualButton(a.m_joystick, 0, 1);
    SDL_JoystickSetVirtualButton(b.m_joystick, 1, 1);
    EXPECT_EQ(Read(JOYSTICKID1).dwButtons, 0b01u);
    EXPECT_EQ(Read(JOYSTICKID2).dwButtons, 0b10u);
    a.Detach();
    // The emptied slot answers without an error and with no buttons, since Read expects success.
    EXPECT_EQ(Read(JOYSTICKID1).dwButtons, 0u);
    EXPECT_EQ(Read(JOYSTICKID2).dwButtons, 0b10u) << "b keeps its slot";
    // The third device fills the gap left by the first instead of taking a new slot after b.
    VirtualJoystick c(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    SDL_JoystickSetVirtualButton(c.m_joystick, 2, 1);
    EXPECT_EQ(Read(JOYSTICKID1).dwButtons, 0b100u);
}

}  // namespace
