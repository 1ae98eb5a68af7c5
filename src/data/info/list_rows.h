#pragma once

#include "data/info/row_parts.h"

namespace pellmar::info {

/// A row of "btShop". All the rows under one id make up a shop's stock.
struct shopinf_t {
    std::int32_t id;
    std::int32_t goods[4]; ///< 0 in an empty slot.
};
static_assert(sizeof(shopinf_t) == 20);

/// A row of "btExchange", laid out as a shop's.
struct exchangeinf_t {
    std::int32_t id;
    std::int32_t goods[4];
};
static_assert(sizeof(exchangeinf_t) == 20);

/// A row of "btRaceNo": the number of a unit in one of the game's catalogues.
struct racenoinf_t {
    std::uint16_t kind;
    std::uint16_t sub;
    std::int32_t unit_id;
    std::int32_t race_number;
};
static_assert(sizeof(racenoinf_t) == 12);

/// The four lists that a drop table holds.
enum class drop_list : std::uint8_t { items, extras, traps, stoppers };

/// A weight that changes evenly over a run of floor levels. Weights are in hundredths.
struct level_band_t {
    std::uint8_t from_level;
    std::uint8_t to_level;
    std::int16_t from_weight;
    std::int16_t to_weight;
};

/// A row of a "droppedinf_..." table: something that is found on floors of certain levels.
struct droppedinf_t {
    std::int32_t id;
    level_band_t bands[4];
    drop_list list;

    bool always : 1;         ///< Placed once on every floor where it has a weight, not drawn.
    bool not_below_zero : 1; ///< Left out at a negative placement level.
    bool not_at_zero : 1;
    bool not_above_zero : 1;
    std::uint8_t : 4;

    bool in_dungeons : 1; ///< The dungeons in which a row of a difficulty's table counts.
    std::uint8_t : 3;
    bool in_first_maze : 1;
    bool in_second_maze : 1;
    std::uint8_t : 1;
    bool in_solitude : 1;

    std::uint8_t spare[5];

    /// From the first band that holds the level; 0 when none does.
    double weight_at(std::int32_t level) const;
};
static_assert(sizeof(droppedinf_t) == 36);

} // namespace pellmar::info
