#include "logic_rig.h"

#include "battle/logic/moved_units.h"
#include "battle/unit/player_unit.h"

namespace pellmar::battle::logic::testing {
namespace {

class MovedUnits : public LogicTest {};

TEST_F(MovedUnits, OnlyUnitsOnAnotherCellAreReportedWithTheCellTheyLeft)
{
    const test_unit_ptr still = enter(row_id::fighter, {1, 1});
    const test_unit_ptr walker = enter(row_id::fighter, {3, 3});
    const test_unit_ptr returner = enter(row_id::fighter, {5, 5});
    unit_snapshot_t snapshot(*system);
    walker->move_to({4, 3});
    returner->move_to({6, 5});
    returner->move_to({5, 5});
    const moved_units_t first = collect_moved_units(snapshot);
    EXPECT_FALSE(first.arrivals);
    ASSERT_EQ(first.moved.size(), 1u);
    EXPECT_EQ(first.moved.begin()->first, walker);
    EXPECT_EQ(first.moved.begin()->second, (horizontal_t{3, 3}));
    EXPECT_TRUE(collect_moved_units(snapshot).moved.empty()) << "the snapshot took the new cell";
    (void)still;
}

TEST_F(MovedUnits, AnArrivalIsReportedOnceAndAMovedArrivalWithTheCellItLeft)
{
    const test_unit_ptr walker = enter(row_id::fighter, {3, 3});
    unit_snapshot_t snapshot(*system);
    const test_unit_ptr newcomer = enter(row_id::fighter, {6, 6});
    system->queues.arrivals = {newcomer, walker};
    walker->move_to({3, 4});
    const moved_units_t result = collect_moved_units(snapshot);
    EXPECT_TRUE(result.arrivals);
    ASSERT_EQ(result.moved.size(), 2u);
    EXPECT_EQ(result.moved.at(walker), (horizontal_t{3, 3}));
    EXPECT_EQ(result.moved.at(newcomer), (horizontal_t{6, 6}));
    EXPECT_TRUE(system->queues.arrivals.empty());
    EXPECT_FALSE(collect_moved_units(snapshot).arrivals);
}

TEST_F(MovedUnits, AUnitComingOntoTheFloorLeftNoCell)
{
    const test_unit_ptr parked = enter(row_id::fighter, {-5, 2});
    unit_snapshot_t snapshot(*system);
    parked->move_to({2, 2});
    const moved_units_t result = collect_moved_units(snapshot);
    ASSERT_EQ(result.moved.size(), 1u);
    EXPECT_FALSE(result.moved.at(parked).has_value());
}

TEST_F(MovedUnits, ARefreshTakesInUnitsThatCameAndForgetsThoseThatWent)
{
    unit_snapshot_t snapshot(*system);
    const test_unit_ptr late = enter(row_id::fighter, {2, 2});
    late->move_to({2, 3});
    EXPECT_TRUE(collect_moved_units(snapshot).moved.empty()) << "not in the snapshot yet";
    snapshot.refresh();
    late->move_to({2, 4});
    system->units.erase(late->serial());
    EXPECT_EQ(collect_moved_units(snapshot).moved.size(), 1u) << "still alive, though gone";
}

TEST_F(MovedUnits, WithoutADriverThePickupStopsTheTurn)
{
    const auto player = std::make_shared<player_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(support::world::hero), {2, 2},
                            stratum::dir::south, unit_flag::player));
    order_list_t orders;
    EXPECT_TRUE(pick_up_at_feet(orders, *player));
    EXPECT_TRUE(orders.empty());
}

} // namespace
} // namespace pellmar::battle::logic::testing
