// A generated floor filled from small tables: its first enemies, its stops, single units, and
// the reinforcements that come during the battle.

#include "battle/floor_creation.h"
#include "battle/floor_items.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/population.h"
#include "battle/spawners.h"
#include "battle/state/distributer.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/floor_queries.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "data/config/entries.h"
#include "population_rig.h"
#include "script/lua.h"
#include "support/corex/log_capture.h"

namespace pellmar::battle::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

class FloorFilling : public PopulationTest {
protected:
    std::vector<enemy_ptr> enemies(const system_t& system) const
    {
        std::vector<enemy_ptr> found;
        for (const unit_ptr& unit : system.units.all()) {
            if (auto enemy = std::dynamic_pointer_cast<enemy_unit_t>(unit))
                found.push_back(enemy);
        }
        return found;
    }

    static void expect_apart(const std::vector<enemy_ptr>& units)
    {
        for (std::size_t i = 0; i < units.size(); ++i) {
            for (std::size_t j = i + 1; j < units.size(); ++j)
                EXPECT_FALSE(units[i]->area().overlaps(units[j]->area()));
        }
    }
};

TEST_F(FloorFilling, TheEncounterTableComesFromTheFloorsColumns)
{
    system_t& system = start_on_floor();
    const race_distributer_t& table = encounter_table(system);
    ASSERT_THAT(table.entries, SizeIs(2));
    // The heaviest goes first; the range ends one below the total.
    EXPECT_EQ(table.entries[0].value, population_ids::hopper);
    EXPECT_EQ(table.entries[0].weight, 3.0);
    EXPECT_EQ(table.entries[1].value, population_ids::crawler);
    EXPECT_EQ(table.upper, 3.0);

    std::map<std::int32_t, int> picks;
    for (int i = 0; i < 200; ++i)
        ++picks[pick_race(encounter_table(system))];
    // Weights 3 and 1 over a range of 3: the second only past 3.
    EXPECT_EQ(picks[population_ids::hopper], 200);
}

TEST_F(FloorFilling, ColourVariantsAlternateAtMostThreeTimesRunning)
{
    std::int32_t run = 0;
    std::int32_t last = 0;
    std::set<std::int32_t> seen;
    for (int i = 0; i < 60; ++i) {
        const picked_enemy_t picked = resolve_enemy_variant(population_ids::crawler);
        ASSERT_NE(picked.row, nullptr);
        EXPECT_EQ(picked.row->id, picked.id);
        seen.insert(picked.id);
        run = picked.id == last ? run + 1 : 1;
        last = picked.id;
        EXPECT_LE(run, 3);
    }
    EXPECT_THAT(seen, ElementsAre(population_ids::crawler, population_ids::crawler_blue));
    EXPECT_NE(data::get_ivalue(data::ivalue::variant_seed), 0);
    // Without the variant bit, or without a row for the variant, the id stays.
    EXPECT_EQ(resolve_enemy_variant(population_ids::hopper).id, population_ids::hopper);
    EXPECT_EQ(resolve_enemy_variant(12345).row, nullptr);
}

TEST_F(FloorFilling, TheFirstEnemiesTakeTheFloorsCountInRoomsApart)
{
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    EXPECT_TRUE(add_initial_enemy(system, 0, std::nullopt));
    const std::vector<enemy_ptr> made = enemies(system);
    ASSERT_THAT(made, SizeIs(2));
    expect_apart(made);
    for (const enemy_ptr& enemy : made) {
        EXPECT_NE(system.floor->room_of_cell(enemy->position()), stratum::no_room);
        EXPECT_FALSE(player->area().grown(1).overlaps(enemy->area()));
        EXPECT_FALSE(enemy->flags.is_mutant());
        EXPECT_EQ(enemy->dir, stratum::dir::south);
    }
    EXPECT_FALSE(add_initial_enemy(system, 0, 0));
}

TEST_F(FloorFilling, KindOneMakesExactlyTheFirstEnemyARescueEnemy)
{
    system_t& system = start_on_floor();
    place_player(system);
    EXPECT_TRUE(add_initial_enemy(system, 1, 3));
    const std::vector<enemy_ptr> made = enemies(system);
    ASSERT_THAT(made, SizeIs(3));
    EXPECT_TRUE(made[0]->flags.is_mutant());
    EXPECT_FALSE(made[1]->flags.is_mutant());
    EXPECT_FALSE(made[2]->flags.is_mutant());
}

