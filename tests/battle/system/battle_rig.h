#pragma once

#include "battle/stratum/floor_tables.h"
#include "battle/system.h"
#include "data/info/tables.h"
#include "data/state/script_values.h"
#include "effect/effect_system.h"
#include "support/data/small_world.h"

#include <gtest/gtest.h>

namespace pellmar::battle::testing {

/// Floors of the test's own, by id: three normal ones of a stratum and a boss floor to end it.
namespace floor_ids {
enum : std::int32_t { first = 1001, second = 1002, third = 1003, boss = 1010 };
}

/// Rows of "btUnit" besides those of the small world.
namespace object_ids {
enum : std::int32_t {
    rock = 700,  ///< Scenery, which blocks routes.
    exit = 701,  ///< A way out.
    snare = 702, ///< A plain trap.
    big = 703,   ///< An enemy of 2 x 2 cells.
    mark = 704,  ///< A plain floor object, which nothing springs.
    zone = 1015, ///< Both zones hurt whoever stands on them.
    zone_b = 1016,
};
}

/// The one row of "btRoom": a few rooms on a small floor.
inline constexpr std::int16_t room_rank = 1001;

/// A row of "btFloor" of `kind`, generated with `rank` unless it has a size.
inline info::floorinf_t floor_row(std::int32_t id, info::floor_kind kind,
                                  std::int16_t rank = room_rank, std::int16_t depth = 0)
{
    info::floorinf_t row{};
    row.id = id;
    row.level = id % 1000;
    row.stage_id = id / 1000;
    row.descriptor = info::floor_descriptor_t::from_word(id % 1000);
    row.descriptor.kind = kind;
    row.rank = rank;
    row.depth = depth;
    return row;
}

/// Makes the floor of `row` the one that the script integers describe.
inline void describe_floor(const info::floorinf_t& row)
{
    data::set_ivalue(data::ivalue::floor_id, row.id);
    data::set_ivalue(data::ivalue::floor_descriptor, row.descriptor.word());
    data::set_ivalue(data::ivalue::floor_level, row.level);
}

/// The small world with a few floors, and a battle on it that is torn down as a battle's end
/// does it.
class BattleTest : public ::testing::Test {
protected:
    BattleTest()
    {
        world.files.add_table<info::floorinf_t>(
            u"btFloor", {floor_row(floor_ids::first, info::floor_kind::normal),
                         floor_row(floor_ids::second, info::floor_kind::normal),
                         floor_row(floor_ids::third, info::floor_kind::normal),
                         floor_row(floor_ids::boss, info::floor_kind::boss, 0, 0)});
        world.files.add_table<stratum::roominf_t>(u"btRoom", {{.id = room_rank,
                                                               .layout_cols = 3,
                                                               .layout_rows = 2,
                                                               .area_count_min = 3,
                                                               .area_count_max = 4}});
        add_object_rows();
        info::reset_tables();
        describe_floor(*info::find_floorinf(floor_ids::first));
    }

    /// The small world's units with those of `object_ids`, by id.
    void add_object_rows()
    {
        std::vector<info::unitinf_t> rows(info::unit_rows().begin(), info::unit_rows().end());
        const auto creature = [](std::int32_t id, std::int32_t size) {
            info::unitinf_t row{.id = id, .kind = info::unit_kind::creature, .size = size};
            row.growth_id = 1;
            std::ranges::copy(std::array{20.0f, 5.0f, 2.0f, 3.0f}, row.base_stats);
            return row;
        };
        info::unitinf_t rock = creature(object_ids::rock, 1);
        rock.scenery = true;
        info::unitinf_t exit{.id = object_ids::exit, .kind = info::unit_kind::portal, .size = 1};
        exit.trap = info::trap_kind::exit;
        rows.insert(rows.end(),
                    {rock,
                     exit,
                     {.id = object_ids::snare, .kind = info::unit_kind::trap, .size = 1},
                     creature(object_ids::big, 2),
                     {.id = object_ids::mark, .kind = info::unit_kind::none, .size = 1},
                     {.id = object_ids::zone, .kind = info::unit_kind::zone, .size = 1},
                     {.id = object_ids::zone_b, .kind = info::unit_kind::zone, .size = 1}});
        for (info::unitinf_t& row : rows) {
            row.voiced = row.voiced || row.id == support::world::hero;
            row.size = std::max(row.size, 1); // as a table of the game has it
        }
        std::ranges::sort(rows, {}, &info::unitinf_t::id);
        world.files.add_table(u"btUnit", rows);
    }

    ~BattleTest() override { end_battle(); }

    system_t& start_battle(start_options_t options = {})
    {
        battle = pre_shared::make<system_t>(options);
        return *battle;
    }

    void end_battle()
    {
        if (!battle)
            return;
        battle->release_nodes();
        battle.reset();
        EffectClearAll();
    }

    support::small_world_t world;
    std::shared_ptr<system_t> battle;
};

} // namespace pellmar::battle::testing
