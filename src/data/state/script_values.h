#pragma once

#include "corex/basic_string.h"

#include <cstdint>
#include <vector>

namespace pellmar::data {

/// The keys of the script integers that the game itself uses.
namespace ivalue {
enum : std::uint32_t {
    active_player = 0,
    money = 3,
    youkon = 4,
    radar_mode = 5,
    floor_descriptor = 6, ///< An `info::floor_descriptor_t`.
    floor_id = 7,
    seed_0 = 8,
    seed_1 = 9,
    seed_2 = 10,
    seed_3 = 11,
    dungeon_id = 12,
    party_size = 13,
    mp_max = 14,
    first_panel_extra = 15, ///< With both of these set the status panel grows.
    second_panel_extra = 16,
    unlocks = 17, ///< Bits set by shop goods; bits 12 to 30 are storage expansions.
    floor_level = 18,
    boss_x = 19,
    boss_z = 20,
    boss_direction = 21,
    special_floor = 22,
    append_seed = 23,
    sacrifice = 25,
    player_turns = 32,
    next_floor = 33,
    seen_special_contents = 36,
    variant_seed = 37,
    skip_stop_record = 40,
};
}

// Three lists of values by key. A key beyond a list reads as empty (0, or no text), and no list
// ends in an empty value. Keys of 0x80000000 and more cannot be written.

const std::vector<std::int32_t>& ivalue_list();
std::int32_t get_ivalue(std::uint32_t key);
void set_ivalue(std::uint32_t key, std::int32_t value);

const std::vector<double>& fvalue_list();
double get_fvalue(std::uint32_t key);
void set_fvalue(std::uint32_t key, double value);

/// Texts are in the ANSI code page.
const std::vector<string_t>& svalue_list();
string_t find_svalue(std::uint32_t key);
void set_svalue(std::uint32_t key, const string_t& value);

inline std::int32_t active_player_id()
{
    return get_ivalue(ivalue::active_player);
}
inline std::int32_t party_money()
{
    return get_ivalue(ivalue::money);
}

} // namespace pellmar::data
