#pragma once

#include "corex/bytes.h"
#include "data/item/item.h"
#include "data/passive/condition_table.h"
#include "data/state/level_state.h"

#include <deque>
#include <limits>
#include <optional>

namespace pellmar::battle::unit {

/// What an enemy keeps of its own.
struct enemy_params_t {
    data::level_state_t level;
    std::int32_t base_level = 1; ///< What it was made with, and moved with its level since.
    double hp = std::numeric_limits<double>::max();
    data::condition_table_t conditions;
    std::deque<data::item_t> carried;  ///< What it has taken last is in front.
    std::optional<std::int32_t> money; ///< None until any has been taken or given.
    std::int32_t mutant_row = 0;       ///< The row that it has been transformed into.

    /// As a document of its own.
    bytes_t encode() const;
    /// Whatever is missing or unreadable has its default.
    static enemy_params_t decode(byte_view_t bytes);
};

/// One piece of the kind that a row describes, as an enemy carries it.
data::item_t make_carried_item(const info::unitinf_t& row);

} // namespace pellmar::battle::unit
