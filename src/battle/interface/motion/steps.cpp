#include "battle/interface/motion/steps.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/motion/facing.h"
#include "battle/interface/motion/followers.h"
#include "battle/stratum/grid.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pellmar::Interface {
namespace {

/// A phase of no time ends at its first step.
constexpr double shortest_phase = std::numeric_limits<double>::min();
constexpr double usual_time_back = 0.1;
constexpr float usual_height_back = 0.75f;

double phase_time(double time, double if_not_given)
{
    return std::isnan(time) ? if_not_given : std::max(time, shortest_phase);
}

float hop_height(float height, float if_not_given)
{
    return std::isnan(height) ? if_not_given : std::max(height, 0.0f);
}

D3DXVECTOR3 ground_point(grid_point_t point)
{
    D3DXVECTOR3 world = stratum::float_grid_to_world(point);
    world.y = 0.0f;
    return world;
}

grid_point_t heading_point(grid_point_t from, float angle, float distance)
{
    const float turned = angle - std::numbers::pi_v<float> / 2.0f;
    return {from.x + distance * std::cos(turned), from.z + distance * std::sin(turned)};
}

step_plan_t along_direction(step_plan_t plan, dir_t direction)
{
    if (stratum::is_diagonal(direction))
        plan.distance *= std::numbers::sqrt2_v<float>;
    return plan;
}

} // namespace

step_t::step_t(implement_t& owner, UNIT_ID unit, grid_point_t from, float angle,
               const step_plan_t& plan)
    : sustained_actor_command_t(owner, unit, true), placement_(plan.placement),
      origin_(NAN, NAN, NAN),
      mid_(ground_point(plan.point ? *plan.point : heading_point(from, angle, plan.distance))),
      final_(ground_point(from)), time_out_(phase_time(plan.time_out, shortest_phase)),
      time_back_(phase_time(plan.time_back, usual_time_back)),
      return_time_(phase_time(plan.return_time, shortest_phase)), warp_(plan.warp)
{
    const float height_out = hop_height(plan.height_out, 0.0f);
    const float height_back = hop_height(plan.height_back, usual_height_back * height_out);
    arc_out_ = float_arc_t::hop(height_out);
    arc_back_ = float_arc_t::hop(height_back);
}

step_t::step_t(implement_t& owner, UNIT_ID unit, horizontal_t from, dir_t direction,
               const step_plan_t& plan)
    : step_t(owner, unit, stratum::grid_to_float(from), direction_yaw(direction),
             along_direction(plan, direction))
{
}

void step_t::begin(actor_t& actor)
{
    begun_ = true;
    if (warp_)
        warp_executor_ = warp_->executor(actor);
    origin_ = actor.position();
    mid_.y = (origin_.y + final_.y) * 0.5f;
    if (placement_)
        final_ = ground_point(stratum::grid_to_float(placement_->cell));
    else
        // A follower shares its leader's cell: landing on the cell itself would put its body
        // inside the leader's until the following eased it out again.
        final_ = landing_beside_leader(actor, final_);
    move_notice_ = actor.pause_followers();
    // While it hops, a follower's own following would pull its body back beside the leader
    // every frame, against the hop.
    own_move_ = actor.leave_leader();
}

void step_t::step(actor_t& actor, double seconds)
{
    if (!begun_)
        begin(actor);
    return_time_ -= seconds;
    if (return_time_ > 0.0) {
        if (elapsed_out_ < time_out_) {
            elapsed_out_ += seconds;
            if (elapsed_out_ < time_out_) {
                const float share = static_cast<float>(std::sqrt(elapsed_out_ / time_out_));
                D3DXVECTOR3 at = vec3_lerp(origin_, mid_, share);
                at.y += arc_out_(share);
                actor.set_position(at);
            } else {
                actor.set_position(mid_);
            }
        }
        return;
    }
    elapsed_back_ += seconds;
    if (elapsed_back_ < time_back_) {
        const double u = elapsed_back_ / time_back_;
        const double eased = (1.0 - (1.0 - u) * (1.0 - u)) * u + u * u * (1.0 - u);
        D3DXVECTOR3 at = vec3_lerp(mid_, final_, eased);
        at.y += arc_back_(static_cast<float>(u));
        actor.set_position(at);
        return;
    }
    land(actor);
}

void step_t::land(actor_t& actor)
{
    actor.set_position(final_);
    // The last holder of the executor may warp the unit back here.
    warp_executor_.reset();
    if (placement_ && placement_->direction != stratum::dir::none)
        actor.set_yaw(direction_yaw(placement_->direction));
    move_notice_.reset();
    own_move_.reset();
    finish();
}

stepback_t::stepback_t(implement_t& owner, UNIT_ID unit, grid_point_t destination, float facing,
                       float height, double duration)
    : sustained_actor_command_t(owner, unit, true), origin_(NAN, NAN, NAN),
      destination_(ground_point(destination)), facing_(facing),
      duration_(std::max(duration, std::numeric_limits<double>::epsilon())),
      arc_(float_arc_t::hop(height, static_cast<float>(duration_)))
{
}

void stepback_t::step(actor_t& actor, double seconds)
{
    if (!begun_) {
        begun_ = true;
        origin_ = actor.position();
        // Faces from the destination back to the start. A step onto its own place has no such
        // facing and keeps the yaw, rather than storing one that is not a number, which those
        // that follow the actor would take up as a place that is not a number.
        actor.set_yaw(step_yaw(origin_.x - destination_.x, -(origin_.z - destination_.z)));
    }
    elapsed_ += seconds;
    if (elapsed_ < duration_) {
        D3DXVECTOR3 at = vec3_lerp(origin_, destination_, elapsed_ / duration_);
        at.y += arc_(static_cast<float>(elapsed_));
        actor.set_position(at);
        return;
    }
    actor.set_position(destination_);
    actor.set_yaw(facing_);
    finish();
}

} // namespace pellmar::Interface
