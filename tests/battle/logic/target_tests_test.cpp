#include "logic_rig.h"

#include "battle/logic/meddling.h"
#include "battle/logic/range_projection.h"
#include "battle/logic/target_tests.h"

#include <gmock/gmock.h>

namespace pellmar::battle::logic::testing {
namespace {

using stratum::grid_rect_t;

TEST(AreaGeometry, MeasuresAtCornersAndTouches)
{
    const grid_rect_t cell = grid_rect_t::square({4, 4});
    const grid_rect_t block = grid_rect_t::square({3, 3}, 3);
    // The centre of a 3 x 3 area is one step from its corners.
    EXPECT_EQ(point_area_distance({4, 4}, block), 1);
    EXPECT_EQ(area_distance(cell, block), 1);
    EXPECT_EQ(area_distance(grid_rect_t::square({0, 0}), grid_rect_t::square({3, -2})), 3);
    EXPECT_EQ(area_distance(grid_rect_t::square({0, 0}, 2), grid_rect_t::square({5, 1}, 2)), 4);
    EXPECT_EQ(area_point_distance(block, {7, 3}), 2);

    EXPECT_TRUE(areas_adjacent(cell, cell));
    EXPECT_TRUE(areas_adjacent(cell, grid_rect_t::square({5, 5})));
    EXPECT_FALSE(areas_adjacent(cell, grid_rect_t::square({6, 4})));
    EXPECT_TRUE(areas_adjacent(block, grid_rect_t::square({6, 6})));
    EXPECT_FALSE(areas_adjacent(block, grid_rect_t::square({7, 6})));
}

using TargetTests = LogicTest;

TEST_F(TargetTests, RelationModesGoBySidesAndScenery)
{
    draw_floor({"######", "#1111#", "#1111#", "######"});
    const auto hero = enter(support::world::hero, {1, 1}, unit_flag::player);
    const auto ally = enter(support::world::friend_, {2, 1}, unit_flag::companion);
    const auto enemy = enter(row_id::fighter, {3, 1});
    const auto rock = enter(row_id::rock, {4, 1}, unit_flag::companion);
    struct row_t {
        const unit_t* target;
        std::array<bool, 9> modes; ///< By mode, 0 to 8.
    };
    const row_t table[] = {
        {ally.get(), {false, true, false, true, true, false, true, false, false}},
        {enemy.get(), {false, false, true, true, false, true, true, false, true}},
        // Scenery of the party's side: an ally that counts as a thing to strike.
        {rock.get(), {false, false, true, true, true, false, false, true, false}},
    };
    for (const row_t& row : table) {
        for (int mode = 0; mode < 9; ++mode)
            EXPECT_EQ(relation_ok(*hero, *row.target, mode), row.modes[mode])
                << row.target->info_id() << " mode " << mode;
    }
}

TEST_F(TargetTests, ConcealedUnitsCountOnlyWhereAContextSaysSo)
{
    draw_floor({"######", "#1111#", "######"});
    const auto hero = enter(support::world::hero, {1, 1}, unit_flag::player);
    const auto enemy = enter(row_id::fighter, {3, 1});
    ASSERT_TRUE(enemy->set_data_row(enemy->row(), false, true));
    ASSERT_TRUE(enemy->is_concealed());

    EXPECT_FALSE(relation_ok(*hero, *enemy, relation::opponents));
    {
        const auto all = IS_MEDDLING_UNIT::meddle_all();
        EXPECT_TRUE(relation_ok(*hero, *enemy, relation::opponents));
        EXPECT_FALSE(relation_ok(*hero, *enemy, relation::allies));
    }
    {
        const auto elsewhere = IS_MEDDLING_UNIT::meddle_on_path({stratum::grid_index(2, 1)});
        EXPECT_FALSE(relation_ok(*hero, *enemy, relation::opponents));
    }
    const auto on_it = IS_MEDDLING_UNIT::meddle_on_path({stratum::grid_index(3, 1)});
    EXPECT_TRUE(relation_ok(*hero, *enemy, relation::opponents));
}

TEST_F(TargetTests, ReachIsAMembershipTestWhateverTheOrder)
{
    draw_floor({"#########", "#1111111#", "#1111111#", "#########"});
    const auto hero = enter(support::world::hero, {1, 1}, unit_flag::player);
    // In distance order, as a range cut at walls comes, not in (z, x) order.
    const std::vector<horizontal_t> reach{{2, 1}, {2, 2}, {4, 1}, {7, 2}, {5, 1}};
    for (const horizontal_t cell : reach)
        EXPECT_TRUE(target_in_reach(*hero, grid_rect_t::square(cell), false, reach)) << cell.x;
    EXPECT_FALSE(target_in_reach(*hero, grid_rect_t::square({3, 1}), false, reach));
    // A large target is reached by any of its cells.
    EXPECT_TRUE(target_in_reach(*hero, grid_rect_t::square({6, 1}, 2), false, reach));
}

TEST_F(TargetTests, FromACorridorTheReachFollowsLinesAndOpenDiagonals)
{
    draw_floor({"######", //
                "#....#", //
                "#....#", //
                "#....#", //
                "#....#", //
                "######"});
    const auto actor = enter(row_id::fighter, {1, 1});
    const auto reaches = [&](horizontal_t cell) {
        const std::vector<horizontal_t> reach{cell};
        return target_in_reach(*actor, grid_rect_t::square(cell), true, reach);
    };
    EXPECT_TRUE(reaches({4, 4}));  // Three steps down an open diagonal.
    EXPECT_TRUE(reaches({4, 1}));  // Along its own row.
    EXPECT_TRUE(reaches({2, 2}));  // Next to it.
    EXPECT_FALSE(reaches({3, 4})); // Off every line.
}

TEST_F(TargetTests, AWallOnTheDiagonalBlocksTheReach)
{
    draw_floor({"######", //
                "#....#", //
                "#.x..#", //
                "#....#", //
                "#....#", //
                "######"});
    const auto actor = enter(row_id::fighter, {1, 1});
    const std::vector<horizontal_t> reach{{4, 4}, {1, 4}};
    EXPECT_FALSE(target_in_reach(*actor, grid_rect_t::square({4, 4}), true, reach));
    EXPECT_TRUE(target_in_reach(*actor, grid_rect_t::square({4, 4}), false, reach));
    EXPECT_TRUE(target_in_reach(*actor, grid_rect_t::square({1, 4}), true, reach));
}

TEST_F(TargetTests, FromARoomAnyReachedTargetOutsideACorridorCounts)
{
    draw_floor({"#######", //
                "#11#22#", //
                "#11.22#", //
                "#######"});
    const auto actor = enter(row_id::fighter, {1, 1});
    const std::vector<horizontal_t> reach{{5, 2}, {3, 2}};
    // Another room, off every line: reached.
    EXPECT_TRUE(target_in_reach(*actor, grid_rect_t::square({5, 2}), true, reach));
    // A corridor cell two columns off the diagonal: not reached from the room.
    EXPECT_FALSE(target_in_reach(*actor, grid_rect_t::square({3, 2}), true, reach));
}

TEST_F(TargetTests, SearchesFindTheFirstUnitBySerial)
{
    draw_floor({"#######", "#11111#", "#11111#", "#######"});
    const auto hero = enter(support::world::hero, {2, 1}, unit_flag::player, stratum::dir::east);
    hero->attack.key.id = shape::ring;
    const auto far = enter(row_id::fighter, {5, 1});
    const auto west = enter(row_id::fighter, {1, 1});
    const auto east = enter(row_id::fighter, {3, 2});
    const auto rock = enter(row_id::rock, {1, 2});
    EXPECT_EQ(first_opponent_in_reach(*hero), west);
    EXPECT_EQ(first_unit_in_basic_reach(*hero, relation::opponents, stratum::dir::east, {}), west);
    EXPECT_EQ(find_unit_at_cell(*hero, {3, 2}, unit_reach_cells(*hero), false, {}), east);
    EXPECT_EQ(find_unit_at_cell(*hero, {5, 1}, unit_reach_cells(*hero), false, {}), nullptr);
    // Scenery is a thing to strike, but no opponent.
    EXPECT_TRUE(can_target_default(*hero, *rock));
    EXPECT_FALSE(relation_ok(*hero, *rock, relation::real_opponents));
    EXPECT_FALSE(can_target_default(*hero, *far));
}

TEST_F(TargetTests, AMarginKeepsTheFindsNearAndBelowZeroIsZero)
{
    draw_floor({"#######", "#11111#", "#######"});
    const auto hero = enter(support::world::hero, {1, 1}, unit_flag::player);
    const auto enemy = enter(row_id::fighter, {3, 1});
    EXPECT_FALSE(area_within(*hero, *enemy, -3));
    EXPECT_FALSE(area_within(*hero, *enemy, 1));
    EXPECT_TRUE(area_within(*hero, *enemy, 2));
    EXPECT_TRUE(partner_area_within(*hero, *enemy, 2, true));
    EXPECT_FALSE(partner_area_within(*hero, *enemy, -3, true));
}

} // namespace
} // namespace pellmar::battle::logic::testing
