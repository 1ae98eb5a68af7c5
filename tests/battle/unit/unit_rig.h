#pragma once

#include "battle/logic/log_record.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/hug.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/passive/condition_table.h"
#include "support/data/small_world.h"

#include <gtest/gtest.h>

#include <deque>

namespace pellmar::battle::unit::testing {

/// The rows of `UnitTest`, besides those of the small world.
namespace row_id {
enum : std::int32_t {
    fighter = 500, ///< 20 HP, 5 attack, 2 defence, 3 magic, +10/1/1/1 a level; bites, then slams.
    giant = 501,   ///< Covers 2 x 2 cells.
    rock = 502,    ///< Scenery.
    bomb = 503,    ///< Scenery that explodes.
    family_a = 115, ///< Resists a condition altogether, as the first class of unit.
    no_family = 200,
    family_b = 315, ///< Resists an element altogether, as the second and third classes.
    trap = 600,
    bun = 601, ///< An item row.
    marker = 602,

    bite = 0x10000001, ///< Adjacent range, area 7.
    slam = 0x10000002, ///< Widens; its range grows.
    food_skill = bun, ///< Eating one.
    missing_skill = 0x10000009, ///< In the master row, but not in the skill table.
};
}

/// Conditions of the tables: one that the turn counts down one by one, and one that owns no rows.
inline constexpr std::int32_t counted_down = 0x24000015;
inline constexpr std::int32_t without_rows = 0x24000016;

/// The passive rows that the conditions of the tables own.
namespace badge {
enum : std::int32_t { hushed = 77 };
}

/// A unit that keeps all it is asked for in itself, so that a test can set it as it likes.
class test_unit_t final : public unit_t {
public:
    explicit test_unit_t(const creation_t& creation) : unit_t(creation) {}

    const data::level_state_t& level_state() const override { return levels; }
    std::int32_t level_cap() const override { return 99; }
    double hp() const override { return life; }
    bool set_hp_capped(double hp, bool clamp, double cap) override
    {
        life = clamp ? std::min(hp, cap) : hp;
        return life > cap;
    }
    sight_t sight() const override { return {}; }
    const data::passive_table_t& passive_sources() const override { return own; }
    const data::condition_table_t& conditions() const override { return table; }
    data::condition_table_t& conditions_for_change() override { return table; }
    logic::log_t& get_logic_log() const override { return *log; }
    info::stats_t equipment_bonus_for(const info::stats_t& base) const override
    {
        return {base[0] * equipment_rate, 0, 0, 0};
    }

    using unit_t::set_mutant_flag;

    data::level_state_t levels;
    double life = 20;
    double equipment_rate = 0;
    data::passive_table_t own;
    data::condition_table_t table;
    std::shared_ptr<logic::log_t> log = std::make_shared<logic::log_t>();

private:
    void store_logic(binary_writer_t& /*writer*/) const override {}
};

/// A passive row that no table holds, for a unit's own passives.
struct row_store_t {
    const info::passiveinf_t& make(info::passiveinf_t row)
    {
        rows.push_back(row);
        return rows.back();
    }
    std::deque<info::passiveinf_t> rows;
};

/// A battle on a floor of 16 x 16 cells, with small tables of its own.
class UnitTest : public ::testing::Test {
protected:
    UnitTest();
    ~UnitTest() override;

    /// Made at `position`, not entered anywhere.
    std::shared_ptr<test_unit_t> make(std::int32_t row, horizontal_t position = {2, 3},
                                      std::uint32_t flags = unit_flag::enemy);
    /// The same, entered in the battle's unit map.
    std::shared_ptr<test_unit_t> enter(std::int32_t row, horizontal_t position = {2, 3},
                                       std::uint32_t flags = unit_flag::enemy);

    /// Gives `unit` a passive of its own.
    const info::passiveinf_t& give(test_unit_t& unit, info::passiveinf_t row);
    void put_on(unit_t& unit, std::int32_t condition, double turns = 3);

    support::small_world_t world;
    row_store_t rows; ///< Outlives the battle, whose units may point at the rows.
    std::shared_ptr<system_t> system;
};

} // namespace pellmar::battle::unit::testing
