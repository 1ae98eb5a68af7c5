#pragma once

#include "battle/logic/action.h"
#include "corex/random.h"

#include <map>

// The actions that take things out of the game: burning items, and clearing the floor's objects.

namespace pellmar::battle::logic {

/// Burns a few of the party's fuel items, or what monsters carry.
class cremation_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;

    /// How many items each owner loses: 0 to 3.
    std::int32_t burn_count();
    /// By item id: how many were burnt.
    using burn_record_t = std::map<std::int32_t, std::int32_t>;
    void present_burnt(const unit_t& owner, const burn_record_t& burnt);

private:
    void burn_party_items(const unit_t& owner);
    void burn_carried_items(enemy_unit_t& owner);

    xorshift32_t engine; ///< A copy of the stream, taken as the use begins.
};

/// Clears the floor of objects of chosen kinds, and can hide the targets from view.
class remove_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
};

/// The category of the items that burn.
inline constexpr std::int32_t fuel_category = 0x21000062;

/// Has the actors of the units go at the use's moment.
void push_erase_actors(act::action_t& order, std::vector<serial_t> ids);

} // namespace pellmar::battle::logic
