#pragma once

#include "battle/logic/action.h"
#include "battle/stratum/direction.h"
#include "data/horizontal.h"

#include <map>

namespace pellmar::battle::act {
struct pre_unit_t;
}

namespace pellmar::battle::logic {

/// Units by serial, so that nothing depends on where they lie in memory.
using unit_set_t = std::map<serial_t, unit_ptr>;

/// What one throw moved: who took part, where each began, and what stopped each.
struct slide_t {
    unit_set_t involved;
    std::map<serial_t, std::pair<unit_ptr, horizontal_t>> start; ///< The first cell of each.
    /// What stopped a unit's slide; null for a wall. Gone once the unit moves again.
    std::map<serial_t, unit_ptr> collided;
};

/// Throws every target that was hit away from the user, `distance` cells. Whoever is in the way is
/// pushed along and takes over the rest of the slide; a slide that ends against a wall or an
/// immovable unit hurts.
class knockback_t : public action_t, public has_global_after_compute_t {
public:
    using action_t::action_t;

    void after_compute(target_states_t& targets, use_progress progress) override;

    bool knock_target(act::subject_t& subject, act::actor_state_t& target, unit_set_t& dead);
    /// Slides `unit` and whoever it pushes; the direction of the throw, or none. `moved` is set
    /// when anybody moved.
    static stratum::dir_t knock(const unit_t& thrower, unit_t& unit, const info::skillinf_t& row,
                                slide_t& slide, unit_set_t& dead, bool* moved);
    /// The hurt of a crash: a share of the unit's maximum HP.
    void collision_damage(act::pre_unit_t& record, unit_t& unit, unit_set_t& dead);

    /// The AI's test: a companion does not throw anybody out of the player's reach when that
    /// matters. The units are moved for the test and put back.
    static worth usable(unit_t& user, unit_t& target, const info::skillinf_t& row);

    /// Fallen units stand for the length of a slide, so that they block and can be pushed.
    class revive_guard_t {
    public:
        revive_guard_t(system_t& system, const unit_set_t& dead);
        revive_guard_t(const revive_guard_t&) = delete;
        revive_guard_t& operator=(const revive_guard_t&) = delete;
        ~revive_guard_t();

    private:
        system_t& system_;
        std::vector<std::pair<unit_ptr, double>> saved_;
        std::vector<serial_t> entered_; ///< Were no longer among the battle's units.
    };
};

worth knockback_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