TEST_F(FloorFilling, AReservedRescueComesOnceForASpeciesThePartyLacks)
{
    system_t& system = start_on_floor();
    place_player(system);
    system.population.mutant_reserved = true;
    EXPECT_TRUE(add_initial_enemy(system, 0, 3));
    const std::vector<enemy_ptr> made = enemies(system);
    ASSERT_THAT(made, SizeIs(3));
    EXPECT_TRUE(made[0]->flags.is_mutant());
    EXPECT_FALSE(made[1]->flags.is_mutant());
    EXPECT_EQ(system.population.rescue_count, 1);
    EXPECT_EQ(data::dungeon_state().rescue_count, 1);
}

TEST_F(FloorFilling, NoRoomForEnemiesEndsWithoutThem)
{
    describe_floor(*info::find_floorinf(small_floor));
    system_t& system = start_on_floor();
    place_player(system);
    // Fifteen cells are left beside the player: forty enemies cannot come, and the attempts end.
    EXPECT_FALSE(add_initial_enemy(system, 0, 40));
    EXPECT_LE(enemies(system).size(), 15u);
    expect_apart(enemies(system));
}

TEST_F(FloorFilling, StopsComeFromTheStopperTable)
{
    system_t& system = start_on_floor();
    place_player(system);
    EXPECT_TRUE(btl_add_initial_stops(system));
    const lower_list_t objects = system.lowers.objects();
    ASSERT_THAT(objects, SizeIs(1)); // the rooms' pass draws one; the corridors' none
    EXPECT_EQ(objects[0]->info_id(), population_ids::crate);
    EXPECT_NE(system.floor->room_of_cell(objects[0]->position()), stratum::no_room);
}

TEST_F(FloorFilling, ASpecialPopulationFillsItsShareOfTheFreeCells)
{
    system_t& system = start_on_floor();
    place_player(system);
    const std::size_t free_cells =
        candidate_cells(system, {.radius = 1, .rooms_only = true}).size() - 1;
    const std::int32_t placed = add_initial_stop_sp(
        system, 10.0, {{population_ids::crate, 2.5}, {object_ids::mark, 0.5}, {0, 4.0}});
    EXPECT_EQ(placed, static_cast<std::int32_t>(free_cells * 10 / 100));
    for (const lower_ptr& object : system.lowers.objects())
        EXPECT_EQ(object->info_id(), population_ids::crate) << "weights below 1 never enter";
    EXPECT_EQ(add_initial_stop_sp(system, 0.0, {{population_ids::crate, 1.0}}), 0);
    EXPECT_EQ(add_initial_stop_sp(system, 50.0, {{object_ids::mark, 0.9}}), 0);
}

TEST_F(FloorFilling, AnyUnitGoesWhereTheScriptSays)
{
    system_t& system = start_on_floor();
    const stratum::grid_rect_t room = system.floor->room_rect(0);
    const horizontal_t at{room.x0 + 1, room.z0 + 1};
    const serial_t enemy =
        btl_add_any_unit(system, population_ids::crawler, at.x - 2, at.z - 2, 6, 3, 1);
    ASSERT_NE(enemy, 0u);
    const unit_ptr unit = system.units.by_serial(enemy);
    EXPECT_EQ(unit->position(), at);
    EXPECT_EQ(unit->dir, 6);
    EXPECT_TRUE(unit->is_boss());
    EXPECT_TRUE(system.has_living_tracked_unit());
    // A level without value is the floor's.
    system.floor_info.level = 9;
    const serial_t plain = btl_add_any_unit(system, population_ids::crawler, no_int_value,
                                            no_int_value, 4, no_int_value, 0);
    ASSERT_NE(plain, 0u);
    EXPECT_EQ(system.units.by_serial(plain)->as<enemy_unit_t>()->level(),
              enemy_level(system, std::nullopt, level_mode::with_difficulty, false));

    EXPECT_EQ(btl_add_any_unit(system, support::world::bun, no_int_value, no_int_value, 4, 0, 0),
              0u);
    EXPECT_EQ(btl_add_any_unit(system, 99999, 1, 1, 4, 0, 0), 0u);
    const serial_t trap =
        btl_add_any_unit(system, population_ids::needle, no_int_value, no_int_value, 8, 0, 0);
    ASSERT_NE(trap, 0u);
    EXPECT_NE(system.lowers.find(trap), nullptr);
}

