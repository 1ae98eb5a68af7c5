#pragma once

#include "battle/fwd.h"
#include "corex/basic_string.h"
#include "data/info/row_parts.h"

#include <memory>
#include <vector>

namespace pellmar::battle::act {

/// What the actions of one use know of a target: the unit, kept alive for the use, and what it
/// was like when the use began. The actions fill in the rest as they go.
struct actor_state_t {
    explicit actor_state_t(const unit_ptr& unit);
    actor_state_t(const actor_state_t&) = delete;
    actor_state_t& operator=(const actor_state_t&) = delete;

    /// Its hit points, no more than the maximum of when the use began; 0 once it has fallen.
    double clamped_hp() const;
    /// Stores hit points against that maximum, which is taken anew when they went beyond it.
    void set_hp(double value);
    bool is_down() const;

    unit_ptr unit;
    double max_hp = 0.0; ///< As captured.
    unit::unit_t* raw = nullptr;
    std::int32_t special = 0; ///< 1 for any unit of the hostile side.
    std::int32_t rank = 0;    ///< 2 a boss, 1 another of the hostile side, 0 the party.
    info::stats_t stats{};     ///< What its row and level give.
    info::stats_t effective{}; ///< With its passives of kind 1.
    info::stats_t further{};   ///< The player's second set; zero for everyone else.
    bool pinch = false;
    bool concealed = false;
};

} // namespace pellmar::battle::act
