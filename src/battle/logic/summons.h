#pragma once

#include "battle/fwd.h"

/// Questions about the summoned and the companions as a whole.
namespace pellmar::battle::logic {

/// Whether it is a living guest or was summoned: such a companion stays only while there is DP.
bool is_dp_bound(const valet_unit_t& companion);

struct summon_query_t {
    bool exists = false;  ///< Some living unit is a guest companion or holds the summoned passive.
    bool matched = false; ///< And this very skill brought such a companion.
};
summon_query_t summon_query(const system_t& system, const info::skillinf_t& skill);

/// Whether any unit on the floor is fleeting.
bool summon_blocked(const system_t& system);

/// Whether a companion is a mutant or in a frenzy.
bool any_unit_with_conditions(const system_t& system);

} // namespace pellmar::battle::logic

namespace pellmar::data {
struct pending_guest_t;
}

namespace pellmar::battle::logic {

/// A guest companion takes the place of one that has fallen; null when none could come.
valet_ptr add_guest_valet(system_t& battle, order_list_t& orders,
                          const data::pending_guest_t& guest, const unit_ptr& reference);

} // namespace pellmar::battle::logic
