#pragma once

#include "data/passive/condition_table.h"

#include <limits>
#include <map>

namespace pellmar::data {

/// Stored hit points that stand for "whatever the maximum is".
inline constexpr double full_hp = std::numeric_limits<double>::max();

/// What a companion takes from floor to floor.
struct companion_state_t {
    double hp = full_hp;
    condition_table_t conditions;
    std::int32_t summon_skill = 0;
    /// Cleared whenever the conditions are taken for writing, and when a floor that the
    /// companion did not come to takes them away. Not saved.
    std::int32_t refresh_word = 0;
};

/// The party's condition during an expedition. Readers clamp the gauges to their maxima.
struct status_t {
    double hp = full_hp;
    std::int32_t mp = 0;
    std::int32_t tp = 0; ///< The hunger gauge.
    float dp = 0;
    /// Cleared whenever the party is given MP back: at the start of a battle it arrives short at,
    /// and by a script's gift. Not saved.
    std::int32_t mp_gift_mark = 0;
    condition_table_t conditions;
    std::map<std::int32_t, companion_state_t> companions;

    /// What the battle has worked out from the party's passives. It is not saved, and
    /// `bump_revision` forgets it.
    struct derived_t {
        std::int32_t sight = 0;           ///< 0 when not known.
        std::int32_t detection_mask = -1; ///< -1 when not known.
        std::int32_t weapon_skill = 0;    ///< 0 when not known.
    };
    mutable derived_t derived;
};

/// Whether the record exists. Both accessors make it, with full gauges, when it does not.
bool has_status();
const status_t& status();
status_t& status_for_change();
void release_party_status();

std::int32_t party_mp_max();
/// The stored MP, clamped.
std::int32_t party_mp();
/// Adds to the clamped MP of an existing status; the sum may pass the maximum.
void add_party_mp(std::int32_t amount);

/// The limit without what was gained in the dungeon.
std::int32_t party_hunger_base_max();
std::int32_t party_hunger_max();
/// The stored TP, clamped.
std::int32_t party_hunger();
void set_party_hunger(std::int32_t value);

/// A companion's stored HP, which keeps it alive at 1 or more: 0 for id 0, and `full_hp` for a
/// companion without a record.
double valet_life_state(std::int32_t id);
void store_companion_hp(std::int32_t id, double hp);

} // namespace pellmar::data
