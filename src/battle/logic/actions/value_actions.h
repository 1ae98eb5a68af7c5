#pragma once

#include "battle/logic/action.h"

// The actions that change a figure of a unit or of the party without an attack.

namespace pellmar::battle::logic {

/// Heals or restores hit points, MP, hunger or the gauge by a formula.
class repair_t : public action_t {
public:
    explicit repair_t(const action_args_t& args);

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

private:
    const std::int32_t* params;
};

/// Feeds the party after a use that did damage.
class add_tp_t : public action_t, public has_global_after_compute_t {
public:
    using action_t::action_t;

    void after_compute(target_states_t& targets, use_progress progress) override;
};

/// Makes the party hungrier.
class down_mtg_t : public action_t {
public:
    explicit down_mtg_t(const action_args_t& args);

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

private:
    const std::int32_t* params;
};

/// Whether the receiver's `repair_factor` passives bar the healer's row.
bool heal_blocked(const info::skillinf_t& row, const unit_t& healer, const unit_t& receiver);

worth repair_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
