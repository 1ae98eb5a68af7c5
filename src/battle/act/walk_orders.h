#pragma once

#include "battle/act/order.h"
#include "battle/act/suborder.h"
#include "battle/stratum/direction.h"
#include "battle/stratum/grid.h"

#include <cstdint>
#include <limits>

// Units that change cells: a step of a walk, a unit that runs on the spot while the others walk,
// a relocation without walking, and the user of a dash that lands where its motion ends.

namespace pellmar::battle::act {

/// One walking step of one unit. Steps of many units that walk together keep pace with the
/// leading one (see `last_lead_step`).
class move_t final : public busiable_t {
public:
    void enqueue(sequence_t& seq) override;

    /// Seconds per cell of distance for this step; updates `last_lead_step` when leading.
    double seconds_per_cell() const;

    serial_t unit = 0;
    horizontal_t dest{};
    stratum::dir_t dir = 0; ///< Odd directions are diagonal.
    /// Seconds per cell from the data; NaN for the usual pace.
    double step_time = std::numeric_limits<double>::quiet_NaN();
    bool lead = false;
    bool busy = false; ///< The frame core stays busy until the unit has arrived.
    std::int32_t speed = 0; ///< 0 normal, 1 faster, 2 fastest.
    serial_t follow = 0;    ///< Whom the camera follows meanwhile; 0 for none.
};

/// A unit that stays on its cell and runs on the spot, or only waits, while the others walk.
class still_t final : public busiable_t {
public:
    void enqueue(sequence_t& seq) override;

    serial_t unit = 0;
    stratum::dir_t dir = stratum::dir::none; ///< `none` keeps the facing.
    bool run = false;
};

/// Puts a unit's actor on a cell at once, on the ground.
class imm_move_t final : public toppable_t {
public:
    using toppable_t::toppable_t;

    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    serial_t unit = 0;
    horizontal_t cell{};
    stratum::dir_t dir = stratum::dir::none;
};

/// The user of a dash stands on its new cell when the action's voice moment comes.
class dash_actor_t final : public suborder_t {
public:
    void issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing) override;

    serial_t unit = 0;
    stratum::dir_t dir = stratum::dir::none;
    horizontal_t cell{};
    bool regard = false; ///< The camera looks at the new cell first.
};

} // namespace pellmar::battle::act
