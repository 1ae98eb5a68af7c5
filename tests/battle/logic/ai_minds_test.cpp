// The minds of the computer-driven units: the one-step searches, the routes, the scans of the
// companions and the thinks that need no skill choice.

#include "logic_rig.h"

#include "battle/act/walk_orders.h"
#include "battle/logic/ai/searches.h"
#include "battle/logic/ai/think.h"
#include "battle/logic/ai/unit_scans.h"
#include "battle/logic/ai/visibility_marks.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/area_geometry.h"
#include "battle/stratum/drawn_floor.h"
#include "battle/stratum/floor_model.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/turn_command.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"

namespace pellmar::battle::logic::testing {
namespace {

class AiMinds : public LogicTest {
protected:
    AiMinds()
    {
        // Room 0 on the left, joined at its door (5, 3) to a corridor that runs east.
        draw_floor({
            "##############",
            "#00000########",
            "#00000########",
            "#00000........",
            "#00000###.####",
            "#00000###.####",
            "##############",
        });
    }

    enemy_ptr add_enemy(horizontal_t at, stratum::dir_t dir = stratum::dir::south)
    {
        auto enemy = std::make_shared<enemy_unit_t>(
            unit::make_creation(*system, *info::find_unitinf(row_id::fighter), at, dir,
                                unit_flag::enemy),
            1);
        system->units.insert(enemy);
        return enemy;
    }

    player_ptr add_player(horizontal_t at)
    {
        auto player = std::make_shared<player_unit_t>(unit::make_creation(
            *system, *info::find_unitinf(support::world::hero), at, stratum::dir::south,
            unit_flag::player));
        system->units.insert(player);
        system->set_active_player(player);
        return player;
    }

    std::int32_t moves() const
    {
        return static_cast<std::int32_t>(std::ranges::count_if(orders, [](const auto& order) {
            return dynamic_cast<const act::move_t*>(order.get()) != nullptr;
        }));
    }

