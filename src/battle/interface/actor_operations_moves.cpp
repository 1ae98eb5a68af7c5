// The facade's movements of actors: each makes one command, which does its work once a driver
// reaches it.

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/command/waits.h"
#include "battle/interface/implement.h"
#include "battle/interface/interface.h"
#include "battle/interface/motion/afterimages.h"
#include "battle/interface/motion/facing.h"
#include "battle/interface/motion/horizontal_moves.h"
#include "battle/interface/motion/point_moves.h"
#include "battle/interface/motion/steps.h"
#include "battle/interface/motion/vertical_moves.h"
#include "battle/interface/motion/warp_executor.h"
#include "battle/stratum/grid.h"
#include "core/nodes/driver.h"
#include "puppet/puppet.h"

#include <cmath>

namespace pellmar::Interface {
namespace {

/// The facing of a direction as the step and warp commands take it; NaN for none.
float direction_facing(dir_t direction)
{
    if (!stratum::is_dir(direction))
        return NAN;
    const grid_point_t heading = stratum::dir_unit_vector(direction);
    return step_yaw(heading.x, heading.z);
}

/// Where a body is drawn, in cells.
grid_point_t drawn_cell(const actor_t& actor)
{
    return stratum::world_to_grid(actor.puppet->impl->position);
}

grid_point_t midpoint(grid_point_t a, grid_point_t b)
{
    return {(a.x + b.x) * 0.5f, (a.z + b.z) * 0.5f};
}

} // namespace

node_ptr interface_t::run(UNIT_ID unit, horizontal_t destination, double seconds_per_cell) const
{
    return std::make_shared<run_t>(*implement_, unit, destination, seconds_per_cell);
}

node_ptr interface_t::fly(UNIT_ID unit, horizontal_t destination, double time) const
{
    return make_fly(*implement_, unit, destination, time);
}

node_ptr interface_t::launch(UNIT_ID unit, double speed) const
{
    return std::make_shared<launch_t>(*implement_, unit, speed);
}

node_ptr interface_t::toss(UNIT_ID unit, float height, double duration, double span) const
{
    return std::make_shared<toss_t>(*implement_, unit, height, duration, span);
}

node_ptr interface_t::subside(UNIT_ID unit, double speed) const
{
    return std::make_shared<subside_t>(*implement_, unit, speed);
}

node_ptr interface_t::drop(UNIT_ID unit, double speed) const
{
    return std::make_shared<drop_t>(*implement_, unit, speed);
}

node_ptr interface_t::hiscale(UNIT_ID unit, watch_t watched, float height, float scale) const
{
    return std::make_shared<hiscale_t>(*implement_, unit, std::move(watched), height, scale);
}

node_ptr interface_t::step(UNIT_ID unit, grid_point_t from, float angle, step_plan_t plan) const
{
    return std::make_shared<step_t>(*implement_, unit, from, angle, plan);
}

node_ptr interface_t::step(UNIT_ID unit, horizontal_t from, dir_t direction, step_plan_t plan) const
{
    return std::make_shared<step_t>(*implement_, unit, from, direction, plan);
}

node_ptr interface_t::stepback(UNIT_ID unit, grid_point_t destination, dir_t direction,
                               float height, double duration) const
{
    return std::make_shared<stepback_t>(*implement_, unit, destination, direction_facing(direction),
                                        height, duration);
}

node_ptr interface_t::move2(UNIT_ID unit, horizontal_t destination, dir_t direction,
                            double duration, bool puffs, float height) const
{
    return std::make_shared<move2_t>(*implement_, unit, destination, direction, duration, puffs,
                                     height);
}

node_ptr interface_t::recipro(UNIT_ID unit, horizontal_t back, grid_point_t out, double time_out,
                              double time_stay, double time_back) const
{
    return std::make_shared<recipro_t>(*implement_, unit, back, out, time_out, time_stay,
                                       time_back);
}

node_ptr interface_t::dynamic(UNIT_ID unit, UNIT_ID target, std::int32_t anchor, double duration,
                              float height) const
{
    return std::make_shared<dynamic_t>(*implement_, unit, target, anchor, height, duration);
}

node_ptr interface_t::blur(UNIT_ID unit, watch_t watched) const
{
    return std::make_shared<blur_t>(*implement_, unit, std::move(watched));
}

node_ptr interface_t::unit_wait(UNIT_ID unit, watch_t watched) const
{
    return std::make_shared<unit_wait_t>(*implement_, unit, std::move(watched));
}

node_ptr interface_t::swap(UNIT_ID unit, bool inward, grid_point_t point, watch_t watched,
                           double duration) const
{
    implement_t& owner = *implement_;
    return std::make_shared<actor_callback_t>(
        owner, unit, [&owner, unit, inward, point, watched, duration](actor_t&) {
            const grid_point_t centre{point.x, point.z - 0.2f};
            owner.driver_a()->push(std::make_shared<swap_t>(owner, nullptr, unit, inward, centre,
                                                            point, watched, duration));
        });
}

node_ptr interface_t::swap_pair(UNIT_ID first, UNIT_ID second, grid_point_t point, watch_t watched,
                                double duration) const
{
    implement_t& owner = *implement_;
    return std::make_shared<actor_block_callback_t>(
        owner, std::vector<UNIT_ID>{first, second},
        [&owner, point, watched, duration](const actor_block_callback_t::actors_t& actors) {
            if (actors.size() != 2 || !actors[0] || !actors[1] || !actors[0]->puppet ||
                !actors[1]->puppet)
                return;
            const grid_point_t there = drawn_cell(*actors[0]);
            const grid_point_t other = drawn_cell(*actors[1]);
            const auto swing = [&](const std::shared_ptr<actor_t>& actor, grid_point_t centre,
                                   grid_point_t destination) {
                owner.driver_a()->push(std::make_shared<swap_t>(
                    owner, actor, actor->unit, true, centre, destination, watched, duration));
            };
            swing(actors[0], midpoint(point, there), point);
            swing(actors[1], midpoint(there, other), there);
        });
}

node_ptr interface_t::warp(UNIT_ID unit, std::shared_ptr<warp_t> warp, token_t watched) const
{
    if (!warp)
        return std::make_shared<driver::dummy_t>();
    implement_t& owner = *implement_;
    // The watched node is shared until the body runs, so that it cannot lapse before.
    return std::make_shared<actor_callback_t>(
        owner, unit, [&owner, warp, watched](actor_t& actor) mutable {
            const watch_t until = watched;
            watched.reset();
            std::shared_ptr<warp_t::executor_t> executor = warp->executor(actor);
            if (!executor)
                return;
            owner.driver_b()
                ->push(std::make_shared<wait_watch_t>(owner, until))
                ->push(std::make_shared<callback_t>(owner, [executor = std::move(executor)] {}));
        });
}

} // namespace pellmar::Interface
