#pragma once

#include "battle/interface/command/command.h"
#include "battle/interface/motion/arc.h"
#include "battle/interface/motion/warp.h"

#include <memory>
#include <optional>

// Hops out and back, and hops backwards. Both take the actor's place when they first run.

namespace pellmar::Interface {

/// Hops out to a point and, once the plan's return time is over, on to where it began or to the
/// plan's placement. A follower whose way back ends on its leader comes back to its place beside
/// it instead. A warp in the plan is performed at the first step and lasts to the landing.
class step_t final : public sustained_actor_command_t {
public:
    /// From a grid point, heading `angle` for `plan.distance` cells.
    step_t(implement_t& owner, UNIT_ID unit, grid_point_t from, float angle,
           const step_plan_t& plan);
    /// From a cell, in a direction; a diagonal step goes as far in both axes.
    step_t(implement_t& owner, UNIT_ID unit, horizontal_t from, dir_t direction,
           const step_plan_t& plan);

private:
    void step(actor_t& actor, double seconds) override;
    void begin(actor_t& actor);
    void land(actor_t& actor);

    std::optional<step_plan_t::placement_t> placement_;
    D3DXVECTOR3 origin_;
    D3DXVECTOR3 mid_;
    D3DXVECTOR3 final_;
    double elapsed_out_ = 0.0;
    double time_out_;
    double elapsed_back_ = 0.0;
    double time_back_;
    double return_time_;
    float_arc_t arc_out_;
    float_arc_t arc_back_;
    std::shared_ptr<warp_t> warp_;
    std::shared_ptr<warp_t::executor_t> warp_executor_;
    std::shared_ptr<int> move_notice_;
    std::shared_ptr<int> own_move_; ///< Holds a follower off its leader's side meanwhile.
    bool begun_ = false;
};

/// Hops backwards onto `destination`, facing where it came from, and turns to `facing` on landing.
class stepback_t final : public sustained_actor_command_t {
public:
    stepback_t(implement_t& owner, UNIT_ID unit, grid_point_t destination, float facing,
               float height, double duration);

private:
    void step(actor_t& actor, double seconds) override;

    D3DXVECTOR3 origin_;
    D3DXVECTOR3 destination_;
    float facing_;
    double duration_;
    double elapsed_ = 0.0;
    float_arc_t arc_;
    bool begun_ = false;
};

} // namespace pellmar::Interface