TEST_F(FloorFilling, ReinforcementsComeWithoutActorsUnderTheSpawnLimit)
{
    support::set_config(config::entry::spawn_limit_per_room, 1.0);
    system_t& system = start_on_floor();
    place_player(system);
    const auto rooms = static_cast<std::size_t>(system.floor->room_count());

    // The limit of one enemy a room is decided once for a run, so the whole run comes.
    std::vector<enemy_ptr> arrived =
        call_reinforcements(system, horizontal_t::none(), 4, rooms + 2, false, 0.0f);
    ASSERT_THAT(arrived, SizeIs(rooms + 2));
    expect_apart(arrived);
    for (const enemy_ptr& enemy : arrived) {
        EXPECT_FALSE(enemy->flags.is_mutant());
        EXPECT_NE(system.floor->room_of_cell(enemy->position()), stratum::no_room);
    }
    EXPECT_FALSE(spawn_limit_open(system));
    EXPECT_THAT(call_reinforcements(system, horizontal_t::none(), 4, 2, false, 0.0f), SizeIs(0));
    EXPECT_THAT(call_reinforcements(system, horizontal_t::none(), 4, 0, true, 0.0f), SizeIs(0));

    // A caller that overrides the limit gets them, and with certainty as rescue enemies.
    arrived = call_reinforcements(system, horizontal_t::none(), 4, 2, true, 1.0f);
    ASSERT_THAT(arrived, SizeIs(2));
    EXPECT_TRUE(arrived[0]->flags.is_mutant());
    EXPECT_TRUE(arrived[1]->flags.is_mutant());
}

TEST_F(FloorFilling, AReinforcementNearAPlaceFacesIt)
{
    system_t& system = start_on_floor();
    const stratum::grid_rect_t room = system.floor->room_rect(0);
    const horizontal_t at{room.x0 + 2, room.z0 + 2};
    // The given place itself is taken, so the search goes on round it.
    make_lower(system, *info::find_unitinf(object_ids::mark), at, 0, 0);
    const auto blocker = std::make_shared<enemy_unit_t>(
        unit::make_creation(system, *info::find_unitinf(population_ids::hopper), at,
                            stratum::dir::south, unit_flag::enemy),
        1);
    system.units.insert(blocker);
    const std::vector<enemy_ptr> arrived = call_reinforcements(system, at, 4, 1, true, 0.0f);
    ASSERT_THAT(arrived, SizeIs(1));
    const horizontal_t offset = at - arrived[0]->position();
    EXPECT_LE(std::abs(offset.x), 1);
    EXPECT_LE(std::abs(offset.z), 1);
    EXPECT_EQ(arrived[0]->dir, stratum::vector_to_dir(offset));
}

TEST_F(FloorFilling, AnEmptyTableBringsNobodyButStillPreloads)
{
    describe_floor(*info::find_floorinf(floor_ids::boss));
    system_t& system = start_on_floor();
    system.population.preload_pending = true;
    EXPECT_THAT(call_reinforcements(system, horizontal_t::none(), 4, 2, true, 0.0f), SizeIs(0));
    EXPECT_FALSE(system.population.preload_pending);
}

TEST_F(FloorFilling, TwoEnemiesOfOneRunNeverShareACandidate)
{
    system_t& system = start_on_floor();
    initial_population_t population{.requested = 2};
    candidate_holder_t candidates;
    const spawned_enemy_t first =
        spawn_initial_enemy(system, population, horizontal_t::none(), candidates, 0.0);
    ASSERT_TRUE(candidates.has_value());
    const std::size_t left = candidates->size();
    const spawned_enemy_t second =
        spawn_initial_enemy(system, population, horizontal_t::none(), candidates, 0.0);
    ASSERT_NE(first.enemy, nullptr);
    ASSERT_NE(second.enemy, nullptr);
    EXPECT_NE(first.enemy->cell(), second.enemy->cell());
    EXPECT_EQ(candidates->size(), left - 1);
    EXPECT_EQ(std::ranges::count(*candidates, first.enemy->cell()), 0);
}

int call_stop_sp(lua_State* state)
{
    auto* system = static_cast<system_t*>(lua_touserdata(state, lua_upvalueindex(1)));
    btl_add_initial_stop_sp(*system, state, 1);
    return 0;
}

