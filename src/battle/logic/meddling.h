#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <deque>

/// Concealed units take no part in the rules, except where a computation says that they do. It
/// holds a context for as long as that is so, and the newest context that is held governs.
namespace pellmar::battle::logic::IS_MEDDLING_UNIT {

enum class TREATMENT : int {
    never = 0,
    on_path = 1, ///< Those that cover a cell of the path count.
    all = 3,
};

struct context_t {
    TREATMENT treatment = TREATMENT::never;
    std::deque<stratum::grid_no> path;

    /// Whether a concealed unit that covers `area` counts.
    bool admits(const stratum::grid_rect_t& area) const;
};

using context_ptr = std::shared_ptr<const context_t>;

/// The reference lasts as long as the context is held.
const context_t& current();

[[nodiscard]] context_ptr meddle_all();
[[nodiscard]] context_ptr meddle_on_path(std::deque<stratum::grid_no> path);

} // namespace pellmar::battle::logic::IS_MEDDLING_UNIT

namespace pellmar::battle::logic {

/// The cells of the battle's units that are concealed, by serial and row by row; with
/// `include_all`, of every unit.
std::deque<stratum::grid_no> concealed_unit_cells(const system_t& system, bool include_all = false);

} // namespace pellmar::battle::logic
