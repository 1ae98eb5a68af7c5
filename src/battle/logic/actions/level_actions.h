#pragma once

#include "battle/logic/action.h"
#include "corex/basic_string.h"
#include "data/state/level_state.h"

// The actions that change a unit's level, or the curse on the party's equipment.

namespace pellmar::battle::logic {

/// Raises or lowers the level of a unit that is not the player.
class level_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Curses or uncurses what the party wears.
class curse_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    /// 1 when the target is spared, 0 when the curse reaches it; decided once for each unit.
    int curse_spared(const act::actor_state_t& target);

private:
    bool apply_to_all(act::subject_t& subject, act::actor_state_t& target);
    bool apply_to_one(act::subject_t& subject, act::actor_state_t& target);
};

/// Lifts the curse from what the user wears, once for the use.
class decurse_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

struct level_change_t {
    wstring_t line; ///< Empty when nothing changed.
    info::level_change kind = info::level_change::none;
    bool changed = false;
};
/// Moves a unit's level by `delta`, never below 1; the hit points gain what the maximum gains.
level_change_t change_level(unit_t& unit, std::int32_t delta);

worth curse_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
