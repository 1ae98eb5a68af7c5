#include "battle/act/walk_orders.h"

#include "battle/act/condition_suborders.h"
#include "battle/act/flow_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/sequence.h"
#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pellmar::battle::act {

namespace {

/// Seconds per cell of a walking step at the usual pace.
constexpr double usual_step = 0.25;
/// The pace factors of the faster speeds.
constexpr double faster = 0.49;
constexpr double fastest = 0.3233333333333333;
/// A following step ends just before the leading one.
constexpr double follower_share = 0.9999;

/// How long a unit that stands still waits at least on its own chain: just under 0.275 s.
const double still_wait = std::nextafter(0.275, 0.0);
/// The least time that it runs on the spot, unless its run motion is shorter.
constexpr double still_least = 0.375;

/// Lands at once: the largest float as a fall rate.
constexpr double at_once = std::numeric_limits<float>::max();

std::shared_ptr<int> new_token()
{
    return std::make_shared<int>(0);
}

} // namespace

double move_t::seconds_per_cell() const
{
    const bool diagonal = (dir & 1) != 0;
    constexpr double r2 = std::numbers::sqrt2;
    double t = 0.0;
    if (!std::isnan(step_time)) {
        t = diagonal ? step_time / r2 : step_time;
    } else {
        if (!lead && last_lead_step != 0 && (last_lead_step > 0) != diagonal)
            t = diagonal ? usual_step / r2 : usual_step * r2;
        else
            t = usual_step;
        if (speed == 1)
            t *= faster;
        else if (speed == 2)
            t *= fastest;
    }
    if (lead)
        last_lead_step = diagonal ? 1 : -1;
    else
        t *= follower_share;
    return t;
}

void move_t::enqueue(sequence_t& seq)
{
    Interface::interface_t& face = *seq.face;
    anchor_t cursor = begin_walk(seq, unit);
    const double t = seconds_per_cell();
    std::shared_ptr<int> token;
    if (busy) {
        token = new_token();
        cursor = cursor->push(face.no_skip(token));
    }
    if (follow != 0)
        cursor = cursor->push(face.regard(follow));
    cursor = cursor->push(face.settle_actor(unit, dir, false, false));
    cursor = cursor->push(face.run(unit, dest, t));
    if (busy)
        cursor->push(face.release(std::move(token)));
}

void still_t::enqueue(sequence_t& seq)
{
    Interface::interface_t& face = *seq.face;
    auto running = new_token(); // A: the run on the spot lasts while it lives.
    auto reached = new_token(); // B: lives until the unit's chain reaches the settle.
    const double length = face.motion_length(unit, string_t("RUN2"));
    anchor_t anchor = begin_walk(seq, unit);
    if (dir != stratum::dir::none)
        anchor = anchor->push(face.settle_actor(unit, dir, false, false));
    anchor->push(face.release(reached));
    if (run)
        anchor->push(face.motion(unit, Interface::motion_no::run, running));
    else
        anchor->push(face.wait_watch(running));
    anchor->push(face.wait_time(still_wait));
    const double wait = std::min(length, std::max(0.5 * length, still_least));
    face.driver_b()
        ->push(face.wait_watch(reached))
        ->push(face.wait_time(wait))
        ->push(face.release(running));
}

anchor_t imm_move_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    after->push(face.settle_actor(unit, dir, false, false))
        ->push(face.locate(unit, cell))
        ->push(face.subside(unit, at_once));
    return after;
}

void dash_actor_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    anchor_t cursor = stage.side.at(timing.t3);
    if (regard) {
        cursor = cursor->push(face.reset_regard());
        cursor = cursor->push(face.look_at_cell(cell));
    }
    cursor->push(face.settle_actor(unit, dir, false, false))->push(face.locate(unit, cell));
}

void begin_hug_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    // The facade names the one that clings first, and what it clings to second.
    stage.side.at(std::max(timing.t1, 0.0))->push(face.begin_hug(partner, unit, flag));
}

void end_hug_so::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    stage.main.at(timing.t1)
        ->push(face.locate(unit, cell))
        ->push(face.settle_actor(unit, dir, false, false))
        ->push(face.end_hug(unit));
}

} // namespace pellmar::battle::act
