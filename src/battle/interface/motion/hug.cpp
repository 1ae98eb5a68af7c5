#include "battle/interface/motion/hug.h"

#include "battle/interface/actor/look_table.h"
#include "battle/interface/actor/motion_table.h"
#include "battle/interface/motion/facing.h"
#include "core/core.h"
#include "data/config/bt_config.h"
#include "puppet/puppet.h"

#include <cmath>
#include <numbers>

namespace pellmar::Interface {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr int lift_time_entry = 233;
constexpr int drop_time_entry = 234;
constexpr double usual_time = 0.3;
/// Beyond this turn from the carrier's front the carried body hangs behind it.
constexpr float side_limit = 1.745329f;

double lift_time()
{
    static const double seconds = btconfig_double(lift_time_entry, usual_time);
    return seconds;
}

double drop_time()
{
    static const double seconds = btconfig_double(drop_time_entry, usual_time);
    return seconds;
}

/// 3 units above the straight line at the middle of the way.
float arc_lift(double t)
{
    const double s = t + 1.0;
    return static_cast<float>(3.0 * (12.0 * s - 4.0 * s * s - 8.0));
}

D3DXVECTOR3 along(const D3DXVECTOR3& from, const D3DXVECTOR3& to, double t)
{
    D3DXVECTOR3 point{static_cast<float>(from.x + (to.x - from.x) * t),
                      static_cast<float>(from.y + (to.y - from.y) * t),
                      static_cast<float>(from.z + (to.z - from.z) * t)};
    point.y += arc_lift(t);
    return point;
}

} // namespace

actor_t::hug_t::hug_t(const std::shared_ptr<hug_t>& self, actor_t& carrier, actor_t& carried,
                      bool quick)
    : enable_pre_shared_from_this<hug_t>(self), render::node_t(1.0f), carrier_actor_(&carrier),
      carried_actor_(&carried), carrier_(carrier.weak_from_this()),
      carried_(carried.weak_from_this()), carried_body_(carried.puppet),
      elapsed_(quick ? 10.0 : 0.0), carrier_position_(carrier.position()),
      carrier_offset_(carrier.extent_offset)
{
    if (carried.puppet) {
        hug_motion_ = hold_body_motion(*carried.puppet, motion_no::hug, true);
        start_ = carried.puppet->impl->position;
        start_.y = 0.0f;
        carrier.held.clear();
        display_point_ = std::make_shared<D3DXVECTOR3>(carried.center());
        carried.display_points.add(display_point_);
    }
    core::core_t& core = carried.core();
    core.renderers.push(self);
    core.advancers.push(self);
    core.suiciders.attach(self);
}

void actor_t::hug_t::advance(const advancer::state_t& state)
{
    if (state.running)
        elapsed_ += state.elapsed;
    const std::shared_ptr<actor_t> carried = carried_.lock();
    // A carried actor that is gone takes the hug with it.
    if (carried && state_ != state_t::done)
        return;
    const std::shared_ptr<puppet::puppet_t> body = carried_body_.lock();
    if (carried && body) {
        body->impl->position = carried->center();
        body->body().facing = carried->yaw();
        body->impl->draw_bias = 0.01f;
        if (carried->info())
            body->impl->set_height(carried->info()->pose_value, 1.0f);
    }
    carried_body_.reset();
    hug_motion_.reset();
    display_point_.reset();
    carried_.reset();
    suicide();
}

D3DXVECTOR3 actor_t::hug_t::held_point(const actor_t& carried, float& yaw) const
{
    const D3DXVECTOR3 d = carried.position() - carrier_position_;
    const float phi = wrap_angle(pi / 2.0f - std::atan2(d.z, d.x));
    const float reach = std::abs(carrier_offset_.x) + 2.0f;
    yaw = phi + pi;
    return {reach * std::sin(phi) + carrier_position_.x + carrier_offset_.x,
            carrier_position_.y + carrier_offset_.y + std::abs(phi) / pi * 1.95f + 0.05f,
            reach * std::cos(phi) + carrier_position_.z + carrier_offset_.z +
                (std::abs(phi) < side_limit ? 0.75f : -0.75f)};
}

void actor_t::hug_t::place(const D3DXVECTOR3& point, const float* yaw)
{
    if (const std::shared_ptr<puppet::puppet_t> body = carried_body_.lock()) {
        body->impl->position = point;
        if (yaw) {
            body->impl->set_height(0.0f, 0.0f);
            body->body().facing = *yaw;
        }
    }
    if (display_point_)
        *display_point_ = point;
}

void actor_t::hug_t::render(const render::context_t& /*context*/)
{
    const std::shared_ptr<actor_t> carried = carried_.lock();
    if (!carried || state_ == state_t::done)
        return;
    // The one it clung to has left the floor while it held on, and no end of the hold will come:
    // it lets go and drops back onto its own place, else its body would stay where the other fell
    // while its own place moves on.
    if (state_ != state_t::dropping && carrier_.expired())
        end(false);
    if (state_ == state_t::dropping) {
        double t = elapsed_ / drop_time();
        if (elapsed_ >= drop_time()) {
            t = 1.0;
            state_ = state_t::done;
        }
        place(along(start_, carried->center(), t), nullptr);
        if (state_ == state_t::done)
            display_point_.reset();
        return;
    }
    if (const std::shared_ptr<actor_t> carrier = carrier_.lock()) {
        carrier_position_ = carrier->position();
        carrier_offset_ = carrier->extent_offset;
    }
    float yaw = 0.0f;
    const D3DXVECTOR3 held = held_point(*carried, yaw);
    if (state_ == state_t::lifting) {
        double t = elapsed_ / lift_time();
        if (elapsed_ >= lift_time()) {
            t = 1.0;
            state_ = state_t::held;
        }
        place(along(start_, held, t), &yaw);
        return;
    }
    place(held, &yaw);
}

void actor_t::hug_t::end(bool at_once)
{
    if (at_once) {
        display_point_.reset();
        carried_body_.reset();
        hug_motion_.reset();
        state_ = state_t::done;
        suicide();
        return;
    }
    if (state_ == state_t::dropping || state_ == state_t::done)
        return;
    if (const std::shared_ptr<puppet::puppet_t> body = carried_body_.lock()) {
        (void)body->play(string_t("HUG_OFF"), {puppet::usual_face, false});
        start_ = body->impl->position;
    }
    state_ = state_t::dropping;
    elapsed_ = 0.0;
    hug_motion_.reset();
}

void actor_t::hug(actor_t& carrier, bool quick)
{
    if (const std::shared_ptr<hug_t> running = current_hug.lock()) {
        if (running->carrier_actor() == &carrier)
            return;
        running->end(true);
    }
    current_hug = pre_shared::make<hug_t>(carrier, *this, quick);
}

void actor_t::hug_now(actor_t& carrier)
{
    if (const std::shared_ptr<hug_t> running = current_hug.lock())
        running->end(true);
    current_hug = pre_shared::make<hug_t>(carrier, *this, true);
}

void actor_t::end_hug()
{
    if (const std::shared_ptr<hug_t> running = current_hug.lock())
        running->end(false);
}

} // namespace pellmar::Interface
