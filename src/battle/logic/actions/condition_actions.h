#pragma once

#include "battle/logic/actions/condition_giving.h"

#include <array>

// The actions whose work is conditions: giving them, curing them and showing them.

namespace pellmar::battle::logic {

/// Gives the condition of its row to the targets that it reaches.
class condition_t : public base_add_condition_t, public has_is_hit_t {
public:
    explicit condition_t(const action_args_t& args);

    roll condition_roll(act::actor_state_t& target, const info::conditioninf_t& row) override;
    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    /// Whether the condition lands on `target`, decided once for each unit.
    bool roll_on(act::actor_state_t& target, const info::conditioninf_t& row, bool forced);

private:
    bool give_conditions(act::unit_t& subject, act::actor_state_t& receiver,
                         const std::vector<const info::conditioninf_t*>& conditions,
                         act::subject_t* reflected_on, act::actor_state_t* reflector);
    void report_reflection(act::subject_t& subject, act::actor_state_t& target);

    const std::int32_t* params;
};

/// What the user's passives give to those that it hits, and to itself.
class inflict_t : public base_add_condition_t, public has_global_before_compute_t {
public:
    using base_add_condition_t::base_add_condition_t;

    roll condition_roll(act::actor_state_t& target, const info::conditioninf_t& row) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
    bool before_compute(target_states_t& targets) override;
    bool is_global() const override { return false; }

private:
    std::array<float, 3> rates_{}; ///< Of the passive at work, by class of target.
};

/// One of up to three conditions, drawn at random, for a target that is greedy.
class greed_t : public base_add_condition_t {
public:
    using base_add_condition_t::base_add_condition_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// What a unit answers the conditions that it was given with.
class bad_condition_t : public base_add_condition_t, public has_global_after_compute_t {
public:
    using base_add_condition_t::base_add_condition_t;

    void after_compute(target_states_t& targets, use_progress progress) override;
};

/// What a unit gains when it grabs another.
class hug_condition_t : public base_add_condition_t, public has_global_after_compute_t {
public:
    using base_add_condition_t::base_add_condition_t;

    void after_compute(target_states_t& targets, use_progress progress) override;
};

/// Shows the badges of its targets anew.
class balloon_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Passes the user's conditions on to its targets.
class copy_conditions_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Cures its targets, or everyone of one side or both.
class refresh_t : public action_t, public has_global_after_compute_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
    void after_compute(target_states_t& targets, use_progress progress) override;
};

/// Whether `refresh_t` with the row's cure would find anything on the unit.
bool has_curable_condition(const unit_t& unit, std::int32_t cure);

/// The AI's tests of the condition rows.
worth condition_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth refresh_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);
worth copy_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
