#pragma once

#include "data/state/level_state.h"

#include <array>
#include <cstddef>
#include <set>

// Each saved record has a reading accessor and one "for change", which has the record encoded
// anew at the next save. References stay good until the game data is reset or loaded.

namespace pellmar::data {

/// The ids of the party's members.
const std::set<std::int32_t>& exist_map();
std::set<std::int32_t>& exist_map_for_change();

/// The member after (or before) the active one, going round; 0 when there is no other.
std::int32_t next_member_id();
std::int32_t previous_member_id();

/// The level that the members share.
const level_state_t& player_record();
level_state_t& player_record_for_change();

/// The kinds of unit that the party has defeated.
const std::set<std::int32_t>& defeated_kinds();
std::set<std::int32_t>& defeated_kinds_for_change();

/// A skill, or an item with its refine value, bound to a key.
struct shortcut_entry_t {
    std::uint32_t id = 0; ///< 0 in an empty slot.
    std::uint32_t extra = 0;

    bool operator==(const shortcut_entry_t&) const = default;
};

inline constexpr std::size_t shortcut_slots = 10;

/// The first member's slots, then the second's.
using shortcut_table_t = std::array<shortcut_entry_t, 2 * shortcut_slots>;
const shortcut_table_t& shortcut_table();
shortcut_table_t& shortcut_table_for_change();

/// Where the table keeps a member's slot.
std::size_t shortcut_index(std::int32_t member, std::size_t slot);

/// Binds a skill or item id to a slot of one member, or of both for member 0. False, with nothing
/// changed, for any other member, a slot out of range or a code that cannot be bound.
bool set_shortcut(std::int32_t member, std::int32_t slot, std::uint32_t code, std::int32_t extra);

/// How the last battle ended. Scripts may store numbers of their own.
enum class battle_result : std::int32_t { undecided = -1, escape = 1, out = 2, lose = 3, next = 4 };

struct latest_result_t {
    static constexpr std::uint32_t sacrifice_flag = 0x200;

    battle_result kind = battle_result::undecided;
    std::int32_t value = 0; ///< The exit's target, or who defeated the party.
    std::uint32_t flags = 0;
    bool boss_alive = false;

    bool is_decided() const { return kind != battle_result::undecided; }
    bool is_sacrifice() const { return (flags & sacrifice_flag) != 0; }
};
const latest_result_t& latest_result();
latest_result_t& latest_result_for_change();

/// Ends an expedition: notes the best experience, sends the guests away and restores the party.
/// A hard reset puts everyone at level 1, a soft one at the best they have reached.
void btl_reset_status(bool hard);

} // namespace pellmar::data
