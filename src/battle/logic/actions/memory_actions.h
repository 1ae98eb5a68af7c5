#pragma once

#include "battle/logic/action.h"

namespace pellmar::data {
class item_list_t;
}

// Skills that make someone forget: the party the floor, the player its appraisals, an enemy the
// ground it has covered.

namespace pellmar::battle::logic {

/// The party forgets the floor: its markers, the explored map, the sight, the traps it found.
class forget_map_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

private:
    /// Whether `trap` is the one whose use this is.
    bool fired_this_use(const ltrap_t& trap) const;
};

/// The player forgets the appraisal of some of the party's items.
class forget_item_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// An enemy remembers the cells and doors it has not been to, and forgets those it has.
class rev_log_t : public action_t {
public:
    using action_t::action_t;

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// Appraised items of kinds that need appraisal, and are not worn.
std::int32_t count_forgettable_items(const data::item_list_t& items);

worth forget_item_usage_test(const unit_t& user, const unit_t& target,
                             const info::skillinf_t& row);

} // namespace pellmar::battle::logic
