#include "platform/clock.h"
#include "platform/host/headless_host.h"
#include "platform/input/virtual_keys.h"
#include "platform/timers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class HostTest : public testing::Test {
protected:
    std::vector<WindowMessage> drain()
    {
        std::vector<WindowMessage> messages;
        while (const auto message = host_.take_message(false))
            messages.push_back(*message);
        return messages;
    }

    std::vector<std::uint32_t> drain_ids()
    {
        std::vector<std::uint32_t> ids;
        for (const WindowMessage& message : drain())
            ids.push_back(message.id);
        return ids;
    }

    HeadlessHost host_;
};

TEST_F(HostTest, RawInputIsSidedAndKeyMessagesAreNot)
{
    const std::pair<int, int> cases[] = {
        {VK_RSHIFT, VK_SHIFT}, {VK_LCONTROL, VK_CONTROL}, {VK_NUMPAD_ENTER, VK_RETURN}, {'A', 'A'}};
    for (const auto& [sided, plain] : cases) {
        host_.press_key(sided);
        const auto messages = drain();
        ASSERT_EQ(messages.size(), 2u);
        EXPECT_EQ(messages[0].input.code, sided);
        EXPECT_EQ(messages[1].wParam, static_cast<WPARAM>(plain));
    }
    EXPECT_EQ(host_.mouse_key_flags(), MK_SHIFT | MK_CONTROL);
}

TEST_F(HostTest, AutoRepeatNeverReachesRawInput)
{
    host_.press_key(VK_DOWN);
    drain();
    host_.press_key(VK_DOWN);
    const auto messages = drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].id, WM_KEYDOWN);
    EXPECT_TRUE(messages[0].lParam & WindowMessage::key_repeat_flag);
}

TEST_F(HostTest, LosingTheFocusReleasesEverything)
{
    host_.press_key(VK_LMENU);
    host_.press_button(MouseButton::right);
    drain();
    host_.set_active(false);
    EXPECT_THAT(drain_ids(), ElementsAre(WM_INPUT, WM_RBUTTONUP, WM_INPUT, WM_KEYUP, WM_ACTIVATEAPP,
                                         WM_ACTIVATE));
    EXPECT_FALSE(host_.is_key_down(VK_MENU));
    EXPECT_EQ(host_.mouse_key_flags(), 0u);
}

TEST_F(HostTest, AcceleratorsPostTheirCommandOnce)
{
    host_.set_accelerators({{VK_F6, false, 7}, {VK_RETURN, true, 8}});
    host_.press_key(VK_F6);
    host_.press_key(VK_F6);
    auto messages = drain();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].command(), 7);

    host_.press_key(VK_LMENU);
    drain();
    host_.press_key(VK_RETURN);
    host_.press_key(VK_RETURN);
    host_.release_key(VK_RETURN);
    messages = drain();
    ASSERT_EQ(messages.size(), 1u) << "the Enter of Alt+Enter is no key press";
    EXPECT_EQ(messages[0].command(), 8);

    host_.release_key(VK_LMENU);
    drain();
    host_.press_key(VK_RETURN);
    EXPECT_THAT(drain_ids(), ElementsAre(WM_INPUT, WM_KEYDOWN));
}

TEST_F(HostTest, PlacingThePointerIsNoMotion)
{
    host_.set_pointer_position({-20, 300});
    auto messages = drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].position(), (POINT{-20, 300}));

    host_.move_pointer({-15, 290});
    messages = drain();
    EXPECT_EQ(messages.at(0).input.dx, 5);
    EXPECT_EQ(messages.at(0).input.dy, -10);
}

TEST_F(HostTest, DiscardingInputKeepsKeyStatesAndCommands)
{
    host_.press_key('A');
    host_.type_text(u"a");
    host_.turn_wheel(-1);
    host_.post(command_message(1));
    host_.discard_input_messages();
    EXPECT_THAT(drain_ids(), ElementsAre(WM_INPUT, WM_INPUT, WM_COMMAND));
}

TEST_F(HostTest, AMessageThatPostsItselfAgainDoesNotShutOutTheMachine)
{
    const auto clock = std::make_shared<virtual_clock_t>();
    install_clock(clock);
    bool fired = false;
    const timer_id_t timer = set_timer(1.0, [&](timer_id_t) { fired = true; });

    host_.post(command_message(1));
    for (int turn = 0; turn < 4; ++turn) {
        host_.post(host_.take_message(false).value());
        clock->advance(0.5);
    }
    EXPECT_TRUE(fired);
    kill_timer(timer);
    install_clock(nullptr);
}

TEST_F(HostTest, ADisabledCloseButtonDoesNothing)
{
    host_.enable_close(false);
    host_.press_close_button();
    EXPECT_THAT(drain_ids(), IsEmpty());
}

} // namespace
} // namespace platform
