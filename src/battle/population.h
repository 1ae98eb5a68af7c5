#pragma once

#include "battle/fwd.h"
#include "battle/placement_chooser.h"
#include "data/info/row_parts.h"

#include <optional>

struct lua_State;

// Filling a floor after it has been loaded: the enemies and floor objects that its tables call
// for, those that a script asks for, and the encounter table that reinforcements share.

namespace pellmar::battle {

class race_distributer_t;

/// An enemy's id once its colour variant is settled, with its row; the row is null without one.
struct picked_enemy_t {
    std::int32_t id = 0;
    const info::unitinf_t* row = nullptr;
};

/// The races of the floor by weight, filled from the floor's row when it is empty.
race_distributer_t& encounter_table(system_t& system);
/// One race by weight; 0 past the end of the table.
std::int32_t pick_race(race_distributer_t& table);
/// A race from the encounter table, in its colour variant.
picked_enemy_t pick_encounter(system_t& system);
/// A unit with colour variants comes as the one ending in 0 or in 3, by a coin that never shows
/// the same side more than three times running.
picked_enemy_t resolve_enemy_variant(std::int32_t id);

/// The rows that the population takes its lists from: the stop and trap reference floor's.
std::int32_t population_level(const system_t& system, const info::floorinf_t& reference);

/// The floor objects and enemies of the floor's tables: a pass over the rooms, then one over the
/// corridors with the fixed ones. True when anything was made.
bool btl_add_initial_stops(system_t& system);
bool btl_add_initial_stop(system_t& system, info::count_range_t range, bool corridors, bool rooms,
                          bool fixed_list);

/// The entries of a script's special population, as `btl_add_initial_stop_sp` reads them.
struct stop_sp_entry_t {
    std::int32_t id = 0;
    double weight = 1.0;
};
/// `percent` of the free room cells filled with the entries, taken in turn; each id goes into
/// the bag as many whole times as its weights add up to.
std::int32_t add_initial_stop_sp(system_t& system, double percent,
                                 const std::vector<stop_sp_entry_t>& entries);
/// The script function: one table, whose first element is the percentage.
void btl_add_initial_stop_sp(system_t& system, lua_State* state, int index);

/// Whether enemies carry a rescue: the first `forced` ones do, and then perhaps one more.
struct rescue_state_t {
    std::int32_t forced = 0;
    bool optional = false;
};
bool rescue_gate(system_t& system, rescue_state_t& state, const info::unitinf_t& row);
/// Open with chance `probability`, drawn on the dungeon's rescue stream.
bool chance_gate(float probability);

/// The floor's first enemies: `count` of them, or the floor's own number when not given. Kind
/// 1 makes the first a rescue enemy, kind 2 perhaps every one.
bool add_initial_enemy(system_t& system, std::int32_t kind, std::optional<std::int32_t> count);

/// One unit of `id` where a script says, in script coordinates; the serial, or 0 when nothing
/// was made.
serial_t btl_add_any_unit(system_t& system, std::int32_t id, std::int32_t x, std::int32_t z,
                          std::int32_t dir, std::int32_t level, std::int32_t flags);

} // namespace pellmar::battle
