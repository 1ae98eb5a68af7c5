#pragma once

#include "battle/fwd.h"

namespace pellmar::battle::unit {

/// What a turn has done to a unit's conditions. The player's is the one step that comes once in
/// each turn, so it runs down the floor's traps and timed markers too.
struct advance_conditions_result_t {
    bool changed = false;                 ///< A condition has ended.
    std::vector<std::int32_t> before_ids; ///< Ascending; empty when none has.

    // The player's alone:

    std::vector<std::int32_t> reported; ///< Those that ended, and end on the companions as well.
    bool markers_expired = false;
    std::uint32_t old_marker_mask = 0; ///< Of the timed markers, before any had expired.
    lower_list_t removed_traps;        ///< They have already left the floor.
    lower_list_t counted_traps;        ///< They have a turn less to last.
};

} // namespace pellmar::battle::unit
