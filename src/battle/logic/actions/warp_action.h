#pragma once

#include "battle/logic/action.h"
#include "data/horizontal.h"

// The warp of a skill row: to the floor's exit, onto a trap, or to a free spot nearby. The party
// goes together.

namespace pellmar::battle::logic {

class warp_t : public action_t, public has_global_before_compute_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    /// Takes the whole party along when a member of it is warped.
    bool before_compute(target_states_t& targets) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

private:
    bool follow_party(act::subject_t& subject, act::actor_state_t& target);
    std::vector<horizontal_t> candidates(const act::actor_state_t& target) const;
    horizontal_t destination(act::actor_state_t& target, std::vector<horizontal_t> candidates);
    void log_warp(const act::actor_state_t& target);

    bool gathered_ = false;
};

/// Moves the target there, ends the holds round it, and tells the presentation.
void warp_move(action_t& action, act::subject_t& subject, act::actor_state_t& target,
               horizontal_t destination);

worth warp_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
