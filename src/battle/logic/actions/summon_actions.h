#pragma once

#include "battle/logic/action.h"

// The skills that bring companions of the party onto the floor. Each works once for the whole use,
// before any target is dealt with, and makes the newcomers targets of the use.

namespace pellmar::battle::logic {

/// The companion chosen for the use comes; every companion on the floor goes back first.
class summon_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// One companion, given or drawn from the skill's deliverable list, takes the place of the one on
/// the floor. While a guest is on the floor, the guests are sent back instead.
class s_summon_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

private:
    std::int32_t draw_companion() const;
};

/// Several of the party's own companions that are not on the floor come, drawn at random.
class r_summon_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

private:
    std::vector<std::int32_t> draw_companions() const;
};

} // namespace pellmar::battle::logic
