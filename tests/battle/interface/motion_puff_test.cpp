#include "effect/effect_system.h"
#include "motion_rig.h"

namespace pellmar::Interface::testing {
namespace {

using MotionPuff = MotionTest;

TEST_F(MotionPuff, DustLeavesTheEffectGroupAsItFoundIt)
{
    add(1, {1, 1});
    for (const bool before : {false, true}) {
        EffectSystem.spawnClass2 = before;
        drive(facade->move2(1, {3, 1}, stratum::dir::none, 0.1, true, 3.0f));
        drive(facade->move2(1, {1, 1}, stratum::dir::none, 0.1, true, 0.0f));
        drive(facade->puff(1, 2));
        EXPECT_EQ(EffectSystem.spawnClass2, before);
    }
    EffectSystem.spawnClass2 = false;
}

} // namespace
} // namespace pellmar::Interface::testing