TEST_F(FloorFilling, TheScriptsSpecialPopulationReportsWhatItCannotRead)
{
    system_t& system = start_on_floor();
    place_player(system);
    const std::size_t free_cells =
        candidate_cells(system, {.radius = 1, .rooms_only = true}).size() - 1;

    lua_State* state = luaL_newstate();
    lua_pushlightuserdata(state, &system);
    lua_pushcclosure(state, call_stop_sp, 1);
    lua_setglobal(state, "BTL_AddInitialStopSp");
    const support::log_capture_t log;
    ASSERT_EQ(luaL_loadbuffer(state, "\nBTL_AddInitialStopSp({10, {230, 2.5}, {}, 'x', {0}, 704})",
                              58, "=stops.lua"),
              0);
    ASSERT_EQ(lua_pcall(state, 0, 0, 0), 0) << lua_tostring(state, -1);
    // Without a share of the cells the rest of the table is not read: no line for its faults.
    const std::string before = log.text();
    ASSERT_EQ(luaL_dostring(state, "BTL_AddInitialStopSp({0, {}, 'x'})"), 0);
    EXPECT_EQ(log.text(), before);
    lua_close(state);

    EXPECT_TRUE(log.contains("stops.lua(2): error: BTL_AddInitialStopSp: empty x[3]"))
        << log.text();
    EXPECT_TRUE(log.contains("stops.lua(2): error: BTL_AddInitialStopSp: unknown x[4]"));
    EXPECT_FALSE(log.contains("x[5]"));
    const lower_list_t objects = system.lowers.objects();
    EXPECT_EQ(objects.size(), free_cells * 10 / 100);
    // Both ids are in the bag: the crate twice, then the mark, in turn.
    std::map<std::int32_t, std::size_t> counts;
    for (const lower_ptr& object : objects)
        ++counts[object->info_id()];
    EXPECT_EQ(counts[object_ids::mark], objects.size() / 3);
}

class LurkingEnemies : public FloorFilling {
protected:
    LurkingEnemies()
    {
        world.files.add_table<info::conditioninf_t>(u"btCondition",
                                                    {{.id = condition_id::lurking}});
        world.files.add_table<info::passiveinf_t>(
            u"btPassive",
            {{.owner_id = population_ids::hopper,
              .kind = info::passive::transforms,
              .subject = population_ids::hopper_rescue},
             {.owner_id = population_ids::hopper, .kind = info::passive::lurks, .amount = 1.0f},
             {.owner_id = population_ids::crawler, .kind = info::passive::lurks, .rate = 1.0f},
             {.owner_id = population_ids::crawler_blue,
              .kind = info::passive::lurks,
              .extra = 1.0f},
             {.owner_id = condition_id::lurking, .kind = info::passive::condition_mark},
             {.owner_id = population_ids::crawler, .kind = info::passive::badge, .subject = 7},
             {.owner_id = population_ids::crawler_blue, .kind = info::passive::badge, .subject = 7}});
        Interface::actorinf_t look; // one look for every row, so that the enemies show actors
        look.chara = 900;
        world.files.add_table<Interface::actorinf_t>(u"btActor", {look});
        info::reset_tables();
        setup_world_values();
    }

    void setup_world_values()
    {
        describe_floor(*info::find_floorinf(floor_ids::first));
        for (std::uint32_t i = 0; i < 4; ++i)
            data::set_ivalue(data::ivalue::seed_0 + i,
                             static_cast<std::int32_t>(0x1234567 * (i + 1)));
    }
};

TEST_F(LurkingEnemies, FirstEnemiesThatLurkBeginInWaitButRescueEnemiesNever)
{
    // The rescue enemy of kind 1 is made as the first one, a crawler keeping its own form.
    system_t& system = start_on_floor();
    place_player(system);
    system.population.races = std::make_shared<race_distributer_t>(system.seeds);
    system.population.races->entries = {{1.0, population_ids::crawler}};
    system.population.races->prepare();
    ASSERT_TRUE(add_initial_enemy(system, 1, 3));
    const std::vector<enemy_ptr> made = enemies(system);
    ASSERT_THAT(made, SizeIs(3));
    EXPECT_TRUE(made[0]->flags.is_mutant());
    EXPECT_FALSE(made[0]->has_condition(condition_id::lurking));
    for (std::size_t i = 1; i < made.size(); ++i)
        EXPECT_TRUE(made[i]->has_condition(condition_id::lurking)) << i;

    // Their actors were set up with the crawlers' badge before they lay in wait; one in wait
    // shows none.
    for (int frame = 0; frame < 30; ++frame)
        system.update(1.0 / 60.0);
    const Interface::implement_t& shown = system.facade().implement();
    for (std::size_t i = 0; i < made.size(); ++i) {
        const std::shared_ptr<Interface::actor_t> actor = shown.find_actor(made[i]->serial());
        ASSERT_NE(actor, nullptr) << i;
        EXPECT_EQ(actor->condition_icons != nullptr, i == 0) << i;
    }
}

/// A stopper table of the two special objects that a terrain may forbid everywhere, or in
/// corridors.
class SpecialStops : public FloorFilling {
protected:
    static constexpr std::int32_t stone = 0x3F3;
    static constexpr std::int32_t terrain_object = 0x3F6;

