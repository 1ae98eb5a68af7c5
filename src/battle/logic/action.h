#pragma once

#include "battle/fwd.h"

#include <map>
#include <set>

namespace pellmar::battle::logic {

/// What the actions know of each target of a use, in the order in which they are dealt with.
using target_states_t = std::vector<std::unique_ptr<act::actor_state_t>>;

/// What every action is made from. All of it outlasts the action.
struct action_args_t {
    system_t& system;
    act::action_t& presentation; ///< Collects all that is to be shown of the use.
    act::actor_state_t& user;
    std::set<std::int32_t>& affected_item_ids; ///< The kinds of item that the use has changed.
    use_context_t& context;
    const info::skillinf_t& row;      ///< The effect row that the action carries out.
    const info::skillinf_t* head_row; ///< The first row of an item's use; else null.
};

/// One effect row of a skill at work, for one use. The use calls on its actions, each time in the
/// order of their rows:
///
/// - `before_compute`, once;
/// - for each target `is_hit`, and then `apply_all`;
/// - `after_compute`, once.
///
/// An action takes part in the first, the hit test and the last by deriving from their mixins too.
class action_t {
public:
    explicit action_t(const action_args_t& args);
    action_t(const action_t&) = delete;
    action_t& operator=(const action_t&) = delete;
    virtual ~action_t() = default;

    /// Acts on one target; most actions do so only when the subject was hit. True when it had an
    /// effect.
    virtual bool apply(act::subject_t& subject, act::actor_state_t& target);
    /// For an action that needs all the targets in view.
    virtual bool apply_all(act::subject_t& subject, act::actor_state_t& target,
                           target_states_t& targets);

    system_t& system;
    act::action_t& presentation;
    act::actor_state_t& user;
    std::set<std::int32_t>& affected_item_ids;
    use_context_t& context;
    const info::skillinf_t& row;
    const info::skillinf_t* const head_row;

    const std::int32_t serial;
    std::map<serial_t, std::int32_t> memo; ///< By target: whether it reflects this action.
};

/// For an action that can miss.
class has_is_hit_t {
public:
    virtual ~has_is_hit_t() = default;

    virtual bool is_hit(act::actor_state_t& target) = 0;

protected:
    /// What `roll` answers; it is asked once for each unit.
    template <class Roll>
    bool roll_hit_once(serial_t unit, Roll&& roll)
    {
        if (const auto known = missed.find(unit); known != missed.end())
            return !known->second;
        const bool hit = roll();
        missed[unit] = !hit;
        return hit;
    }

    std::map<serial_t, bool> missed;
};

/// For an action that does something before any target is dealt with.
class has_global_before_compute_t {
public:
    virtual ~has_global_before_compute_t() = default;

    /// May add to the targets and reorder them. True when it had an effect.
    virtual bool before_compute(target_states_t& targets) = 0;
    /// False when it only prepares, and so does not count for the outcome of the use.
    virtual bool is_global() const { return true; }
};

/// How far a use has come.
enum class use_progress : int { built = 1, target_reached = 2 };

/// For an action that does something after all the targets have been dealt with.
class has_global_after_compute_t {
public:
    virtual ~has_global_after_compute_t() = default;

    virtual void after_compute(target_states_t& targets, use_progress progress) = 0;
};

/// What the AI makes of using an effect row on a target.
enum class worth : int { useful = 0, vetoed = 1, useless = 2 };

} // namespace pellmar::battle::logic
