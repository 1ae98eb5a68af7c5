#pragma once

#include "../system/battle_rig.h"
#include "battle/floor_loading.h"
#include "battle/unit/creation.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/player_unit.h"
#include "corex/code_page.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"

#include <gmock/gmock.h>

namespace pellmar::battle::testing {

/// The ids of the population's own rows.
namespace population_ids {
enum : std::int32_t {
    hopper = 200, ///< An enemy of the encounter table, with a rescue form.
    hopper_rescue = 205,
    crawler = 210, ///< Another, with colour variants 210 and 213.
    crawler_blue = 213,
    needle = 220, ///< A trap that lasts for three uses.
    pit = 221,    ///< A unique trap.
    spring = 222, ///< A second unique trap.
    crate = 230,  ///< Scenery that stands in rooms.
};
}

/// A floor of the test stratum with two enemy columns, an item range and a trap range.
inline info::floorinf_t populated_floor(std::int32_t id, std::int16_t rank = room_rank,
                                        std::int16_t depth = 0)
{
    info::floorinf_t row = floor_row(id, info::floor_kind::normal, rank, depth);
    row.enemies = {2, 2};
    row.enemy_weights[0] = 3.0f;
    row.enemy_weights[1] = 1.0f;
    row.traps = {2, 2};
    row.items[0] = {2, 2};
    row.items[10] = {2, 2}; // consumables
    row.stops[0] = {1, 1};
    row.stops[1] = {0, 0};
    return row;
}

/// The columns of the enemy weights, in the header row.
inline info::floorinf_t header_row()
{
    info::floorinf_t header{};
    header.id = info::floor_header_id;
    header.enemy_weights[0] = static_cast<float>(population_ids::hopper);
    header.enemy_weights[1] = static_cast<float>(population_ids::crawler);
    return header;
}

inline info::droppedinf_t dropped(std::int32_t id, info::drop_list list, std::int16_t weight,
                                  bool always = false)
{
    info::droppedinf_t row{};
    row.id = id;
    row.bands[0] = {0, 99, weight, weight};
    row.list = list;
    row.always = always;
    return row;
}

/// What the floors of the rig's dungeon are laid with, each found for sure.
inline std::vector<info::droppedinf_t> usual_drops()
{
    using info::drop_list;
    return {dropped(population_ids::needle, drop_list::traps, 100),
            dropped(population_ids::pit, drop_list::traps, 100),
            dropped(population_ids::spring, drop_list::traps, 100),
            dropped(population_ids::crate, drop_list::stoppers, 100),
            dropped(support::world::bun, drop_list::items, 100),
            dropped(support::world::potion, drop_list::items, 100),
            dropped(support::world::ore, drop_list::items, 100),
            dropped(support::world::sword, drop_list::extras, 100)};
}

/// The battle rig's world with an encounter table, traps, items and scenery to draw from, and a
/// battle on its first floor, generated from fixed seeds.
class PopulationTest : public BattleTest {
protected:
    PopulationTest() { setup_world(); }

    void setup_world()
    {
        std::vector<info::floorinf_t> floors = {header_row()};
        for (const std::int32_t id : {floor_ids::first, floor_ids::second, floor_ids::third})
            floors.push_back(populated_floor(id));
        floors.push_back(floor_row(floor_ids::boss, info::floor_kind::boss, 0, 0));
        floors.push_back(populated_floor(small_floor, 0, 0));
        floors.back().width = 4;
        floors.back().depth = 4;
        floors.back().fixed_size = true;
        std::ranges::sort(floors, {}, &info::floorinf_t::id);
        world.files.add_table(u"btFloor", floors);

        add_units();
        world.files.add_table<info::passiveinf_t>(u"btPassive",
                                                  {{.owner_id = population_ids::hopper,
                                                    .kind = info::passive::transforms,
                                                    .subject = population_ids::hopper_rescue}});

        info::difficultyinf_t difficulty{};
        difficulty.enemy_levels[0] = {10, 1};
        difficulty.enemy_levels[1] = {20, 3};
        difficulty.boss_levels[0] = {99, 7};
        world.files.add_table(u"btDifficulty", std::vector{difficulty});

        world.files.add_table<info::droppedinf_t>(utf8_to_wide(info::dungeon_drop_table_name()),
                                                  usual_drops());
        info::reset_tables();
        describe_floor(*info::find_floorinf(floor_ids::first));
        for (std::uint32_t i = 0; i < 4; ++i)
            data::set_ivalue(data::ivalue::seed_0 + i,
                             static_cast<std::int32_t>(0x1234567 * (i + 1)));
    }

    void add_units()
    {
        std::vector<info::unitinf_t> rows = {info::unit_rows().begin(), info::unit_rows().end()};
        const auto creature = [](std::int32_t id) {
            info::unitinf_t row{.id = id, .kind = info::unit_kind::creature, .size = 1};
            row.growth_id = 1;
            std::ranges::copy(std::array{20.0f, 5.0f, 2.0f, 3.0f}, row.base_stats);
            return row;
        };
        info::unitinf_t hopper = creature(population_ids::hopper);
        hopper.may_carry_rescue = true;
        info::unitinf_t crawler = creature(population_ids::crawler);
        crawler.shape_changer = true;
        info::unitinf_t crawler_blue = creature(population_ids::crawler_blue);
        crawler_blue.shape_changer = true;
        info::unitinf_t needle{
            .id = population_ids::needle, .kind = info::unit_kind::trap, .size = 1};
        needle.trap = info::trap_kind::limited;
        needle.trap_uses = 3;
        info::unitinf_t pit{.id = population_ids::pit, .kind = info::unit_kind::trap, .size = 1};
        pit.unique_trap = true;
        pit.laid_hidden = true;
        info::unitinf_t spring = pit;
        spring.id = population_ids::spring;
        info::unitinf_t crate = creature(population_ids::crate);
        crate.kind = info::unit_kind::fixture;
        rows.insert(rows.end(), {hopper, creature(population_ids::hopper_rescue), crawler,
                                 crawler_blue, needle, pit, spring, crate});
        std::ranges::sort(rows, {}, &info::unitinf_t::id);
        world.files.add_table(u"btUnit", rows);
    }

    /// A battle on the floor that the script integers describe.
    system_t& start_on_floor()
    {
        system_t& system = start_battle();
        EXPECT_TRUE(btl_load_stratum(system));
        return system;
    }

    /// The player, at the centre of the first room.
    player_ptr place_player(system_t& system)
    {
        const stratum::grid_rect_t room = system.floor->room_rect(0);
        const horizontal_t centre{room.x0 + (room.x1 - room.x0) / 2,
                                  room.z0 + (room.z1 - room.z0) / 2};
        const auto player = std::make_shared<player_unit_t>(
            unit::make_creation(system, *info::find_unitinf(support::world::hero), centre,
                                stratum::dir::south, unit_flag::player));
        system.units.insert(player);
        system.set_active_player(player);
        return player;
    }

    static constexpr std::int32_t small_floor = 1004; ///< One room of 4 by 4 cells.
};

} // namespace pellmar::battle::testing
