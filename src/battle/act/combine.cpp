#include "battle/act/combine.h"

#include "battle/act/action.h"
#include "battle/act/timeline.h"
#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

#include <cfloat>

namespace pellmar::battle::act {

namespace {

constexpr std::int32_t combine_class = 5;
/// The turn toward the partner comes this long before the impact.
constexpr double turn_lead = 16.0 / 30.0;
/// A hit motion that is over at once, or never, is held this long instead.
constexpr double held_hit = 0.5;
constexpr double longest_hit = 10.0;

/// Plays the hit motion, and returns the token that holds it, if it had to be held.
token_t reel(Interface::interface_t& face, const anchor_t& at, serial_t unit)
{
    const double length = face.motion_length(unit, Interface::motion_no::damage);
    if (length <= DBL_EPSILON || length >= longest_hit) {
        auto token = std::make_shared<int>(0);
        at->push(face.motion(unit, Interface::motion_no::damage, token));
        return token;
    }
    at->push(face.play_motion(unit, Interface::motion_no::damage));
    return nullptr;
}

} // namespace

void combine_t::issue(Interface::interface_t& face, stage_t& stage, const timing_t& timing)
{
    const anchor_t& base = stage.side.base;
    base->push(face.play_motion(unit, "COMBINE", combine_class, false, 0.0));
    base->push(face.settle_actor(unit, turn_before))
        ->push(face.wait_time(timing.t1 - turn_lead))
        ->push(face.settle_actor(unit, turn_after));
    base->push(face.wait_time(timing.t0))
        ->push(face.dynamic(unit, partner, path, timing.t1 - timing.t0, 0.0f));

    anchor_t impact = stage.side.at(timing.t1);
    if (handle)
        impact = impact->push(face.release(std::move(handle)))->push(face.wait_time(1.0 / 60.0));
    if (!result) {
        impact->push(face.erase_actor(unit));
        impact->push(face.erase_actor(partner));
        return;
    }
    const anchor_t after = stage.side.at(timing.t6);
    after->push(face.settle_actor(partner, result->partner_dir, false, true));
    after->push(face.settle_actor(unit, result->unit_dir, false, true));
    after->push(face.locate(partner, result->partner_cell));
    after->push(face.locate(unit, result->unit_cell));
    const token_t held_partner = reel(face, after, partner);
    const token_t held_unit = reel(face, after, unit);
    if (held_partner || held_unit)
        after->push(face.wait_time(held_hit))
            ->push(face.release_all(std::vector<token_t>{held_partner, held_unit}));
}

} // namespace pellmar::battle::act
