#include "logic_rig.h"

#include "battle/act/walk_orders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/unit_step.h"
#include "battle/stratum/drawn_floor.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/app_settings.h"
#include "data/state/dungeon.h"

#include <cmath>

namespace pellmar::battle::logic::testing {
namespace {

class UnitStep : public LogicTest {
protected:
    UnitStep()
    {
        draw_floor({
            "########",
            "#......#",
            "#......#",
            "#......#",
            "#......#",
            "#..#...#",
            "########",
        });
    }

    const act::move_t& only_move() const
    {
        EXPECT_EQ(orders.size(), 1u);
        return dynamic_cast<const act::move_t&>(*orders.back());
    }

    void add_object(horizontal_t at, bool hidden_trap)
    {
        static const info::unitinf_t trap_row{.id = 601, .kind = info::unit_kind::trap, .size = 1};
        if (hidden_trap) {
            system->lowers.insert(
                std::make_shared<ltrap_t>(unit::make_creation(*system, trap_row, at), 0, true));
        } else {
            system->lowers.insert(std::make_shared<lower_t>(
                unit::make_creation(*system, *info::find_unitinf(row_id::stone), at)));
        }
    }

    order_list_t orders;
};

TEST_F(UnitStep, AStepRecordHoldsTheCellItReaches)
{
    const grid_step_t east({3, 3}, stratum::dir::east);
    EXPECT_EQ(std::tuple(east.dir, east.x, east.z, east.cell),
              std::tuple(2, 4, 3, stratum::grid_index(4, 3)));
    const grid_step_t stay({3, 3}, -1);
    EXPECT_EQ(std::tuple(stay.x, stay.z), std::tuple(3, 3));
    EXPECT_EQ(grid_step_t({0, 0}, stratum::dir::north_west).cell, stratum::no_grid);
}

TEST_F(UnitStep, AStepMovesAndTurnsTheUnitAndShowsTheMove)
{
    const test_unit_ptr unit = enter(row_id::fighter, {3, 3});
    EXPECT_TRUE(step_unit(orders, *unit, 1, 0, stratum::dir::south_east, false));
    EXPECT_EQ(unit->position(), (horizontal_t{4, 4}));
    EXPECT_EQ(unit->dir, stratum::dir::south_east);
    const act::move_t& move = only_move();
    EXPECT_EQ(move.unit, unit->serial());
    EXPECT_EQ(move.dest, (horizontal_t{4, 4}));
    EXPECT_EQ(move.dir, stratum::dir::south_east);
    EXPECT_TRUE(std::isnan(move.step_time)) << "a row without step frames takes the usual pace";
    EXPECT_EQ(move.speed, 1) << "an AI unit in a mode of its own walks faster";
    EXPECT_FALSE(move.lead);
    EXPECT_EQ(move.follow, 0u);
}

TEST_F(UnitStep, ThePlayersWalkStopsBesideAFloorObjectButNotBesideAHiddenTrap)
{
    struct case_t {
        bool hidden_trap;
        std::int32_t skip_setting;
        bool stops;
    };
    for (const case_t c : {case_t{false, 0, true}, {true, 0, false}, {false, 1, false}}) {
        system->lowers = {};
        orders.clear();
        AppSettings.BtlSkipEnable = c.skip_setting;
        add_object({5, 2}, c.hidden_trap);
        const test_unit_ptr player = enter(row_id::fighter, {3, 2}, unit_flag::player);
        step_unit(orders, *player, 0, 0, stratum::dir::east, false);
        const act::move_t& move = only_move();
        EXPECT_EQ(move.busy, c.stops) << c.hidden_trap << c.skip_setting;
        EXPECT_TRUE(move.lead);
        EXPECT_EQ(move.follow, player->serial());
        EXPECT_EQ(move.speed, 0);
        system->units.erase(player->serial());
    }
    AppSettings = {};
}

TEST_F(UnitStep, ThePlayersWalkStopsBesideAnEnemy)
{
    enter(row_id::fighter, {5, 1});
    const test_unit_ptr player = enter(row_id::fighter, {2, 2}, unit_flag::player);
    const auto stops_after = [&](stratum::dir_t dir) {
        orders.clear();
        step_unit(orders, *player, 0, 0, dir, false);
        return only_move().busy;
    };
    EXPECT_FALSE(stops_after(stratum::dir::east));
    EXPECT_TRUE(stops_after(stratum::dir::east));
    EXPECT_TRUE(stops_after(stratum::dir::east)) << "still beside it, as the cache remembers";
    EXPECT_FALSE(stops_after(stratum::dir::south));
}

TEST_F(UnitStep, AConfusedUnitStumblesOrTakesAnotherWayThanItFaces)
{
    const test_unit_ptr unit = enter(row_id::fighter, {3, 3}, unit_flag::enemy, 0);
    give(*unit, {.kind = info::passive::confused});
    data::dungeon_stream(data::stream::confusion) = xorshift32_t(7);
    int stumbles = 0;
    int astray = 0;
    for (int trial = 0; trial < 60; ++trial) {
        unit->move_to({3, 3});
        unit->dir = stratum::dir::north;
        orders.clear();
        EXPECT_TRUE(step_unit(orders, *unit, 0, 0, stratum::dir::east, false));
        if (orders.empty()) {
            ++stumbles;
            EXPECT_EQ(unit->position(), (horizontal_t{3, 3}));
            EXPECT_EQ(unit->dir, stratum::dir::north);
            continue;
        }
        EXPECT_NE(unit->dir, stratum::dir::north) << "never its own facing at random";
        astray += unit->dir != stratum::dir::east;
    }
    EXPECT_GT(stumbles, 0);
    EXPECT_GT(astray, 0);
    orders.clear();
    unit->move_to({3, 3});
    step_unit(orders, *unit, 0, 0, stratum::dir::east, true);
    EXPECT_EQ(unit->position(), (horizontal_t{4, 3})) << "unless confusion is switched off";
}

TEST_F(UnitStep, AVeeringUnitStepsBesideTheRequestedDirectionOrOnIt)
{
    const test_unit_ptr unit = enter(row_id::fighter, {3, 3});
    give(*unit, {.kind = info::passive::veers});
    std::set<stratum::dir_t> taken;
    for (int trial = 0; trial < 40; ++trial) {
        unit->move_to({3, 3});
        step_unit(orders, *unit, 0, 0, stratum::dir::east, false);
        taken.insert(unit->dir);
    }
    EXPECT_EQ(taken, (std::set<stratum::dir_t>{1, 2, 3}));
    unit->move_to({3, 3});
    step_unit(orders, *unit, 2, 0, stratum::dir::east, false);
    EXPECT_EQ(unit->dir, stratum::dir::east) << "mode 2 never veers";
}

TEST_F(UnitStep, TryingStepsTakesTheFirstOpenOneAndStopsAtAStay)
{
    const test_unit_ptr unit = enter(row_id::fighter, {2, 5});
    const std::vector<grid_step_t> blocked_first{grid_step_t({2, 5}, stratum::dir::east),
                                                 grid_step_t({2, 5}, stratum::dir::north)};
    EXPECT_EQ(try_steps(orders, *unit, 0, 0, blocked_first, 0), 1);
    EXPECT_EQ(unit->position(), (horizontal_t{2, 4})) << "east of it is rock";

    const std::vector<grid_step_t> stay_first{grid_step_t({2, 4}, -1),
                                              grid_step_t({2, 4}, stratum::dir::north)};
    EXPECT_EQ(try_steps(orders, *unit, 0, 0, stay_first, 0), -1);
    EXPECT_TRUE(try_steps_for_mode(orders, *unit, 2, 0, stay_first));
    EXPECT_EQ(unit->position(), (horizontal_t{2, 4}));

    unit->move_to({1, 5});
    const std::vector<grid_step_t> walls{grid_step_t({1, 5}, stratum::dir::west),
                                         grid_step_t({1, 5}, stratum::dir::south)};
    EXPECT_EQ(try_steps(orders, *unit, 0, 0, walls, 0), 0);
    EXPECT_FALSE(try_steps_for_mode(orders, *unit, 0, 0, walls));
}

TEST_F(UnitStep, TheEightStepsComeShuffledByTheUnitsOwnStream)
{
    auto record = std::make_shared<ai_t>(xorshift64_t(5), unit_flags_t{unit_flag::enemy});
    const test_unit_ptr unit = enter(row_id::fighter, {3, 3});
    unit->log = record;
    const xorshift64_t before = record->move_stream;
    std::vector<grid_step_t> steps = shuffled_steps(*unit);
    std::set<stratum::dir_t> dirs;
    for (const grid_step_t& step : steps)
        dirs.insert(step.dir);
    EXPECT_EQ(dirs.size(), 8u);
    EXPECT_NE(record->move_stream, before);
    record->move_stream = before;
    const std::vector<grid_step_t> again = shuffled_steps(*unit);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(again[i].dir, steps[i].dir);
}

/// Room 0 covers x 1-5; its door is the corridor cell (6, 3), where the way east begins.
class UnitStepInRoom : public LogicTest {
protected:
    UnitStepInRoom()
    {
        EXPECT_TRUE(system->floor.create_model([] {
            return stratum::testing::drawn_floor(
                {"##############", "#00000########", "#00000########", "#00000........",
                 "#00000###.####", "#00000###.####", "##############"},
                {{ROGUE::CRogueMap::kEast, {6, 3}}});
        }));
    }

