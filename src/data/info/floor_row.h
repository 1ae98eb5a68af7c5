#pragma once

#include "data/info/row_parts.h"

#include <string_view>

namespace pellmar::info {

enum class floor_kind : std::uint8_t {
    normal = 0,
    special = 1, ///< The side floor that a warp trap leads to.
    antechamber = 2,
    boss = 3,
    detour = 4,
    small_room = 5,
};

/// Which floor the party is on and how it is to be built. Scripts see it as one integer.
struct floor_descriptor_t {
    std::uint16_t number;
    floor_kind kind;
    std::uint8_t : 1;
    bool before_boss : 1; ///< An antechamber that stands in for a boss floor.
    bool no_antechamber : 1;
    std::uint8_t : 2;
    bool no_preload : 1; ///< The puppets of its enemies are not loaded ahead.
    std::uint8_t : 2;

    static floor_descriptor_t from_word(std::int32_t word);
    std::int32_t word() const;
};
static_assert(sizeof(floor_descriptor_t) == 4);

/// The id of the row whose `enemy_weights` hold the unit ids of the sixteen enemy columns.
inline constexpr std::int32_t floor_header_id = blank;

/// A row of "btFloor". Ids run stratum x 1000 + floor number.
struct floorinf_t {
    std::int32_t id;
    std::int32_t level;
    std::int32_t stage_id;
    floor_descriptor_t descriptor;

    std::uint8_t : 8;
    bool formatted_name : 1; ///< The floor's name takes the floor number.
    std::uint8_t : 4;
    bool fixed_size : 1;
    bool plain_name : 1;
    std::uint8_t : 1;

    union {
        std::int16_t rank;  ///< Of a generated floor.
        std::int16_t width; ///< Of a fixed floor.
    };
    std::int16_t depth; ///< Of a fixed floor; 0 when the floor is generated.
    char field_name[22];
    count_range_t items[13]; ///< The total, then one for each `item_category`.
    count_range_t traps;
    count_range_t stops[2];
    float drop_percents[2];     ///< Of youkon and youriki: the first and the second rate.
    std::int8_t drop_counts[2]; ///< From a common enemy, from a boss.
    count_range_t enemies;
    std::int16_t reinforcement_interval;
    count_range_t reinforcements;
    float enemy_weights[16];

    std::uint8_t : 2;
    bool no_special_content : 1;
    std::uint8_t : 5;
    std::uint8_t : 8;
    std::uint8_t : 8;
    std::uint8_t : 8;

    /// The name of its terrain in the field table.
    std::string_view field() const;
};
static_assert(sizeof(floorinf_t) == 160);

/// Where a stage finds its value in the four-column fields of `difficultyinf_t`: 0 for an
/// ordinary stage, 1 to 3 for the special ones.
std::size_t stage_column(std::int32_t stage_id);

/// Bits of a reveal mask: what is known of a floor without exploring it.
namespace reveal {
enum : std::uint8_t { map = 0x01, enemies = 0x02, traps = 0x04, items = 0x08 };
}

struct level_offset_t {
    std::int16_t up_to_level; ///< 0 ends the list.
    std::int16_t offset;
};

struct item_reference_t {
    std::int16_t up_to_floor; ///< 0 ends the list.
    std::int8_t offsets[4];
};

/// A row of "btDifficulty". Arrays of four are indexed by `stage_column`.
struct difficultyinf_t {
    std::int32_t id; ///< The value of the script variable "Difficulty".
    std::int32_t spare;
    float experience_rate;
    float damage_to_party;
    float damage_to_enemies;
    float dp_rate;
    std::uint8_t start_flags;
    std::uint8_t reveal_mask;
    std::int16_t spare_half;
    level_offset_t enemy_levels[6];
    level_offset_t boss_levels[6];
    item_reference_t item_references[6]; ///< How many floors away the item counts are taken.
    std::int8_t trap_references[4];
    std::int8_t reward_references[4];
    std::int8_t youriki_references[4];
    float reward_bonuses[4];
    float special_item_chances[4];
    float second_special_item_chances[4];
    float mutant_drop_chances[4];
    float item_quality; ///< Scales the refine values and appends of what is found.

    bool reveals_floor : 1; ///< Nothing is hidden, and the map cannot be forgotten.
    bool free_skills : 1;
    bool party_cannot_fall : 1;
    bool keeps_best_experience : 1;
    bool one_damage : 1; ///< The party takes at most 1 from a hit.
    bool free_hunger : 1;
    bool fixed_levels : 1; ///< No experience is given.
    std::uint8_t : 1;
    std::uint8_t : 8;
    std::uint8_t : 8;
    std::uint8_t : 8;

    /// What is added to the level of an enemy on a floor of `floor_level`.
    std::int32_t level_offset(std::int32_t floor_level, bool boss) const;
    /// How many floors away floor `number` takes its item counts.
    std::int32_t item_reference(std::int32_t number, std::int32_t stage_id) const;
};
static_assert(sizeof(difficultyinf_t) == 196);

} // namespace pellmar::info
