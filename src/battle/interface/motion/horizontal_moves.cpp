#include "battle/interface/motion/horizontal_moves.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/actor/look_table.h"
#include "battle/interface/actor/motion_table.h"
#include "battle/interface/implement.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "core/keep_alive.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::Interface {
namespace {

constexpr double cell_length = 5.0;
/// What a move may take over of the last one's overshoot; the rest is dropped.
constexpr double longest_carry_over = 1.0 / 30.0;
/// How long after a move the booster stays, so that the next one starts in the same frame.
constexpr double booster_margin = 0.2;
/// "RUN" goes on this long into whatever follows the move.
constexpr double run_afterglow = 0.1;

double move_progress(double elapsed, double duration, double exponent)
{
    const double share = duration > 0.0 ? std::min(elapsed / duration, 1.0) : 1.0;
    return std::pow(share, exponent);
}

float towards(float from, float to, double progress)
{
    return from == to ? from
                      : static_cast<float>(from + (static_cast<double>(to) - from) * progress);
}

} // namespace

horizontal_move_t::horizontal_move_t(implement_t& owner, UNIT_ID unit, horizontal_t destination,
                                     double duration, double exponent)
    : sustained_move_actor_command_t(owner, unit, true), destination_(destination),
      target_(stratum::grid_to_world(destination)), booster_threshold_(std::abs(duration) * 0.5),
      duration_(duration), exponent_(exponent)
{
    target_.y = 0.0f;
}

void horizontal_move_t::start(actor_t& actor)
{
    token_ = std::make_shared<int>(0);
    actor.busy_tokens.add(token_);
    if (destination_ != actor.radar.cell)
        actor.set_cell(destination_);
    origin_ = actor.position();
    if (duration_ < 0.0) {
        const float dx = target_.x - origin_.x;
        const float dz = target_.z - origin_.z;
        duration_ = -duration_ * std::sqrt(dx * dx + dz * dz) / cell_length;
    }
    booster_threshold_ =
        std::min(std::max(duration_ - 0.1, duration_ * 0.5),
                 std::nextafter(duration_, -std::numeric_limits<double>::infinity()));
    if (actor.carry_over > 0.0) {
        const double carried = std::min(actor.carry_over, longest_carry_over);
        actor.carry_over = 0.0;
        step(actor, carried);
        owner().core().request_extra_pass();
    }
}

void horizontal_move_t::step(actor_t& actor, double seconds)
{
    if (is_finished())
        return;
    elapsed_ += seconds;
    const double progress = move_progress(elapsed_, duration_, exponent_);
    actor.set_position({towards(origin_.x, target_.x, progress), actor.position().y,
                        towards(origin_.z, target_.z, progress)});
    if (elapsed_ >= booster_threshold_) {
        (void)owner().core().make_advance_booster(std::max(duration_ - elapsed_, 0.0) +
                                                  booster_margin);
        booster_threshold_ = std::numeric_limits<double>::infinity();
    }
    if (elapsed_ < duration_)
        return;
    actor.carry_over = std::max(actor.carry_over, elapsed_ - duration_);
    finish();
}

void horizontal_move_t::end(actor_t* /*actor*/)
{
    token_.reset();
}

std::shared_ptr<fly_t> make_fly(implement_t& owner, UNIT_ID unit, horizontal_t destination,
                                double time)
{
    return std::make_shared<fly_t>(owner, unit, destination, std::max(time, 0.0), 1.0);
}

run_t::run_t(implement_t& owner, UNIT_ID unit, horizontal_t destination, double seconds_per_cell)
    : animated_horizontal_move_t(owner, unit, destination, -std::max(seconds_per_cell, 0.0), 1.0)
{
    motion_ = motion_no::run;
}

void run_t::start(actor_t& actor)
{
    horizontal_move_t::start(actor);
    if (!actor.puppet)
        return;
    puppet::puppet_t& body = *actor.puppet;
    const motion_entry_t& entry = motion_entry(motion_);
    const bool once = actor.info() && actor.info()->has(actorinf_t::runs_once);
    if (once && !body.impl->is_playing()) {
        const double length = body.anime_length(entry.name);
        if (length < 10.0 &&
            body.play(entry.name, {entry.code, entry.flag}, std::min(length, duration())).started) {
            actor.held.clear();
            return;
        }
    }
    motion_handle_ = hold_body_motion(body, motion_, false);
    actor.held.clear();
}

void run_t::end(actor_t* actor)
{
    if (motion_handle_)
        general::keep_alive_for(owner().core(), run_afterglow, std::move(motion_handle_));
    motion_handle_.reset();
    horizontal_move_t::end(actor);
}

} // namespace pellmar::Interface
