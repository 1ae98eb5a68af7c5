#include "kinds_rig.h"

#include "battle/logic/placement.h"
#include "battle/unit/lower.h"

#include <gmock/gmock.h>

#include <numbers>
#include <set>

namespace pellmar::battle::unit::kinds_testing {
namespace {

using namespace pellmar::battle::logic;
using stratum::dir_t;
using stratum::grid_rect_t;
namespace dir = stratum::dir;

constexpr float degree = std::numbers::pi_v<float> / 180;

class PlacementTest : public KindsTest {
protected:
    placement_t rules_for(std::int32_t row, bool keep_clear = false) const
    {
        return placement_t::of(*system, *info::find_unitinf(row), keep_clear);
    }

    void lay(std::int32_t row, horizontal_t at)
    {
        system->lowers.insert(
            std::make_shared<lower_t>(make_creation(*system, *info::find_unitinf(row), at)));
    }
};

TEST(Spiral, FirstStepsFollowTheDirection)
{
    struct case_t {
        std::uint32_t n;
        dir_t dir;
        horizontal_t offset;
    };
    const case_t cases[] = {
        {0, dir::north, {0, 0}},  {1, dir::south, {0, 1}},     {1, dir::north, {0, -1}},
        {1, dir::east, {1, 0}},   {1, dir::south_west, {-1, 1}}, {2, dir::south, {-1, 0}},
        {9, dir::south, {0, 2}},  {9, dir::south_west, {-2, 2}}, {1, dir::count, {0, -1}},
        {9, dir::north, {0, -2}},
    };
    for (const case_t& c : cases)
        EXPECT_EQ(spiral_offset(c.n, c.dir), c.offset) << c.n << " towards " << c.dir;
    EXPECT_EQ(spiral_offset(3, 9), horizontal_t::none());
    EXPECT_EQ(spiral_offset(3, dir::none), horizontal_t::none());
    EXPECT_EQ(spiral_position({5, 5}, 1, dir::west), (horizontal_t{4, 5}));
}

TEST(Spiral, EachRingIsVisitedWholeAndOnce)
{
    for (dir_t d = 0; d <= dir::count; ++d) {
        std::uint32_t n = 1;
        for (std::int32_t ring = 1; ring <= 4; ++ring) {
            std::set<horizontal_t> seen;
            for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(8 * ring); ++i, ++n) {
                const horizontal_t offset = spiral_offset(n, d);
                EXPECT_EQ(std::max(std::abs(offset.x), std::abs(offset.z)), ring) << n;
                seen.insert(offset);
            }
            EXPECT_EQ(seen.size(), static_cast<std::size_t>(8 * ring)) << "ring " << ring;
        }
    }
}

TEST_F(PlacementTest, StepsNeedFloorAndRoomAndNoCornerOfWall)
{
    const enemy_ptr fighter = add_enemy(row_id::fighter, {3, 1});
    EXPECT_FALSE(can_step_dir(*fighter, dir::north)); // rock
    EXPECT_TRUE(can_step_dir(*fighter, dir::east));
    EXPECT_TRUE(can_step_to(*fighter, step_mode::normal, {5, 3}));
    EXPECT_FALSE(can_step_to(*fighter, step_mode::normal, {-1, 3}));

    // A unit on a side cell is no corner; rock on one is.
    const enemy_ptr beside = add_enemy(row_id::fighter, {4, 1});
    EXPECT_TRUE(can_step_dir(*fighter, dir::south_east));
    const enemy_ptr walker = add_enemy(row_id::fighter, {8, 5});
    EXPECT_FALSE(can_step_dir(*walker, dir::north_east)); // (9, 4) is open, (8, 4) is rock

    // Areas that only touch do not overlap.
    EXPECT_TRUE(unit_area_free(*fighter, step_mode::normal, grid_rect_t{5, 1, 6, 2}));
    EXPECT_FALSE(unit_area_free(*fighter, step_mode::normal, grid_rect_t{4, 1, 5, 2}));
    EXPECT_TRUE(unit_area_free(*fighter, step_mode::floor_only, grid_rect_t{4, 1, 5, 2}));

    const enemy_ptr giant = add_enemy(row_id::giant, {3, 2});
    EXPECT_FALSE(can_step_dir(*giant, dir::west)); // half of it would stand in rock
    EXPECT_TRUE(can_step_to(*giant, step_mode::normal, {4, 2}));
}

TEST_F(PlacementTest, ACompanionPassesOnlyThoseThatFollowIt)
{
    const player_ptr player = add_player({3, 1});
    const valet_ptr first = add_companion(row_id::slime, {4, 2}, {0});
    const valet_ptr second = add_companion(row_id::pup, {4, 3}, {1});
    const enemy_ptr enemy = add_enemy(row_id::fighter, {3, 3});

    EXPECT_TRUE(can_step_dir(*first, dir::south));
    EXPECT_FALSE(can_step_dir(*second, dir::north));
    EXPECT_FALSE(can_step_to(*enemy, step_mode::normal, {4, 3}));
    // The player passes every companion, and follow order plays no part.
    EXPECT_TRUE(can_step_to(*player, step_mode::player, {4, 3}));
    EXPECT_FALSE(can_step_to(*player, step_mode::player, {3, 3}));

    // One that has acted or waited in this round stands its ground.
    second->get_logic_log().acted = true;
    EXPECT_FALSE(can_step_dir(*first, dir::south));
    second->get_logic_log().acted = false;
    second->get_ai().has_moved = true;
    EXPECT_FALSE(can_step_dir(*first, dir::south));
}

TEST_F(PlacementTest, OnlyAMoverThatPassesSceneryGoesThroughIt)
{
    add_enemy(row_id::rock, {4, 2});
    const enemy_ptr ghost = add_enemy(row_id::ghost, {4, 1});
    const enemy_ptr fighter = add_enemy(row_id::fighter, {5, 2});
    EXPECT_TRUE(can_step_dir(*ghost, dir::south));
    EXPECT_TRUE(can_step_dir(*ghost, dir::south, step_mode::strict));
    EXPECT_FALSE(can_step_dir(*fighter, dir::west));
    EXPECT_FALSE(can_step_dir(*fighter, dir::west, step_mode::strict));
}

TEST_F(PlacementTest, HiddenBlockersAreNoted)
{
    const enemy_ptr mover = add_enemy(row_id::fighter, {3, 1});
    const enemy_ptr hidden = add_enemy(row_id::fighter, {4, 1});
    const enemy_ptr shown = add_enemy(row_id::fighter, {3, 2});
    hidden->watch.enabled = true;
    hidden->get_ai().hidden = true;

    hidden_blocker_log_t log{.key = 7};
    EXPECT_FALSE(can_step_to(*mover, step_mode::normal, {4, 1}, &log));
    EXPECT_FALSE(can_step_to(*mover, step_mode::normal, {3, 2}, &log));
    ASSERT_EQ(log.map.size(), 1u);
    EXPECT_EQ(log.map.begin()->first, 7);
    EXPECT_EQ(log.map.begin()->second, hidden);
}

TEST_F(PlacementTest, ABlockedRequestSlidesToTheSideThatTheStickLeansTo)
{
    const player_ptr player = add_player({3, 1});
    // North is rock; east is open, and west is rock.
    EXPECT_EQ(resolve_step_dir(*player, dir::north, 30 * degree), dir::east);
    EXPECT_EQ(resolve_step_dir(*player, dir::north, -30 * degree), dir::none);
    EXPECT_EQ(resolve_step_dir(*player, dir::north, 0.5f * degree), dir::none);
    EXPECT_EQ(resolve_step_dir(*player, dir::north, std::numeric_limits<float>::quiet_NaN()),
              dir::none);
    EXPECT_EQ(resolve_step_dir(*player, dir::east, 0), dir::east);
    EXPECT_EQ(resolve_step_dir(*player, 8, 0), dir::none);

    // A diagonal into rock with one open side takes that side.
    EXPECT_EQ(resolve_step_dir(*player, dir::north_east, 45 * degree), dir::east);

    // At a room's corner a diagonal into rock with both sides open follows the stick, or else
    // crosses out of the room.
    player->move_to({5, 1});
    EXPECT_EQ(resolve_step_dir(*player, dir::south_east, 160 * degree), dir::south);
    EXPECT_EQ(resolve_step_dir(*player, dir::south_east, 110 * degree), dir::east);
    EXPECT_EQ(resolve_step_dir(*player, dir::south_east, 135 * degree), dir::east);
    player->move_to({3, 1});

    // No sliding past units.
    add_enemy(row_id::fighter, {4, 1});
    EXPECT_EQ(resolve_step_dir(*player, dir::east, 100 * degree), dir::none);
}

TEST_F(PlacementTest, ThingsOnTheFloorLieUnderUnitsButNotUnderScenery)
{
    add_enemy(row_id::fighter, {4, 2});
    add_enemy(row_id::rock, {5, 2});
    lay(row_id::trap, {3, 3});

    const placement_t bun = rules_for(row_id::bun);
    EXPECT_TRUE(can_place_at(bun, {4, 2}));
    EXPECT_FALSE(can_place_at(bun, {5, 2}));
    EXPECT_FALSE(can_place_at(bun, {3, 3}));
    EXPECT_TRUE(can_place_at(bun, {3, 3}, [](lower_t&) { return false; }));
    EXPECT_FALSE(can_place_at(bun, {0, 0}));

    EXPECT_FALSE(can_place_at(rules_for(row_id::fighter), {4, 2}));
    EXPECT_TRUE(can_place_at(rules_for(row_id::fighter), {3, 3}));
    EXPECT_TRUE(can_place_at(rules_for(row_id::ghost), {5, 2}));
    EXPECT_FALSE(can_place_at(rules_for(row_id::giant), {5, 1})); // half in the corridor's rock
    EXPECT_TRUE(can_place_at(rules_for(row_id::hero), {4, 2}));   // a member tests the floor
}

TEST_F(PlacementTest, AThingKeptClearStaysAwayFromTheWaysIntoRooms)
{
    struct case_t {
        horizontal_t cell;
        bool allowed;
    };
    const case_t cases[] = {
        {{4, 2}, true},  // two steps from the doors at (2, 2) and (4, 4)
        {{5, 1}, false}, // beside the door at (6, 1)
        {{4, 3}, false}, // beside the door at (4, 4)
        {{7, 1}, true},  // a corridor with no room around it
        {{6, 1}, false}, // a corridor beside a room
    };
    for (const case_t& c : cases)
        EXPECT_EQ(can_place_at(rules_for(row_id::bun, true), c.cell), c.allowed)
            << c.cell.x << "," << c.cell.z;
}

TEST_F(PlacementTest, SearchesGoRoundTheSpiral)
{
    const placement_t fighter = rules_for(row_id::fighter);
    const place_result_t free = find_free_place({4, 2}, dir::south, fighter);
    EXPECT_TRUE(free.found);
    EXPECT_EQ(free.position, (horizontal_t{4, 2}));

    add_enemy(row_id::fighter, {4, 2});
    EXPECT_EQ(find_free_place({4, 2}, dir::south, fighter).position, (horizontal_t{4, 3}));
    EXPECT_EQ(find_free_place({4, 2}, dir::north, fighter).position, (horizontal_t{4, 1}));

    // The first ring is searched for the cell nearest to the reference; from step 9 on it is not.
    EXPECT_EQ(find_place_near({4, 2}, dir::south, fighter, 0, horizontal_t{9, 1}).position,
              (horizontal_t{5, 1}));
    EXPECT_EQ(find_place_near({4, 2}, dir::south, fighter, 9, horizontal_t{9, 1}).position,
              (horizontal_t{4, 4}));

    const place_result_t nowhere = find_place_near({4, 2}, 9, fighter);
    EXPECT_FALSE(nowhere.found);
    EXPECT_EQ(nowhere.position, (horizontal_t{4, 2}));

    // Every square of two cells in room 0 holds the fighter at its centre.
    const enemy_ptr giant = add_enemy(row_id::giant, {0, 0});
    EXPECT_EQ(find_place_for_unit({9, 2}, dir::south, *giant).position, (horizontal_t{9, 2}));
    const place_result_t far = find_place_for_unit({3, 1}, dir::south, *giant);
    EXPECT_TRUE(far.found);
    EXPECT_EQ(far.position.x, 9);
}

TEST_F(PlacementTest, AUnitIsPlacedBesideAnother)
{
    const enemy_ptr reference = add_enemy(row_id::fighter, {4, 2});
    const enemy_ptr placed = add_enemy(row_id::fighter, {0, 0});
    const place_result_t preferred = place_near_unit(*placed, *reference, {5, 3});
    EXPECT_TRUE(preferred.found);
    EXPECT_EQ(preferred.position, (horizontal_t{5, 3}));

    // The preferred cell is taken: the nearest cell round the reference, a little clockwise.
    add_enemy(row_id::fighter, {5, 3});
    EXPECT_EQ(place_near_unit(*placed, *reference, {5, 3}).position, (horizontal_t{4, 3}));
    // Without a preferred cell the ring is taken row by row.
    EXPECT_EQ(place_near_unit(*placed, *reference, horizontal_t::none()).position,
              (horizontal_t{3, 1}));

    // A square of two cells fits in neither room now.
    add_enemy(row_id::fighter, {10, 2});
    const enemy_ptr giant = add_enemy(row_id::giant, {0, 0});
    const place_result_t none = place_near_unit(*giant, *reference, {9, 9});
    EXPECT_FALSE(none.found);
    EXPECT_EQ(none.position, (horizontal_t{4, 2}));
}

} // namespace
} // namespace pellmar::battle::unit::kinds_testing
