#include "logic_rig.h"

#include "battle/logic/range_projection.h"
#include "battle/unit/hug.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

using RangeProjection = LogicTest;

offset_list_t cells_of(const unit_t& unit, std::int32_t shape_id, stratum::dir_t facing)
{
    return range_cells_for_unit({.id = shape_id}, unit, range_variant_t::full, facing, true);
}

TEST_F(RangeProjection, WithoutFlagsOnlyMovesTheShape)
{
    draw_floor({"#####", "#...#", "#####"});
    const auto unit = enter(row_id::fighter, {1, 1});
    // Into the wall to the north, and off the floor to the west.
    EXPECT_THAT(cells_of(*unit, shape::front, stratum::dir::north),
                ElementsAre(horizontal_t{1, 0}));
    const auto edge = enter(row_id::fighter, {0, 1});
    EXPECT_THAT(cells_of(*edge, shape::front, stratum::dir::west),
                ElementsAre(horizontal_t{-1, 1}));
}

TEST_F(RangeProjection, AJoinedLineStopsBehindTheFirstBlockedCell)
{
    draw_floor(
        {"#######", "###.###", "###.###", "###x###", "###.###", "###.###", "###.###", "#######"});
    const auto unit = enter(row_id::fighter, {3, 6});
    EXPECT_THAT(cells_of(*unit, shape::line, stratum::dir::north),
                ElementsAre(horizontal_t{3, 3}, horizontal_t{3, 4}, horizontal_t{3, 5}));
    // Along a diagonal into the rock only the first cell stays, since it touches the user.
    EXPECT_THAT(cells_of(*unit, shape::line, stratum::dir::north_east),
                ElementsAre(horizontal_t{4, 5}));
}

TEST_F(RangeProjection, SideWallsComeBackWhenOtherBlockedCellsGo)
{
    draw_floor({"#####", "#...#", "#x..#", "#####"});
    const auto unit = enter(row_id::fighter, {2, 2});
    // Nearest first: the walkable neighbours and the wall below, then the corners.
    EXPECT_THAT(cells_of(*unit, shape::walled, stratum::dir::south),
                ElementsAreArray(std::vector<horizontal_t>{
                    {2, 1}, {3, 2}, {2, 3}, {1, 1}, {3, 1}, {1, 3}, {3, 3}}));
}

// The square of radius 2 leaves out the user's own cell.
TEST_F(RangeProjection, KeepsToTheRoomOrToTheCorridorItJoins)
{
    draw_floor({"########", //
                "#111.#.#", //
                "#111.#.#", //
                "#111.#.#", //
                "####.#.#", //
                "########"});
    const auto in_room = enter(row_id::fighter, {2, 2});
    EXPECT_THAT(cells_of(*in_room, shape::square, stratum::dir::south),
                ElementsAreArray(std::vector<horizontal_t>{
                    {1, 1}, {2, 1}, {3, 1}, {1, 2}, {3, 2}, {1, 3}, {2, 3}, {3, 3}}));
    const auto in_corridor = enter(row_id::fighter, {6, 2});
    EXPECT_THAT(cells_of(*in_corridor, shape::square, stratum::dir::south),
                ElementsAre(horizontal_t{6, 1}, horizontal_t{6, 3}, horizontal_t{6, 4}));
}

TEST_F(RangeProjection, ALargeUserWhoseLowerRowIsInACorridorIsInTheCorridor)
{
    draw_floor({"#######", //
                "#11111#", //
                "#1..1.#", //
                "#######"});
    // Its upper row lies in the room, its lower row on corridor cells.
    const auto giant = enter(row_id::giant, {2, 1});
    const offset_list_t cells = project_range({{-1, 0}, {2, 0}, {0, 1}, {0, 0}},
                                              rangeinf_t::lookup({.id = shape::square}, 1), *system,
                                              giant.get(), giant->area(), false, false);
    // Flooded from its area: the room cells beside it are kept although it is not "in" the room.
    EXPECT_THAT(cells, ElementsAre(horizontal_t{1, 1}, horizontal_t{2, 1}, horizontal_t{4, 1},
                                   horizontal_t{2, 2}));
}

TEST_F(RangeProjection, TheHoldStateFollowsTheRecordsOfTheHold)
{
    draw_floor({"#####", "#...#", "#####"});
    const auto holder = enter(row_id::fighter, {1, 1});
    const auto grabber = enter(row_id::fighter, {2, 1});
    EXPECT_EQ(holder->hold(), unit::hold_state::free);
    unit::hug_link(*holder, *grabber);
    EXPECT_EQ(holder->hold(), unit::hold_state::carrying);
    EXPECT_EQ(grabber->hold(), unit::hold_state::carried);
    // A carrier's range takes in the cell of what it carries.
    EXPECT_THAT(cells_of(*holder, shape::front, stratum::dir::north),
                ElementsAre(horizontal_t{1, 0}, horizontal_t{2, 1}));
}

} // namespace
} // namespace pellmar::battle::logic::testing
