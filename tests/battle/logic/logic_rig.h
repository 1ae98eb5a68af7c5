#pragma once

#include "battle/logic/log_record.h"
#include "battle/logic/range_document.h"
#include "battle/logic/range_table.h"
#include "battle/system.h"
#include "battle/unit/creation.h"
#include "battle/unit/unit.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"
#include "data/passive/condition_table.h"
#include "support/data/small_world.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace pellmar::battle::logic::testing {

/// The rows of `LogicTest`, besides those of the small world.
namespace row_id {
enum : std::int32_t {
    fighter = 500, ///< One cell.
    giant = 501,   ///< Two by two cells.
    rock = 502,    ///< Scenery.
    bomb = 503,    ///< Explosive scenery: a blow sets it off instead of felling it.
    stone = 600,   ///< A floor object.
};
}

/// The shapes of "btRange" that every test of the rules shares: the table is read once.
namespace shape {
enum : std::int32_t {
    front = 0x22000001,    ///< The cell ahead: facing 0 and 1 given, the rest turned.
    ring = 0x22000010,     ///< The eight cells around, for one cell and for two by two.
    line = 0x22000011,     ///< Five cells ahead, cut at walls and joined to the user.
    square = 0x22000012,   ///< Radius 2, the user's room only.
    far_line = 0x22000013, ///< Four cells ahead, aiming at the last one before a wall.
    walled = 0x22000014,   ///< The eight cells around: the walkable ones and the walls.
    plus = 0x22000020,     ///< An area: the cell and its four neighbours.
};
}

/// Writes a shape: its flags, then the cells of facing 0 and, for one that turns, of facing 1.
class range_writer_t {
public:
    range_writer_t() { writer_.begin_object(); }

    range_writer_t& range(std::int32_t id)
    {
        if (open_)
            writer_.end();
        writer_.write_key(std::to_string(id));
        writer_.begin_object();
        open_ = true;
        return *this;
    }

    range_writer_t& shape(std::int32_t volume, std::uint32_t flags,
                          std::initializer_list<int> cells,
                          std::optional<std::initializer_list<int>> facing_1 = {})
    {
        writer_.write_key(std::to_string(volume));
        writer_.begin_array();
        writer_.put_unsigned(flags);
        put_numbers(cells);
        if (facing_1)
            put_numbers(*facing_1);
        writer_.end();
        return *this;
    }

    range_writer_t& alias(std::int32_t volume, std::int32_t id, std::int32_t target_volume,
                          std::int32_t option = 0)
    {
        writer_.write_key(std::to_string(volume));
        writer_.begin_object();
        writer_.put("id", id);
        writer_.put("volume", target_volume);
        writer_.put("option", option);
        writer_.end();
        return *this;
    }

    bytes_t finish() { return writer_.finish(); }

private:
    void put_numbers(std::initializer_list<int> numbers)
    {
        writer_.begin_array();
        for (const int number : numbers)
            writer_.put_signed(number);
        writer_.end();
    }

    binary_writer_t writer_;
    bool open_ = false;
};

/// A unit whose every answer the test sets.
class test_unit_t final : public unit_t {
public:
    explicit test_unit_t(const unit::creation_t& creation) : unit_t(creation) {}

    const data::level_state_t& level_state() const override { return levels; }
    std::int32_t level_cap() const override { return 99; }
    double hp() const override { return life; }
    bool set_hp_capped(double hp, bool clamp, double cap) override
    {
        life = clamp ? std::min(hp, cap) : hp;
        return life > cap;
    }
    unit::sight_t sight() const override { return {}; }
    const data::passive_table_t& passive_sources() const override { return own; }
    const data::condition_table_t& conditions() const override { return table; }
    data::condition_table_t& conditions_for_change() override { return table; }
    log_t& get_logic_log() const override { return *log; }
    unit::basic_attack_t basic_attack() const override { return attack; }
    bool is_in_pinch() const override { return pinch; }

    data::level_state_t levels;
    double life = 20;
    bool pinch = false;
    unit::basic_attack_t attack{.key = {.id = shape::front}};
    data::passive_table_t own;
    data::condition_table_t table;
    std::shared_ptr<log_t> log = std::make_shared<log_t>();

private:
    void store_logic(binary_writer_t& /*writer*/) const override {}
};

using test_unit_ptr = std::shared_ptr<test_unit_t>;

/// A battle with small tables of its own, on a floor drawn in text: `#` rock, `.` corridor, `x`
/// a corridor that cannot be walked, and digits rooms.
class LogicTest : public ::testing::Test {
protected:
    LogicTest();
    ~LogicTest() override;

    void draw_floor(std::initializer_list<std::string_view> picture);

    /// Entered in the battle's unit map.
    test_unit_ptr enter(std::int32_t row, horizontal_t position,
                        std::uint32_t flags = unit_flag::enemy,
                        stratum::dir_t dir = stratum::dir::south);

    /// Entered in the battle and in the line of companions.
    valet_ptr add_companion(horizontal_t position);

    /// Gives `unit` a passive of its own.
    const info::passiveinf_t& give(test_unit_t& unit, info::passiveinf_t row);

    /// Makes a blow at the cell ahead the one skill of the slime that joins as a companion. Add
    /// other tables after this, then reset them, before making the units.
    void teach_companions_a_blow();

    support::small_world_t world;
    std::shared_ptr<system_t> system;
    std::deque<info::passiveinf_t> passive_rows;
};

} // namespace pellmar::battle::logic::testing
