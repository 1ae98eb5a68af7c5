#pragma once

#include "battle/logic/action.h"
#include "battle/logic/execution_support.h"
#include "data/horizontal.h"

// Skills that move their user along the grid: a walk that trades places with whoever is in the
// way, a dash that rushes on until something stops it, and a swap with a neighbour.

namespace pellmar::battle::logic {

/// Walks the user up to `count` cells the way it faces. The walk itself is left to the caller:
/// this plans it, into the user's walk record.
class walk_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Rushes the user `count` cells forward (backward when negative), stopping short of the target
/// area and of whatever it cannot pass.
class dash_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

private:
    /// After the player's dash: whoever shares a cell is pushed back along the way it came.
    void resolve_crowding(horizontal_t step);
};

/// Where a swap puts its two units.
struct swap_cells_t {
    horizontal_t target;
    horizontal_t user;
    bool valid = false;
};

/// Changes places with an adjacent target.
class swap_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    static bool can_swap(const unit_t& user, const unit_t& target);
    static swap_cells_t swap_positions(unit_t& user, unit_t& target);
    /// The AI's test.
    static worth usable(unit_t& user, unit_t& target);
};

worth swap_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

/// The first unit of the battle that covers `cell`.
unit_ptr registered_unit_at(const system_t& system, horizontal_t cell);
/// The same among those with at least 1 HP.
unit_ptr find_living_unit_at(const system_t& system, horizontal_t cell);

} // namespace pellmar::battle::logic
