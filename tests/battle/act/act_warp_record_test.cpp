// The record that shows the user's warp: it names the unit by its serial and asks for it again
// when the warp returns, frames after the action was built.

#include "../unit/unit_rig.h"
#include "battle/act/action.h"
#include "battle/interface/motion/warp.h"
#include "battle/logic/warping.h"
#include "data/info/ids.h"

namespace pellmar::battle::act {
namespace {

namespace row_id = unit::testing::row_id;

class ActWarpRecord : public unit::testing::UnitTest {};

TEST_F(ActWarpRecord, TheRecordKeepsTheUnitsSerialAndFindsItWhereverItIs)
{
    const auto fighter = enter(row_id::fighter, {2, 3});
    const logic::both_edge_t edges{{{2, 3}, stratum::dir::south}, {{6, 6}, stratum::dir::east}};
    const auto warping = logic::begin_warp(edges, {}, fighter);
    const user_t user(*fighter, false, false, *info::find_skillinf(row_id::bite));

    const auto warp = make_warp_record(user, 7, warping);
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->unit, fighter->serial());
    EXPECT_EQ(warp->destination, (horizontal_t{6, 6}));
    EXPECT_EQ(warp->direction, stratum::dir::east);
    EXPECT_EQ(warp->return_direction, stratum::dir::south);
    EXPECT_EQ(warp->value, 7);
    EXPECT_TRUE(warp->returns);
    EXPECT_EQ(warping.use_count(), 1) << "the presentation never owns the rules' warp";

    ASSERT_TRUE(warp->current_cell);
    EXPECT_EQ(warp->current_cell(), (horizontal_t{6, 6}));
    logic::move_unit(*fighter, {{4, 1}, stratum::dir::north});
    EXPECT_EQ(warp->current_cell(), (horizontal_t{4, 1}));

    // Gone from the battle, and then the battle gone: no cell, so the actor stays where it is.
    system->units.erase(fighter->serial());
    EXPECT_FALSE(warp->current_cell().has_value());
    system->release_nodes();
    system.reset();
    EXPECT_FALSE(warp->current_cell().has_value());
    system = pre_shared::make<system_t>();
}

TEST_F(ActWarpRecord, NoDestinationNoRecord)
{
    const auto fighter = enter(row_id::fighter, {2, 3});
    const user_t user(*fighter, false, false, *info::find_skillinf(row_id::bite));
    EXPECT_EQ(make_warp_record(user, 0, nullptr), nullptr);
}

} // namespace
} // namespace pellmar::battle::act
