#include "corex/registry.h"
#include "platform/input/scripted_pads.h"
#include "platform/input/sdl_pads.h"
#include "support/corex/log_capture.h"
#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"
#include "support/platform/virtual_pad.h"

#include <gmock/gmock.h>

namespace {

using support::virtual_pad_t;
using testing::ElementsAre;
using kind_t = virtual_pad_t::kind_t;

template <class Pads>
class PadFixture : public testing::Test {
protected:
    static const InputSnapshot& input() { return input_snapshot(); }

    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    Pads pads;
    support::input_rig_t rig{host};
    support::log_capture_t log;
};

using GamepadTest = PadFixture<platform::ScriptedPads>;
using SdlPadTest = PadFixture<platform::SdlPads>;

TEST_F(GamepadTest, ThumbsAndDPadMakeTheEffectiveStick)
{
    constexpr std::uint16_t up = XINPUT_GAMEPAD_DPAD_UP;
    constexpr std::uint16_t down = XINPUT_GAMEPAD_DPAD_DOWN;
    constexpr std::uint16_t right = XINPUT_GAMEPAD_DPAD_RIGHT;
    const struct {
        XINPUT_GAMEPAD device;
        std::uint32_t pov;
        int x, y, native_y;
    } cases[] = {
        {{.sThumbLX = -32768, .sThumbLY = 32767}, pov_centred, -1000, -1000, 32767},
        {{.sThumbLX = 16384, .sThumbLY = -8192}, pov_centred, 500, 250, -8192},
        {{.wButtons = up}, 0, 0, -1000, 32767},
        {{.wButtons = down | right}, 13500, 707, 707, -32768},
        {{.wButtons = up | down}, pov_centred, 0, 0, -1},
        {{.wButtons = up, .sThumbLX = 3000, .sThumbLY = -3000}, 0, 0, -1000, 32767},
        {{.wButtons = up, .sThumbLX = 32767, .sThumbLY = 16384}, 0, 1000, -750, 24575},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        pads.state = c.device;
        rig.frame();
        EXPECT_EQ(input().pad.rgdwPOV[0], c.pov);
        EXPECT_EQ(input().pad.stickX, c.x);
        EXPECT_EQ(input().pad.stickY, c.y);
        EXPECT_EQ(input().gamepad->current.stickY, c.native_y);
    }
}

TEST_F(GamepadTest, TriggersShareAnAxisAndTurnPagesPastTheirThreshold)
{
    const struct {
        std::uint8_t left, right;
        int z, page;
    } cases[] = {{255, 0, 1000, 1}, {0, 255, -1000, 2}, {30, 30, 0, 0}, {31, 31, 0, 3}};
    for (const auto& c : cases) {
        pads.state = {.bLeftTrigger = c.left, .bRightTrigger = c.right};
        rig.frame();
        EXPECT_EQ(input().pad.lZ, c.z);
        EXPECT_EQ(QueryPointerState(), c.page);
    }
}

TEST_F(GamepadTest, FlickingTheStickAcrossIsANewPress)
{
    pads.state = {.sThumbLX = -32768};
    rig.frame();
    pads.state = {.sThumbLX = 32767};
    rig.frame();
    EXPECT_TRUE(input().stickFires(StickDirection::right));
    EXPECT_FALSE(input().stickDown(StickDirection::left));
}

TEST_F(GamepadTest, ThePadIsIgnoredWhileTheWindowIsBehind)
{
    EXPECT_FALSE(pads.set("Pad11", true));
    ASSERT_TRUE(pads.set("Pad2", true) && pads.set("PadLT", true));
    rig.frame();
    EXPECT_TRUE(input().padPressed(pad_button::b));

    host.set_active(false);
    rig.frame();
    EXPECT_TRUE(input().padReleased(pad_button::b));
    EXPECT_EQ(QueryPointerState(), 0);
}

TEST_F(GamepadTest, FindingNoPadIsNotAnError)
{
    EXPECT_EQ(DIApplication::SetPadDevice(nullptr, DIApplication::any_user), S_FALSE);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(input().hasPad());
}

TEST_F(GamepadTest, TheAutomaticChoiceWithoutAPadReportsTheFirstPortItWatches)
{
    StartInput();
    EXPECT_TRUE(log.contains("Game Controller: XInput")) << log.text();
    EXPECT_TRUE(log.contains("  User index: 0")) << log.text();
    EXPECT_FALSE(log.contains("No devices."));
}

TEST_F(GamepadTest, StartUpFollowsTheStoredChoice)
{
    RegWriteValue(u"main", u"PadState", 1);
    RegWriteValue(u"main", u"PadIdentity", 2);
    EXPECT_TRUE(StartInput());
    EXPECT_THAT(log.lines(),
                ElementsAre("Mouse: RawInput", "Keyboard: RawInput", "Game Controller: XInput",
                            "  User index: 2", "  Device Type: game pad (0x15, sub:0x02)",
                            "  Axes: 5", "  Buttons: 10", "  POVs: 1"));

    RegWriteValue(u"main", u"PadIdentity", platform::PadGuid{1, 2, 3});
    EXPECT_FALSE(StartInput());
    EXPECT_TRUE(log.contains("DIApplication::SetPadDevice: "));

    RegWriteValue(u"main", u"PadState", 0);
    RegWriteValue(u"main", u"PadEnable", 0);
    EXPECT_FALSE(StartInput());
    EXPECT_FALSE(input().hasPad());
}

TEST_F(SdlPadTest, AControllerPluggedInMidGameGivesEdgesAndRepeats)
{
    EXPECT_EQ(rig.frame(), S_FALSE);
    virtual_pad_t pad(kind_t::game_controller);
    DIApplication::instance()->repeatRate = {.delay = 0.5, .interval = 0.25};
    pad.set_button(virtual_pad_t::start, true);
    pad.set_axis(virtual_pad_t::left_y, -32768);
    pad.set_axis(virtual_pad_t::right_trigger, 32767);

    std::vector<int> presses;
    std::vector<int> button_fires;
    std::vector<int> stick_fires;
    for (int frame = 0; frame < 7; ++frame) {
        ASSERT_EQ(rig.frame(0.125), S_OK);
        if (input().padPressed(pad_button::start))
            presses.push_back(frame);
        if (input().padFires(pad_button::start))
            button_fires.push_back(frame);
        if (input().stickFires(StickDirection::up))
            stick_fires.push_back(frame);
    }
    EXPECT_THAT(presses, ElementsAre(0));
    EXPECT_THAT(button_fires, ElementsAre(0, 4, 6));
    EXPECT_THAT(stick_fires, ElementsAre(0, 4, 6));
    EXPECT_EQ(QueryPointerState(), pad_trigger::right);
}

TEST_F(SdlPadTest, APlainJoystickIsTheOtherKind)
{
    virtual_pad_t pad(kind_t::joystick);
    ASSERT_TRUE(StartInput());
    EXPECT_TRUE(
        log.contains("Game Controller: DirectInput\n  Device name: Test Stick(Test Stick)"));
    EXPECT_EQ(input().padButtonCount, 12);

    rig.frame();
    pad.set_button(11, true);
    pad.set_axis(0, -32768);
    pad.set_hat(virtual_pad_t::hat_down);
    rig.frame();
    EXPECT_TRUE(input().padPressed(11));
    EXPECT_EQ(input().pad.stickX, -1000);
    EXPECT_EQ(input().pad.stickY, 1000);
}

TEST_F(SdlPadTest, TwoJoysticksOfOneModelAreToldApart)
{
    const virtual_pad_t first(kind_t::joystick);
    virtual_pad_t second(kind_t::joystick);
    const auto attached = pads.joysticks();
    ASSERT_EQ(attached.size(), 2u);
    ASSERT_EQ(DIApplication::SetPadDevice(&attached[1].guid, DIApplication::any_user), S_OK);
    second.set_button(0, true);
    rig.frame();
    EXPECT_TRUE(input().padDown(0));
}

TEST_F(SdlPadTest, UnpluggingReleasesQuietlyAndPluggingBackInWorks)
{
    for (const auto& [kind, gone] :
         {std::pair{kind_t::game_controller, S_FALSE}, {kind_t::joystick, DIERR_UNPLUGGED}}) {
        std::optional<virtual_pad_t> pad(kind);
        StartInput();
        log.clear();
        pad->set_button(0, true);
        rig.frame();

        pad.reset();
        EXPECT_EQ(rig.frame(), gone);
        EXPECT_TRUE(input().padReleased(0));
        EXPECT_TRUE(log.empty());

        pad.emplace(kind).set_button(0, true);
        EXPECT_EQ(rig.frame(), S_OK);
        EXPECT_TRUE(input().padPressed(0));
    }
}

} // namespace
