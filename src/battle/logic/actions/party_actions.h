#pragma once

#include "battle/logic/action.h"

// The actions that change what the party has for the rest of the expedition, and those that line
// up a skill to follow the use.

namespace pellmar::battle::logic {

/// Adds to the player's bonus of maximum HP and to the bonus of the hunger limit.
class append_vital_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// The party's hunger starts a full interval over.
class reset_hunger_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Lines up a skill for the player to use next.
class ensuite_t : public action_t, public has_global_after_compute_t {
public:
    using action_t::action_t;

    void after_compute(target_states_t& targets, use_progress progress) override;
};

/// Hands a skill over to the driver, by priority.
class handover_t : public action_t, public has_global_after_compute_t {
public:
    using action_t::action_t;

    void after_compute(target_states_t& targets, use_progress progress) override;
};

/// Both bonuses stay within this either way.
inline constexpr double vital_bonus_limit = 99999.0;

} // namespace pellmar::battle::logic
