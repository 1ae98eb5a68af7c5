#include "camp/race_figure.h"
#include "support/camp/balloon_rig.h"

#include <gtest/gtest.h>

namespace {

using namespace pellmar;
using namespace support;

TEST(RaceFigure, ALiveFigureOfTheRaceIsHandedOutAgain)
{
    balloon_rig_t rig;
    camp::system_t& system = rig.system();
    EXPECT_EQ(camp::shared_figure(system, 0), nullptr);

    const auto slime = camp::shared_figure(system, world::slime);
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(camp::shared_figure(system, world::slime), slime);
    const auto mimic = camp::shared_figure(system, world::mimic);
    EXPECT_NE(mimic, slime);

    // Once shown, the figure stays as it is.
    system.advancers.advance(advancer::state_t::of(1.0));
    EXPECT_EQ(camp::shared_figure(system, world::slime), slime);
}

} // namespace
