#pragma once

#include "battle/stratum/grid.h"
#include "data/info/floor_row.h"
#include "data/state/dungeon.h"

#include <optional>
#include <string>

namespace pellmar::battle {

/// Which floor of which dungeon the battle is on.
struct floor_record_t {
    info::floor_descriptor_t descriptor{};
    std::int32_t id = 0;
    std::int32_t level = 0;
    data::dungeon_kind dungeon = data::dungeon_kind::ordinary;
    const info::floorinf_t* row = nullptr; ///< May be missing.
    std::int32_t plain_width = 0;          ///< The inner size of a floor that is one room.
    std::int32_t plain_depth = 0;

    info::floor_kind kind() const { return descriptor.kind; }
};

/// How the floor was loaded, so that a saved battle can load it again.
struct stratum_ref_t {
    enum class type_t : std::int32_t { none = 0, generated = 1, fixed = 2 };

    type_t type = type_t::none;
    std::int32_t version = 0;
    std::int32_t rank = 0; ///< Of a generated floor.
    std::int16_t x = 0;    ///< The inner size of a fixed one.
    std::int16_t z = 0;
    std::string name;
};

/// What is out of the ordinary on a floor. It is saved, and shown to scripts, as the one word.
struct special_content_t {
    static constexpr std::uint32_t kind_mask = 0x0FF;
    static constexpr std::uint32_t first_time = 0x100; ///< The party has never met this kind.
    static constexpr std::uint32_t aura = 0x200;       ///< Proximity auras are on everywhere.
    static constexpr std::uint32_t famine = 0x400;     ///< Hunger runs faster.

    std::uint32_t bits = 0;

    bool has(std::uint32_t mask) const { return (bits & mask) != 0; }
};

/// The rows that a floor takes its finds from, once they have been looked up.
struct reference_floors_t {
    std::optional<const info::floorinf_t*> item;
    std::optional<const info::floorinf_t*> trap;
    std::optional<const info::floorinf_t*> reward;
    std::optional<const info::floorinf_t*> youriki;
};

/// What is known about the floor in play, besides its tiles.
/// What a floor does to hunger and hit points in each turn.
struct floor_rules_t {
    std::int32_t min_hunger_step = 0;
    float hunger_multiplier = 0; ///< 0 for the usual pace.
    bool keeps_party_alive = false; ///< The turn's effects leave the party at 1 HP at least.
    bool caps_party_losses = false; ///< Each effect takes at most 1 HP from the party.
    bool no_hunger = false;
};

/// What falls from the sky of a floor.
enum class weather_t : std::uint8_t { clear = 0, rain = 1, snow = 2 };

struct floor_state_t : floor_record_t {
    std::optional<stratum_ref_t> reference; ///< None until a floor has been loaded.
    weather_t weather = weather_t::clear;
    floor_rules_t rules;
    special_content_t special;
    reference_floors_t references;
    std::int32_t stage_rank = 0; ///< 0 until the script has been asked.

    /// Where the player last met what lies underfoot; `no_grid` has that done again.
    stratum::grid_no settled_cell = stratum::no_grid;

    // Sorted, and built when they are asked for; reset one when what it lists has changed.
    mutable std::optional<std::vector<stratum::grid_no>> blocking_unit_cells;
    mutable std::optional<std::vector<stratum::grid_no>> marker_object_cells;
};

} // namespace pellmar::battle
