#include "battle/interface/motion/afterimages.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"
#include "battle/interface/motion/facing.h"
#include "battle/stratum/grid.h"
#include "core/core.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr double soonest = std::numeric_limits<double>::min();

} // namespace

blur_t::blur_t(implement_t& owner, UNIT_ID unit, watch_t watched)
    : sustained_actor_command_t(owner, unit, false), watched_(std::move(watched)),
      countdown_(soonest)
{
}

void blur_t::advance(const advancer::state_t& state)
{
    if (!state.running || is_finished())
        return;
    countdown_ -= state.elapsed;
    if (countdown_ > 0.0)
        return;
    if (watched_.expired()) {
        finish();
        return;
    }
    countdown_ += interval;
    const std::shared_ptr<actor_t> actor = this->actor();
    std::shared_ptr<puppet::puppet_t> copy =
        actor && actor->puppet ? actor->puppet->clone() : nullptr;
    if (!copy) {
        finish();
        return;
    }
    owner().core().add(std::make_shared<fadeout_t>(std::move(copy)));
}

blur_t::fadeout_t::fadeout_t(std::shared_ptr<puppet::puppet_t> copy)
    : copy_(std::move(copy)), factor_(copy_->add_shared_value(1.0)),
      tint_(copy_->impl->color_sources.add(D3DXCOLOR(1.0f, 1.0f, 1.0f, 1.0f)))
{
    set(0.0);
}

void blur_t::fadeout_t::set(double share)
{
    if (factor_)
        *factor_ = 0.75 - 0.75 * share;
    const int level = static_cast<int>(std::clamp(128.0 - 80.0 * share, 48.0, 128.0));
    const float channel = static_cast<float>(level) * (1.0f / 255.0f);
    *tint_ = D3DXCOLOR(channel, channel, 1.0f, 1.0f);
}

void blur_t::fadeout_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    elapsed_ += state.elapsed;
    if (elapsed_ < life) {
        set(elapsed_ / life);
        return;
    }
    set(1.0);
    factor_.reset();
    tint_.reset();
    suicide();
}

unit_wait_t::unit_wait_t(implement_t& owner, UNIT_ID unit, watch_t watched)
    : sustained_actor_command_t(owner, unit, false), watched_(std::move(watched))
{
}

void unit_wait_t::advance(const advancer::state_t& /*state*/)
{
    // Keeps its unit busy for as long as the watched node lives, with or without an actor.
    if (watched_.expired())
        finish();
}

swap_t::swap_t(implement_t& owner, const std::shared_ptr<actor_t>& actor, UNIT_ID unit, bool inward,
               grid_point_t centre, grid_point_t destination, watch_t watched, double duration)
    : sustained_command_t(owner), advancer::node_t(1), watched_(std::move(watched)), unit_(unit),
      radius_(std::hypot(destination.x - centre.x, destination.z - centre.z)),
      destination_(destination), centre_(centre), duration_(std::max(duration, soonest)),
      factor_from_(inward ? 0.0 : 1.0), factor_to_(inward ? 1.0 : 0.0)
{
    constexpr float pi = std::numbers::pi_v<float>;
    const float theta = wrap_angle(std::atan2(destination.z - centre.z, destination.x - centre.x));
    angle_from_ = inward ? theta + pi : theta;
    angle_to_ = inward ? theta : theta - pi;
    angle_ = angle_from_;
    if (actor) {
        actor_ = actor;
        unbound_ = false;
    }
}

void swap_t::place_body(grid_point_t point) const
{
    const std::shared_ptr<actor_t> actor = actor_.lock();
    if (!actor || !actor->puppet)
        return;
    D3DXVECTOR3 world = stratum::float_grid_to_world(point);
    world.y = 0.0f;
    actor->puppet->impl->position = world;
}

void swap_t::advance(const advancer::state_t& state)
{
    if (!watched_.expired() || is_finished())
        return;
    if (unbound_) {
        unbound_ = false;
        const std::shared_ptr<actor_t> actor = owner().find_actor(unit_);
        actor_ = actor;
        if (actor && actor->puppet)
            factor_ = actor->puppet->add_shared_value(factor_from_);
    }
    if (!state.running)
        return;
    elapsed_ += state.elapsed;
    if (elapsed_ >= duration_) {
        place_body(destination_);
        finish();
        return;
    }
    const double u = elapsed_ / duration_;
    if (factor_)
        *factor_ = factor_from_ == factor_to_ ? factor_from_
                                              : factor_from_ + (factor_to_ - factor_from_) * u;
    angle_ = static_cast<float>(angle_from_ + (angle_to_ - angle_from_) * u);
    place_body({centre_.x + radius_ * std::cos(angle_), centre_.z + radius_ * std::sin(angle_)});
}

} // namespace pellmar::Interface