    order_list_t orders;
};

TEST_F(UnitStepInRoom, AUnitThatShiesFromAThreatKeepsClearOfTheWayIntoItsRoom)
{
    // The companion reaches the cells around (3, 2), the planned (4, 3) among them. Of the
    // turns by one, north-west is reached too and north-east stands in the doorway; of the turns
    // by two, east is beside the player, so west is where the unit goes.
    teach_companions_a_blow();
    world.files.add_table(u"btPassive",
                          std::vector<info::passiveinf_t>{{.owner_id = row_id::fighter,
                                                           .kind = info::passive::avoids_threats}});
    info::reset_tables();
    const auto player = std::make_shared<player_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(support::world::hero), {5, 5},
                            stratum::dir::north, unit_flag::player));
    system->units.insert(player);
    system->set_active_player(player);
    add_companion({3, 2});
    const auto enemy = std::make_shared<enemy_unit_t>(
        unit::make_creation(*system, *info::find_unitinf(row_id::fighter), {4, 4},
                            stratum::dir::north, unit_flag::enemy),
        1);
    system->units.insert(enemy);
    ASSERT_TRUE(enemy->has_passive(info::passive::avoids_threats));

    EXPECT_TRUE(step_unit(orders, *enemy, 0, 0, stratum::dir::north, false));
    EXPECT_EQ(enemy->position(), (horizontal_t{3, 4}));
    EXPECT_EQ(enemy->dir, stratum::dir::west);
}

} // namespace
} // namespace pellmar::battle::logic::testing
