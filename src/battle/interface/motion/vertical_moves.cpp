#include "battle/interface/motion/vertical_moves.h"

#include "battle/interface/actor/actor.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::Interface {
namespace {

constexpr double least_speed = std::numeric_limits<double>::epsilon();
/// How long a launch at speed 1 takes: the time a fall of 25 units takes from rest, for 60.
const double rise_time = 0.1 * std::sqrt(60.0) / std::sqrt(25.0);

void set_height(actor_t& actor, float height)
{
    const D3DXVECTOR3& at = actor.position();
    actor.set_position({at.x, height, at.z});
}

} // namespace

launch_t::launch_t(implement_t& owner, UNIT_ID unit, double speed)
    : vertical_move_t(owner, unit, true), speed_(std::max(speed, least_speed))
{
}

void launch_t::step(actor_t& actor, double seconds)
{
    elapsed_ += speed_ * seconds;
    const double progress = std::min(elapsed_ / rise_time, 1.0);
    const float height = static_cast<float>(end_height * progress);
    set_height(actor, height);
    on_height(actor, height);
    if (elapsed_ >= rise_time)
        finish();
}

toss_t::toss_t(implement_t& owner, UNIT_ID unit, float height, double duration, double span)
    : sustained_actor_command_t(owner, unit, true), duration_(duration), span_(span),
      arc_(double_arc_t::hop(height))
{
}

void toss_t::step(actor_t& actor, double seconds)
{
    elapsed_ += seconds;
    // A toss of no duration is over at once, as a move of no duration is.
    const double share = duration_ > 0.0 ? std::min(elapsed_ / duration_, 1.0) : 1.0;
    set_height(actor, static_cast<float>(arc_(share * span_)));
    if (elapsed_ >= duration_)
        finish();
}

fall_t::fall_t(implement_t& owner, UNIT_ID unit, float floor_height, double speed)
    : sustained_actor_command_t(owner, unit, false), floor_height_(floor_height),
      speed_(std::max(speed, least_speed))
{
}

void fall_t::step(actor_t& actor, double seconds)
{
    const double sub_step = speed_ / sub_steps;
    time_bank_ += speed_ * seconds;
    float height = actor.position().y;
    bool landed = false;
    while (time_bank_ >= sub_step) {
        velocity_ += sub_step * gravity;
        time_bank_ -= sub_step;
        height -= static_cast<float>(velocity_);
        if (floor_height_ >= height) {
            height = floor_height_;
            landed = true;
            break;
        }
    }
    set_height(actor, height);
    on_height(actor, height);
    if (landed)
        finish();
}

void drop_t::on_height(actor_t& actor, float height)
{
    if (height > 0.0f || cut_)
        return;
    puppet::implement_t& body = *actor.puppet->impl;
    cut_ = body.height_max_sources.add(0.0f);
    body.update_height();
}

void drop_t::end(actor_t* actor_or_null)
{
    cut_.reset();
    if (actor_or_null)
        actor_or_null->puppet->impl->update_height();
}

hiscale_t::hiscale_t(implement_t& owner, UNIT_ID unit, watch_t watched, float height, float scale)
    : sustained_actor_command_t(owner, unit, true), watched_(std::move(watched)),
      root_height_(std::sqrt(height)), scale_(scale)
{
}

void hiscale_t::step(actor_t& actor, double /*seconds*/)
{
    float wanted = 1.0f;
    if (!watched_.expired() && scale_ != 1.0f) {
        // Below the ground the actor is as small as on it, not of no size at all.
        const float height = actor.position().y;
        const float altitude = height > 0.0f ? height : 0.0f;
        const float ratio = root_height_ == 0.0f ? 1.0f : std::sqrt(altitude) / root_height_;
        wanted = 1.0f + (scale_ - 1.0f) * ratio;
    }
    if (wanted != actor.scale()) {
        actor.set_scale(wanted);
        actor.refresh_scale();
    }
    if (watched_.expired())
        finish();
}

} // namespace pellmar::Interface