    order_list_t orders;
    turn_command_t command;
};

TEST_F(AiMinds, GridPredicatesCountCornersAndTheGrownArea)
{
    const stratum::grid_rect_t one = stratum::grid_rect_t::square({4, 4});
    const stratum::grid_rect_t two = stratum::grid_rect_t::square({4, 4}, 2);
    struct case_t {
        horizontal_t cell;
        bool near_one, near_two;
        std::int32_t manhattan_two;
    };
    for (const case_t c : {case_t{{4, 4}, true, true, 0}, case_t{{3, 3}, true, true, 2},
                           case_t{{5, 5}, true, true, 0}, case_t{{6, 6}, false, true, 2},
                           case_t{{7, 5}, false, false, 2}, case_t{{2, 4}, false, false, 2}}) {
        EXPECT_EQ(near_area(one, c.cell), c.near_one) << c.cell.x << ',' << c.cell.z;
        EXPECT_EQ(near_area(two, c.cell), c.near_two) << c.cell.x << ',' << c.cell.z;
        EXPECT_EQ(point_area_manhattan(c.cell, two), c.manhattan_two)
            << c.cell.x << ',' << c.cell.z;
    }
    EXPECT_TRUE(cells_adjacent({2, 2}, {2, 2}));
    EXPECT_TRUE(cells_adjacent({2, 2}, {3, 1}));
    EXPECT_FALSE(cells_adjacent({2, 2}, {4, 2}));
}

TEST_F(AiMinds, AUnitAsCloseAsItCanGetStaysWithoutAnOrder)
{
    const enemy_ptr enemy = add_enemy({2, 2});
    const test_unit_ptr blocker = enter(row_id::fighter, {2, 3}, unit_flag::player);
    const stratum::grid_rect_t target = blocker->area();
    EXPECT_TRUE(approach_area(orders, *enemy, 0, false, 0, target));
    EXPECT_TRUE(orders.empty());
    EXPECT_EQ(enemy->position(), (horizontal_t{2, 2}));

    // Made to move, it takes a step that keeps it next to the target.
    EXPECT_TRUE(approach_area(orders, *enemy, 0, true, 0, target));
    EXPECT_EQ(moves(), 1);
    EXPECT_LE(area_distance(enemy->area(), target), 1);
    EXPECT_EQ(enemy->get_ai().destination, stratum::no_grid);
}

TEST_F(AiMinds, InACorridorAUnitApproachesOnlyStraight)
{
    const enemy_ptr enemy = add_enemy({9, 3});
    // The target lies south-east: a diagonal step would be shorter, but the corridor allows none.
    EXPECT_TRUE(approach_cell(orders, *enemy, 0, false, 0, {9, 5}));
    ASSERT_EQ(moves(), 1);
    EXPECT_EQ(enemy->position(), (horizontal_t{9, 4}));
}

TEST_F(AiMinds, FleeingEndsFarthestFromThePoint)
{
    const enemy_ptr enemy = add_enemy({3, 3});
    const stratum::grid_point_t from[] = {{1.0f, 1.0f}};
    EXPECT_TRUE(flee_from_points(orders, *enemy, 0, from));
    // In a room the distance is counted in king's moves: three cells away, whichever way.
    const horizontal_t at = enemy->position();
    EXPECT_EQ(std::max(at.x - 1, at.z - 1), 3) << at.x << ',' << at.z;
    EXPECT_FALSE(flee_from_points(orders, *enemy, 0, {}));
}

TEST_F(AiMinds, TheTrailRetreatPrefersCellsNotWalkedLately)
{
    const enemy_ptr enemy = add_enemy({9, 3});
    ai_t& ai = enemy->get_ai();
    EXPECT_EQ(retreat_along_trail(orders, *enemy, 0), 0) << "an empty trail tries nothing";
    // Walked west to east: the cell it came from is the most recent, so it goes on.
    ai.trail = {stratum::grid_index(8, 3), stratum::grid_index(7, 3)};
    EXPECT_EQ(retreat_along_trail(orders, *enemy, 0), 1);
    EXPECT_NE(enemy->position(), (horizontal_t{8, 3}));
}

TEST_F(AiMinds, TheRouteStaysWhenNoStepGetsCloser)
{
    const enemy_ptr enemy = add_enemy({2, 2});
    const test_unit_ptr target = enter(row_id::fighter, {3, 2}, unit_flag::player);
    EXPECT_EQ(move_toward_unit(orders, *enemy, 0, 0, 0, 0, true, 0, *target, nullptr, nullptr), -1);
    EXPECT_TRUE(orders.empty());
}

TEST_F(AiMinds, TheRouteLeadsOutOfTheRoomTowardAFarTarget)
{
    const enemy_ptr enemy = add_enemy({2, 3});
    const test_unit_ptr target = enter(row_id::fighter, {12, 3}, unit_flag::player);
    for (int step = 0; step < 12 && enemy->position() != horizontal_t{11, 3}; ++step)
        move_toward_unit(orders, *enemy, 0, 0, 0, 0, true,
                         room_of(*system, enemy->position()), *target, nullptr, nullptr);
    EXPECT_EQ(enemy->position(), (horizontal_t{11, 3})) << "down the corridor to the target";
}

TEST_F(AiMinds, OnlyCompanionsRegisteredEarlierShareTheCell)
{
    const valet_ptr first = add_companion({2, 2});
    const valet_ptr second = add_companion({2, 2});
    const valet_ptr third = add_companion({2, 2});
    std::vector<unit_t*> before;
    EXPECT_TRUE(units_on_cell_before(*system, *second, before));
    EXPECT_EQ(before, std::vector<unit_t*>{first.get()});
    before.clear();
    EXPECT_TRUE(units_on_cell_before(*system, *first, before));
    EXPECT_TRUE(before.empty());
    before.clear();
    EXPECT_TRUE(units_on_cell_before(*system, *third, before));
    EXPECT_EQ(before, (std::vector<unit_t*>{first.get(), second.get()}));
}

TEST_F(AiMinds, EveryThinkTakesAStampAndAnEnemyThatMayNotMoveStays)
{
    const player_ptr player = add_player({8, 3});
    const enemy_ptr enemy = add_enemy({2, 2});
    const std::uint64_t before = use_serial;
    EXPECT_EQ(npc_think(orders, command, *enemy, 0, player, 2, false, false, false), 0);
    EXPECT_EQ(use_serial, before + 1);
    EXPECT_EQ(enemy->position(), (horizontal_t{2, 2}));
    EXPECT_TRUE(orders.empty());
}

TEST_F(AiMinds, AnEnemyInThePlayersRoomHuntsIt)
{
    const player_ptr player = add_player({4, 4});
    const enemy_ptr enemy = add_enemy({1, 1});
    EXPECT_EQ(npc_think(orders, command, *enemy, 0, player, 2, false, true, false), -1);
    EXPECT_EQ(enemy->position(), (horizontal_t{2, 2}));
    EXPECT_GT(enemy->get_ai().hunt_turns, 0) << "it has seen the player in its room";
    EXPECT_EQ(enemy->get_ai().pursuit, 2);
}

TEST_F(AiMinds, AShortPatrolEndsAfterOnePatrolThink)
{
    const player_ptr player = add_player({12, 3}); // down the corridor, out of sight
    static info::unitinf_t row = *info::find_unitinf(row_id::fighter);
    row.short_patrol = true;
    auto enemy = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, row, {2, 2}, stratum::dir::south, unit_flag::enemy), 1);
    system->units.insert(enemy);
    ai_t& ai = enemy->get_ai();
    EXPECT_EQ(npc_think(orders, command, *enemy, 0, player, 2, false, true, false), -1);
    EXPECT_EQ(ai.patrol_turns, 0) << "a patrol of one think";
    EXPECT_EQ(ai.hunt_turns, 0) << "nobody in sight";
    EXPECT_EQ(ai.destination, stratum::no_grid) << "the patrol is over";
    EXPECT_EQ(ai.room_thinks, 1);
}

