#pragma once

#include "battle/act/order.h"
#include "battle/act/suborder.h"
#include "battle/stratum/grid.h"

#include <cstdint>
#include <memory>

// The death presentation that the defeat orders and the act builder share, and the orders that
// take a unit's actor away or bring one in.

namespace pellmar::battle::act {

/// How a unit left the fight: 0 or less killed, above 0 a kind of seizure.
using dead_reason = std::int32_t;

/// Queues what a unit's defeat, or its leaving the floor, shows after `after`, and returns its
/// last node. The unit's actor is handed `token`, and the caller's copy is let go at the end.
anchor_t present_change(Interface::interface_t& face, const anchor_t& after, serial_t unit,
                        std::int32_t data_id, const stratum::grid_rect_t& area, bool party,
                        bool result_flag, bool no_change, std::shared_ptr<int> token,
                        std::int32_t reason, bool waits_dead, bool quick_dead);

/// The same without the dying motion, the script's event and the flash.
anchor_t present_dead(Interface::interface_t& face, const anchor_t& after, serial_t unit,
                      bool no_change, std::shared_ptr<int> token, bool waits_dead,
                      bool quick_dead);

/// The unit takes its dying pose and keeps it while its actor lasts.
class dead_anime_t : public toppable_t, public has_target_t {
public:
    dead_anime_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    double delay = 0.0;
};

/// A unit is defeated: the whole death presentation.
class dead_to_hide_t : public toppable_t, public has_target_t {
public:
    dead_to_hide_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t data_id = 0;
    stratum::grid_rect_t area{};
    bool party = false;
    bool result_flag = false; ///< The script's result of a kill.
    bool no_change = false;   ///< No dying motion, no event, no pause.
    dead_reason reason = 0;
};

/// A unit leaves the way a defeated one does, without the event.
class dead_to_hide_like_t : public toppable_t, public has_target_t {
public:
    dead_to_hide_like_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t data_id = 0;
    bool no_change = false;
    double delay = 0.0;
};

/// The same at the end of an action's hits.
class dead_to_hide_like_so : public suborder_t {
public:
    dead_to_hide_like_so() = default;

    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    std::int32_t data_id = 0;
    bool with_motion = false;
    bool no_change = false;
};

/// Takes a unit's actor away, fading it out first when `fade` is above 0.
class del_unit_actor_t : public toppable_t, public has_target_t {
public:
    del_unit_actor_t() = default;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    double fade = 0.0;
};

/// Brings a unit's actor in where the unit stood when the order was made.
class add_unit_actor_t : public toppable_t, public base_add_unit_actor_t {
public:
    explicit add_unit_actor_t(const unit_ptr& unit, std::int32_t appearance = 0)
        : base_add_unit_actor_t(unit), appearance(appearance)
    {
    }

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    /// 1: the actor drops in from above; else it shows at once.
    std::int32_t appearance = 0;
};

} // namespace pellmar::battle::act
