#pragma once

#include "data/info/row_parts.h"
#include "data/item/item.h"

#include <cstdint>
#include <vector>

namespace pellmar::camp {

/// The organize order of an item list, as seen by the active player `player` whose statistics
/// are `stats`: the player's equipment first, then the other members' by member, then what the
/// player could put on, then the rest by the table's sort order, kind, strength and count. It is
/// no strict weak order, so it goes only to `organize_items`.
struct item_order_less {
    std::int32_t player = 0;
    info::stats_t stats{};

    bool operator()(const data::item_t& a, const data::item_t& b) const;
};

/// Sorts `items` in place; equal items keep their order. Up to 32 items are sorted by insertion,
/// longer lists in runs of 32 that are then merged.
void organize_items(std::vector<data::item_t>& items, std::int32_t player,
                    const info::stats_t& stats);

} // namespace pellmar::camp
