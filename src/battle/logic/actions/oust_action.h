#pragma once

#include "battle/logic/action.h"

namespace pellmar::battle::logic {

/// Takes the conditions that can pass from one unit to another off the target, onto the user.
class oust_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Whether the target has a condition that `user` could take over.
bool can_oust(const unit_t& user, const unit_t& target);

worth oust_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
