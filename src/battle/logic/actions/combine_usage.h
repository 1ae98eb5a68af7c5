#pragma once

#include "battle/logic/action.h"

// Whether two monsters of a kind are ready to combine into a third: the AI's test of the
// combination skill.

namespace pellmar::battle::logic {

/// The partner that `target` would combine with.
struct combine_partners_t {
    bool found = false; ///< Exactly one partner is on the floor.
    std::vector<npc_ptr> partners;
};

combine_partners_t combine_partners(const unit_t& target, const info::skillinf_t& row);

/// `gate` is the AI's own answer, when it has one: 1 lets the use go ahead, any other non-zero
/// value holds it back. Without one the counter of the user's tries decides.
worth combine_usable(const unit_t& user, const unit_t& target, const info::skillinf_t& row,
                     std::int32_t gate);

worth combine_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

/// The chance that the row's two ranges give `x`; not clamped.
float scaled_chance(const info::skillinf_t& row, float x);

} // namespace pellmar::battle::logic