TEST_F(AiMinds, ACompanionOnThePlayersCellStepsBesideIt)
{
    const player_ptr player = add_player({3, 3});
    const valet_ptr companion = add_companion({3, 3});
    companion->get_ai().has_moved = true; // no skill choice in this think
    EXPECT_EQ(npc_think(orders, command, *companion, 0, player, 2, false, true, false), -1);
    EXPECT_NE(companion->position(), player->position());
    EXPECT_TRUE(areas_adjacent(companion->area(), player->area()));
}

// Beside the player, a companion steps to where it can strike a foe, unless the player has just
// chosen to stand still or is using a skill of its own.
TEST_F(AiMinds, ACompanionBesideThePlayerStepsToStrikeUnlessThePlayerIsBusy)
{
    teach_companions_a_blow();
    info::reset_tables();
    static const info::skillinf_t chosen{.id = 0x10000101};
    const struct {
        std::int32_t command;
        const info::skillinf_t* row;
        horizontal_t ends_at;
    } cases[] = {
        {0, nullptr, {3, 2}},
        {0x10000082, nullptr, {2, 3}},
        {0x10000101, &chosen, {2, 3}},
    };
    for (const auto& c : cases) {
        const player_ptr player = add_player({3, 3});
        const enemy_ptr foe = add_enemy({4, 1});
        const valet_ptr companion = add_companion({2, 3});
        companion->get_ai().has_moved = true; // no skill choice in this think
        player->get_pc().command = {.id = c.command, .row = c.row};
        npc_think(orders, command, *companion, 0, player, 2, false, true, false);
        EXPECT_EQ(companion->position(), c.ends_at) << std::hex << c.command;
        for (const unit_ptr& unit : std::initializer_list<unit_ptr>{player, foe, companion})
            system->units.erase(unit->serial());
    }
}

