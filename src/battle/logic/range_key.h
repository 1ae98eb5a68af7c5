#pragma once

#include "data/passive/passive_table.h"

namespace pellmar::battle::logic {

/// Values of a skill's range and area ids that the rules know; all others name shapes.
namespace range_id {
enum : std::int32_t {
    adjacent = 0x22000001,      ///< The shape of a plain attack.
    whole = 0x220000F0,         ///< A range of all the floor; an area of all the range.
    self = 0x220000F1,          ///< The shape of one cell; as an area, each unit by itself.
    aimed = 0x220000F2,         ///< The units on the chosen aim.
    all_but_user = 0x220000F5,  ///< All the floor except what the user covers.
    random_cell = 0x220000F6,   ///< One cell of the range.
    random_unit = 0x220000F7,   ///< One cell of the range that has a unit.
    companions = 0x220000F8,    ///< Where the companions stand.
    around_units = 0x220000F9,  ///< The blocks around the companions in range.
    party = 0x220000FA,         ///< Where the player and the companions stand.
    former_stands = 0x220000FB, ///< Where the companions stood before they were rearranged.
    free_companions = 0x220000FC,
    floor_objects = 0x220000FD,
    basic_attack = 0x22FFFFFF, ///< Whatever the user's basic attack has.
};
}

/// What a range shape is looked up by.
struct range_key_t {
    std::int32_t id = 0;
    data::passive_counts_t growth; ///< The user's `range_growth` rows.
    bool full_shape = false;       ///< Never cut down to its straight lines.
};

} // namespace pellmar::battle::logic