    SpecialStops()
    {
        std::vector<info::unitinf_t> rows(info::unit_rows().begin(), info::unit_rows().end());
        for (const std::int32_t id : {stone, terrain_object})
            rows.push_back({.id = id, .kind = info::unit_kind::fixture, .size = 1});
        std::ranges::sort(rows, {}, &info::unitinf_t::id);
        world.files.add_table(u"btUnit", rows);
        world.files.add_table<info::droppedinf_t>(
            utf8_to_wide(info::dungeon_drop_table_name()),
            {dropped(stone, info::drop_list::stoppers, 100),
             dropped(terrain_object, info::drop_list::stoppers, 100)});
        info::reset_tables();
        describe_floor(*info::find_floorinf(floor_ids::first));
        for (std::uint32_t i = 0; i < 4; ++i)
            data::set_ivalue(data::ivalue::seed_0 + i,
                             static_cast<std::int32_t>(0x1234567 * (i + 1)));
    }

    std::map<std::int32_t, int> laid(const system_t& system) const
    {
        std::map<std::int32_t, int> counts;
        for (const lower_ptr& object : system.lowers.objects())
            ++counts[object->info_id()];
        return counts;
    }
};

TEST_F(SpecialStops, ATerrainWithoutTheirBitsHasNone)
{
    system_t& system = start_on_floor();
    EXPECT_FALSE(btl_add_initial_stop(system, {4, 4}, false, true, false));
    EXPECT_TRUE(system.lowers.empty());
}

TEST_F(SpecialStops, WithoutAFloorRowAllAreAllowedButCorridorsTakeOnlyStones)
{
    system_t& system = start_on_floor();
    system.floor_info.row = nullptr;
    EXPECT_TRUE(btl_add_initial_stop(system, {6, 6}, false, true, false));
    std::map<std::int32_t, int> counts = laid(system);
    EXPECT_EQ(counts[stone] + counts[terrain_object], 6);

    system.lowers = {};
    btl_add_initial_stop(system, {6, 6}, true, false, false);
    counts = laid(system);
    EXPECT_EQ(counts[terrain_object], 0);
    EXPECT_GT(counts[stone], 0);
    for (const lower_ptr& object : system.lowers.objects())
        EXPECT_TRUE(system.floor->cell(object->position()).is_corridor());
}

TEST_F(SpecialStops, TheProximityAuraFloorHasNoTerrainObject)
{
    system_t& system = start_on_floor();
    system.floor_info.row = nullptr;
    system.floor_info.special.bits |= special_content_t::aura;
    btl_add_initial_stop(system, {6, 6}, false, true, false);
    const std::map<std::int32_t, int> counts = laid(system);
    EXPECT_FALSE(counts.contains(terrain_object));
    EXPECT_EQ(counts.at(stone), 6);
}

TEST_F(FloorFilling, AWholeFloorIsFilledAsItsTablesSay)
{
    system_t& system = start_on_floor();
    const player_ptr player = place_player(system);
    info::floorinf_t items = *system.floor_info.row;
    std::ranges::fill(items.items, info::count_range_t{0, 0});
    items.items[0] = {3, 3};
    items.items[info::item_category(*info::find_unitinf(support::world::bun))] = {2, 2};
    items.items[info::item_category(*info::find_unitinf(support::world::potion))] = {1, 1};
    system.floor_info.references.item = &items;

    EXPECT_TRUE(add_initial_enemy(system, 0, std::nullopt));
    EXPECT_TRUE(btl_add_initial_stops(system));
    EXPECT_TRUE(btl_add_initial_item(system, false));
    EXPECT_TRUE(add_initial_traps(system, false, false));

    std::map<std::int32_t, int> kinds;
    for (const lower_ptr& object : system.lowers.objects()) {
        ++kinds[static_cast<std::int32_t>(object->row().kind)];
        EXPECT_TRUE(stratum::area_all_open(*system.floor, object->area())) << object->info_id();
        EXPECT_NE(system.floor->room_of_cell(object->position()), stratum::no_room);
    }
    EXPECT_EQ(kinds[static_cast<std::int32_t>(info::unit_kind::consumable)], 3);
    EXPECT_EQ(kinds[static_cast<std::int32_t>(info::unit_kind::trap)], 2);
    EXPECT_EQ(kinds[static_cast<std::int32_t>(info::unit_kind::fixture)], 1);

    const std::vector<enemy_ptr> made = enemies(system);
    EXPECT_THAT(made, SizeIs(2));
    expect_apart(made);
    for (const enemy_ptr& enemy : made) {
        EXPECT_TRUE(stratum::area_all_open(*system.floor, enemy->area()));
        EXPECT_FALSE(enemy->area().overlaps(player->area()));
    }
}

} // namespace
} // namespace pellmar::battle::testing