TEST_F(AiMinds, AHiddenObjectGivesItsTokenBackWhenSeenAgain)
{
    const player_ptr player = add_player({2, 2});
    const enemy_ptr enemy = add_enemy({9, 3});
    scoped_t away;
    mark_visible_units(*system, *player, 1, away);
    ASSERT_TRUE(enemy->hide_token);
    ASSERT_EQ(away.hides.size(), 1u);
    EXPECT_EQ(away.hides.front().unit, enemy->serial());
    EXPECT_TRUE(system->sighting.hidden_opponents.contains(enemy->serial()));

    enemy->move_to({3, 3});
    scoped_t near;
    mark_visible_units(*system, *player, 1, near);
    EXPECT_FALSE(enemy->hide_token);
    EXPECT_TRUE(near.marked.contains(enemy->serial()));
    EXPECT_EQ(near.discards.size(), 1u) << "the token alone: it was hidden, so no sighting";
    EXPECT_FALSE(system->sighting.hidden_opponents.contains(enemy->serial()));
    EXPECT_TRUE(system->sighting.sighted_opponents.empty());
}

TEST_F(AiMinds, AnOpponentFirstSeenIsASighting)
{
    const player_ptr player = add_player({2, 2});
    const enemy_ptr enemy = add_enemy({3, 3});
    enemy->hide_token = std::make_shared<int>(0);
    scoped_t scope;
    mark_visible_units(*system, *player, 1, scope);
    EXPECT_TRUE(system->sighting.sighted_opponents.contains(enemy->serial()));
    EXPECT_EQ(scope.discards.size(), 2u) << "the token and the sighting cell";
    EXPECT_FALSE(system->sighting.sighting_cell.expired());
}

TEST_F(AiMinds, AnOpponentMarkedAsSightedIsShownWithoutASighting)
{
    const player_ptr player = add_player({2, 2});
    const enemy_ptr enemy = add_enemy({3, 3});
    enemy->hide_token = std::make_shared<int>(0);
    // Both marks are needed: the unit's own is not enough.
    enemy->sighted = true;
    scoped_t first;
    mark_visible_units(*system, *player, 1, first);
    EXPECT_TRUE(system->sighting.sighted_opponents.contains(enemy->serial()));

    system->sighting.sighted_opponents.clear();
    enemy->hide_token = std::make_shared<int>(0);
    enemy->get_ai().sighted = true;
    scoped_t again;
    mark_visible_units(*system, *player, 1, again);
    EXPECT_FALSE(enemy->hide_token);
    EXPECT_TRUE(system->sighting.sighted_opponents.empty());
    EXPECT_EQ(again.discards.size(), 1u) << "the token alone";
}

/// Room 0 covers x 1-5; its door is the corridor cell (6, 3), where the way east begins.
class AiMindsByADoor : public LogicTest {
protected:
    AiMindsByADoor()
    {
        EXPECT_TRUE(system->floor.create_model([] {
            return stratum::testing::drawn_floor({"##############", "#00000########",
                                                  "#00000########", "#00000........",
                                                  "#00000###.####", "#00000###.####",
                                                  "##############"},
                                                 {{ROGUE::CRogueMap::kEast, {6, 3}}});
        }));
    }

    order_list_t orders;
    turn_command_t command;
};

TEST_F(AiMindsByADoor, ACompanionFollowingTheTrailWithAFoeInViewKeepsOutOfTheDoorway)
{
    // The companion strikes the cells around it, where a foe stands: on a boss floor that is a
    // foe in view. Of the player's trail, the cell beside the door (5, 3) is the nearer way to
    // the player, but no place to stand in; so the companion heads for (2, 5).
    teach_companions_a_blow();
    info::reset_tables();
    system->floor_info.descriptor.kind = info::floor_kind::boss;
    const auto player = std::make_shared<player_unit_t>(unit::make_creation(
        *system, *info::find_unitinf(support::world::hero), {5, 5}, stratum::dir::south,
        unit_flag::player));
    system->units.insert(player);
    system->set_active_player(player);
    player->get_logic_log().trail = {stratum::grid_index(5, 3), stratum::grid_index(2, 5)};
    const auto foe = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::fighter), {2, 2},
                            stratum::dir::south, unit_flag::enemy),
        1);
    system->units.insert(foe);
    const valet_ptr companion = add_companion({3, 3});
    companion->get_ai().has_moved = true; // no skill choice in this think

    EXPECT_EQ(npc_think(orders, command, *companion, 0, player, 2, false, true, false), -1);
    EXPECT_EQ(companion->position(), (horizontal_t{2, 4}));
}

} // namespace
} // namespace pellmar::battle::logic::testing
