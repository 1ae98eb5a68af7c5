#pragma once

#include "battle/logic/action.h"

// The actions that change what the party's items are: appraising them, turning the used item into
// a sweet, refining worn equipment and giving it appends.

namespace pellmar::battle::logic {

/// Identifies the bag's unknown items: all of them, or with a chance one drawn at random.
class appraise_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    /// True for a miss; decided once for each unit.
    bool appraise_roll(const act::actor_state_t& target);

private:
    bool appraise_all(act::subject_t& subject, act::actor_state_t& target);
    bool appraise_one(act::subject_t& subject, act::actor_state_t& target);
};

/// The item that the skill was used with becomes a sweet of a kind drawn at random.
class sweets_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Refines the first piece of a kind that the user wears.
class refine_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Gives an append to every weapon that the user wears.
class append_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

} // namespace pellmar::battle::logic
