// Filling a generated floor from small tables: the floor is generated and built, then the
// player, the first enemies, the stops, the items and the traps are placed. The floor has no
// scene pieces to load.

#include "battle/floor_items.h"
#include "battle/floor_loading.h"
#include "battle/population.h"
#include "battle/state/distributer.h"
#include "battle/stratum/floor_model.h"
#include "battle/stratum/floor_tables.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/player_unit.h"
#include "core/pre_shared.h"
#include "corex/code_page.h"
#include "data/info/drop_tables.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "effect/effect_system.h"
#include "support/data/small_world.h"
#include "support/device/graphics_fixture.h"

#include <benchmark/benchmark.h>

namespace pellmar::battle {
namespace {

namespace world = support::world;

constexpr std::int32_t floor_id = 1001;
constexpr std::int32_t first_enemy = 200;
constexpr std::int32_t trap_id = 220;
constexpr std::int32_t crate_id = 230;

info::unitinf_t creature(std::int32_t id)
{
    info::unitinf_t row{.id = id, .kind = info::unit_kind::creature, .size = 1};
    row.growth_id = 1;
    std::ranges::copy(std::array{20.0f, 5.0f, 2.0f, 3.0f}, row.base_stats);
    return row;
}

info::droppedinf_t dropped(std::int32_t id, info::drop_list list)
{
    info::droppedinf_t row{};
    row.id = id;
    row.bands[0] = {0, 99, 100, 100};
    row.list = list;
    return row;
}

/// A stratum of the default layout of 5 x 5 blocks, with four enemy kinds, traps, items and
/// scenery.
void add_tables(support::test_files_t& files)
{
    std::vector<info::unitinf_t> units(info::unit_rows().begin(), info::unit_rows().end());
    for (std::int32_t i = 0; i < 4; ++i)
        units.push_back(creature(first_enemy + 10 * i));
    info::unitinf_t trap{.id = trap_id, .kind = info::unit_kind::trap, .size = 1};
    info::unitinf_t crate = creature(crate_id);
    crate.kind = info::unit_kind::fixture;
    units.insert(units.end(), {trap, crate});
    for (info::unitinf_t& row : units)
        row.size = std::max(row.size, 1);
    std::ranges::sort(units, {}, &info::unitinf_t::id);
    files.add_table(u"btUnit", units);

    info::floorinf_t header{};
    header.id = info::floor_header_id;
    info::floorinf_t floor{};
    floor.id = floor_id;
    floor.level = 1;
    floor.stage_id = 1;
    floor.descriptor = info::floor_descriptor_t::from_word(1);
    floor.rank = 1;
    floor.enemies = {6, 6};
    floor.traps = {6, 6};
    floor.items[0] = {8, 8};
    floor.items[9] = {8, 8};
    floor.stops[0] = {4, 4};
    floor.stops[1] = {2, 2};
    for (std::size_t i = 0; i < 4; ++i) {
        header.enemy_weights[i] = static_cast<float>(first_enemy + 10 * static_cast<int>(i));
        floor.enemy_weights[i] = 1.0f + static_cast<float>(i);
    }
    files.add_table(u"btFloor", std::vector{header, floor});
    files.add_table(u"btRoom", std::vector{stratum::roominf_t{.id = 1}});
    files.add_table(u"btDifficulty", std::vector{info::difficultyinf_t{}});
    files.add_table<info::droppedinf_t>(utf8_to_wide(info::dungeon_drop_table_name()),
                                        {dropped(trap_id, info::drop_list::traps),
                                         dropped(crate_id, info::drop_list::stoppers),
                                         dropped(world::bun, info::drop_list::items),
                                         dropped(world::potion, info::drop_list::items)});
    info::reset_tables();
    data::set_ivalue(data::ivalue::floor_id, floor_id);
    data::set_ivalue(data::ivalue::floor_descriptor, floor.descriptor.word());
    data::set_ivalue(data::ivalue::floor_level, floor.level);
    for (std::int32_t i = 0; i < 4; ++i)
        data::set_ivalue(data::ivalue::seed_0 + i, 0x1234567 * (i + 1));
}

void place_player(system_t& system)
{
    const stratum::grid_rect_t room = system.floor->room_rect(0);
    const horizontal_t centre{room.x0 + room.width() / 2, room.z0 + room.height() / 2};
    const auto player = std::make_shared<player_unit_t>(unit::make_creation(
        system, *info::find_unitinf(world::hero), centre, stratum::dir::south, unit_flag::player));
    system.units.insert(player);
    system.set_active_player(player);
}

void end_battle(std::shared_ptr<system_t>& battle)
{
    battle->release_nodes();
    battle.reset();
    EffectClearAll();
}

/// Each round is a battle of its own, as each floor is; making and ending it are not timed.
void PopulateFloor(benchmark::State& state)
{
    const HeadlessGraphics graphics(1280, 720);
    support::small_world_t world;
    add_tables(world.files);
    std::size_t things = 0;
    std::size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        data::set_ivalue(data::ivalue::seed_0, data::get_ivalue(data::ivalue::seed_0) + 1);
        auto battle = pre_shared::make<system_t>(start_options_t{});
        system_t& system = *battle;
        state.ResumeTiming();

        if (!btl_load_stratum(system)) {
            state.SkipWithError("the floor did not load");
            break;
        }
        place_player(system);
        add_initial_enemy(system, 0, std::nullopt);
        btl_add_initial_stops(system);
        btl_add_initial_item(system, false);
        add_initial_traps(system, false, false);

        state.PauseTiming();
        things += system.units.size() + system.lowers.size();
        tiles += static_cast<std::size_t>(system.floor->cell_count());
        end_battle(battle);
        state.ResumeTiming();
    }
    state.counters["things"] = benchmark::Counter(things, benchmark::Counter::kAvgIterations);
    state.counters["tiles"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
    state.SetLabel("at most 5 ms");
}
BENCHMARK(PopulateFloor)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellmar::battle
