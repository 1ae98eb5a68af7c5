#include "support/corex/virtual_machine.h"
#include "support/device/input_rig.h"

#include <gmock/gmock.h>

namespace {

using platform::MouseButton;

class KeyboardMouseTest : public testing::Test {
protected:
    support::virtual_machine_t machine;
    platform::HeadlessHost host;
    support::input_rig_t rig{host};
    const InputSnapshot& input = input_snapshot();
};

TEST_F(KeyboardMouseTest, AKeyIsPressedThenHeldThenReleased)
{
    host.press_key('A');
    rig.frame();
    EXPECT_TRUE(key_triggered('A'));
    EXPECT_FALSE(key_triggered(256 + 'A'));
    EXPECT_TRUE(DIApplication::TakeInputArrived());

    host.press_key('A'); // the desktop's own auto-repeat
    host.move_pointer({5, 5});
    rig.frame();
    EXPECT_TRUE(input.keyDown('A'));
    EXPECT_FALSE(key_triggered('A'));
    EXPECT_FALSE(DIApplication::TakeInputArrived());

    host.release_key('A');
    rig.frame();
    EXPECT_TRUE(input.keyReleased('A'));
    EXPECT_FALSE(input.keyRepeat['A'].held());
}

TEST_F(KeyboardMouseTest, RepeatsCountFromTheFrameThatFired)
{
    DIApplication::instance()->repeatRate = {.delay = 0.5, .interval = 0.2};
    host.press_key(VK_DOWN);
    std::vector<int> fired;
    for (int frame = 0; frame < 10; ++frame) {
        rig.frame(0.125);
        if (input.keyFires(VK_DOWN))
            fired.push_back(frame);
    }
    EXPECT_THAT(fired, testing::ElementsAre(0, 4, 6, 8));
}

TEST_F(KeyboardMouseTest, ModifiersKeepTheirSideAndTheKeypadItsOwnEnter)
{
    host.press_key(VK_RSHIFT);
    host.press_key(VK_NUMPAD_ENTER);
    rig.frame();
    EXPECT_TRUE(input.keyDown(161) && input.keyDown(195) && input.shiftDown());
    EXPECT_FALSE(input.keyDown(VK_SHIFT) || input.keyDown(VK_LSHIFT) || input.keyDown(VK_RETURN));
}

TEST_F(KeyboardMouseTest, LosingTheFocusReleasesEverything)
{
    host.press_key(VK_SPACE);
    host.press_button(MouseButton::right);
    rig.frame();

    host.set_active(false);
    DIApplication::Poll(); // even before the host's key-ups arrive
    EXPECT_TRUE(input.keyReleased(VK_SPACE));
    EXPECT_TRUE(input.mouseReleased(mouse_button::right));

    host.set_active(true);
    host.press_key(VK_SPACE);
    rig.frame();
    EXPECT_TRUE(input.keyPressed(VK_SPACE));
}

TEST_F(KeyboardMouseTest, MotionAndWheelAddUpForOneFrameAndPlacingThePointerIsNoMotion)
{
    host.set_pointer_position({100, 100});
    host.move_pointer({110, 95});
    host.move_pointer({113, 90});
    host.turn_wheel(-2);
    host.press_button(MouseButton::extra2);
    rig.frame();
    EXPECT_EQ(input.mouse.dx, 13);
    EXPECT_EQ(input.mouse.dy, -10);
    EXPECT_EQ(input.mouse.wheel, -2 * input.wheelStep);
    EXPECT_TRUE(input.mousePressed(mouse_button::extra2));

    rig.frame();
    EXPECT_EQ(input.mouse.dx | input.mouse.dy | input.mouse.wheel, 0);
    EXPECT_TRUE(input.mouseDown(mouse_button::extra2));
}

TEST_F(KeyboardMouseTest, ClearingDropsEdgesAndLeavesNoCodeStuck)
{
    host.press_key(VK_LCONTROL);
    host.press_button(MouseButton::left);
    rig.frame();

    DIApplication::ClearInput(false);
    EXPECT_TRUE(input.keyDown(VK_LCONTROL) && input.mouseDown(mouse_button::left));
    EXPECT_FALSE(input.keyPressed(VK_LCONTROL) || input.mousePressed(mouse_button::left));

    host.release_key(VK_LCONTROL);
    host.release_button(MouseButton::left);
    rig.frame();
    EXPECT_THAT(input.keys, testing::Each(0));
}

TEST_F(KeyboardMouseTest, ClearingAllReleasesWhatIsStillHeld)
{
    host.press_key('Z');
    host.press_button(MouseButton::left);
    rig.frame();
    DIApplication::ClearInput(true);
    rig.frame();
    EXPECT_FALSE(input.keyDown('Z') || input.mouseDown(mouse_button::left));
}

TEST_F(KeyboardMouseTest, ThePollCounterSkipsZero)
{
    DIApplication::instance()->pollCounter = 0xFFFFFFFF;
    rig.frame();
    EXPECT_EQ(input.pollCounter, 1u);
}

TEST(InputWithoutInstance, NothingIsDownAndOperationsFail)
{
    DIApplication::ClearInput(false);
    EXPECT_EQ(DIApplication::Poll(), E_FAIL);
    EXPECT_EQ(DIApplication::SetPadDevice(nullptr, 0), E_FAIL);
    EXPECT_FALSE(DIApplication::HandleWindowMessage({WM_INPUT}));
    EXPECT_FALSE(key_triggered(VK_RETURN));
}

} // namespace
