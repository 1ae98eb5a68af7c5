#include "corex/registry.h"
#include "platform/host/window_message.h"
#include "support/app/game_rig.h"

#include <gtest/gtest.h>

namespace {

// A roll that may be skipped goes at a right click, however short: a click whose button is up
// again before the next frame still skips it, roll after roll.
TEST(StaffRollSkip, AQuickRightClickSkipsEveryRoll)
{
    support::game_rig_t rig({"story"});
    RegWriteValue(u"main", u"StaffSkip", 1);
    rig.start();
    rig.frames(60);
    for (int roll = 1; roll <= 2; ++roll) {
        ASSERT_EQ(rig.lua("return _BeginStaffroll('staffroll', true)"), "true");
        rig.frames(60);
        ASSERT_EQ(rig.game.top_process(), "Staffroll");
        platform::HeadlessHost& host = rig.game.host();
        host.post(platform::mouse_message(WM_RBUTTONDOWN, 0, {640, 360}));
        host.post(platform::mouse_message(WM_RBUTTONUP, 0, {640, 360}));
        rig.frames(60 * 5);
        EXPECT_NE(rig.game.top_process(), "Staffroll") << "roll " << roll;
    }
}

} // namespace
