#pragma once

#include "battle/logic/action.h"

// The actions that take items away from the player: scattering what is carried, throwing off
// what is worn, and only taking it off.

namespace pellmar::battle::logic {

/// Throws some of the items that the player carries onto the cells around; some may break.
class drop_items_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Decides once for each target whether the effect on its equipment lands.
class drop_or_unequip_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    /// 1 when the target is spared, 0 when it is hit.
    int spared(const act::actor_state_t& target);
};

/// Strips the player's worn equipment and throws it onto the floor.
class drop_equip_t : public drop_or_unequip_t, public has_global_before_compute_t {
public:
    using drop_or_unequip_t::drop_or_unequip_t;

    bool before_compute(target_states_t& targets) override;
};

/// Takes the player's equipment off.
class unequip_t : public drop_or_unequip_t {
public:
    using drop_or_unequip_t::drop_or_unequip_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// The category of the items that break when they fall.
inline constexpr std::int32_t fragile_category = 0x21000061;

/// 0 when the target has something to drop, else 2.
std::int32_t drop_items_usage_test(const unit_t& user, const unit_t& target);
worth drop_items_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
