// How an actor is shown, hidden, dimmed and sized over time.

#include "battle/interface/actor/fades.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "puppet/puppet.h"

#include <algorithm>
#include <cmath>

namespace pellmar::Interface {
namespace {

/// Dims the body to `to` over `ramp` seconds, holds it, and brings it back to full opacity in the
/// last `back` seconds before `end`.
class timer_t final : public suicider::node_t, public advancer::node_t {
public:
    timer_t(std::shared_ptr<double> alpha, double to, double end, double ramp, double back)
        : alpha_(std::move(alpha)), from_(alpha_ ? *alpha_ : 1.0), to_(to), end_(end), ramp_(ramp),
          back_start_(end - back)
    {
    }

    void advance(const advancer::state_t& state) override
    {
        const double dt = state.elapsed;
        if (!state.running || !(dt > 0.0))
            return;
        if (ramp_ > t_) {
            t_ += dt;
            const double f = ramp_ == 0.0 ? 1.0 : t_ / ramp_;
            set(from_ + (to_ - from_) * f, from_, to_);
        } else if (back_start_ > t_) {
            t_ += dt;
            set(to_, to_, to_);
        } else if (end_ > t_) {
            t_ += dt;
            const double span = end_ - back_start_;
            const double f = span == 0.0 ? 1.0 : (t_ - back_start_) / span;
            set(to_ + (1.0 - to_) * f, to_, 1.0);
        } else {
            alpha_.reset();
            suicide();
        }
    }

private:
    void set(double value, double a, double b)
    {
        if (alpha_)
            *alpha_ = std::clamp(value, std::min(a, b), std::max(a, b));
    }

    std::shared_ptr<double> alpha_;
    double from_;
    double to_;
    double t_ = 0.0;
    double end_;
    double ramp_;
    double back_start_;
};

/// Brings the actor's own scale to `to` in `duration` seconds.
class scaler_t final : public advancer::node_t, public suicider::node_t {
public:
    scaler_t(std::weak_ptr<actor_t> actor, float from, float to, double duration)
        : actor_(std::move(actor)), from_(from), to_(to), duration_(duration)
    {
    }

    void advance(const advancer::state_t& state) override
    {
        if (!state.running)
            return;
        const auto actor = actor_.lock();
        if (!actor) {
            suicide();
            return;
        }
        t_ += state.elapsed;
        if (t_ < duration_) {
            const double f = t_ / duration_;
            actor->set_scale(from_ == to_ ? from_ : static_cast<float>(from_ + (to_ - from_) * f));
            return;
        }
        actor->set_scale(to_);
        suicide();
    }

private:
    std::weak_ptr<actor_t> actor_;
    float from_;
    float to_;
    double t_ = 0.0;
    double duration_;
};

/// Made by the first request, and dropped once the actor is fully visible again.
actor_t::fader_t& fader_of(actor_t& actor)
{
    if (!actor.request_fader) {
        actor.request_fader =
            std::make_shared<actor_t::fader_t>(actor.weak_from_this(), actor.add_shared_value(1.0));
        actor.core().advancers.push(actor.request_fader);
    }
    return *actor.request_fader;
}

} // namespace

void actor_t::set_visible(bool show, bool at_once)
{
    if (at_once)
        radar.reset(owner);
    if (show) {
        if (!alpha_value)
            return;
        // A fade-out that still runs would go on darkening the body with its share of the value.
        if (const auto running = fader.lock())
            running->suicide();
        if (at_once)
            alpha_value.reset();
        else
            fader = opacity_fade_t::start(core(), std::move(alpha_value), true);
        return;
    }
    if (!visible)
        return;
    if (at_once) {
        alpha_value = add_shared_value(0.0);
    } else {
        if (!alpha_value)
            alpha_value = add_shared_value(1.0);
        if (const auto running = fader.lock())
            running->suicide();
    }
    radar.hiders.add(alpha_value);
    radar.update(owner);
    if (!at_once)
        fader = opacity_fade_t::start(core(), alpha_value, false);
}

void actor_t::time_alpha(double to, double end, double ramp, double back)
{
    core().add(std::make_shared<timer_t>(add_shared_value(1.0), to, end, ramp, back));
}

void actor_t::scale(float target, double duration)
{
    if (duration <= 0.0) {
        set_scale(target);
        return;
    }
    const float from = puppet ? puppet->impl->scale_y : 1.0f;
    core().add(std::make_shared<scaler_t>(weak_from_this(), from, target, duration));
}

void actor_t::set_floating(bool on)
{
    floating.reset();
    if (!on)
        return;
    floating = std::make_shared<floating_t>(weak_from_this());
    core().advancers.push(floating);
}

void actor_t::floating_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    const auto actor = actor_.lock();
    if (!actor || actor->inverted())
        return;
    phase_ += state.elapsed;
    // From 0.1 to 2.1 above its place, starting at the bottom.
    actor->extent_offset.y = static_cast<float>(1.0 - std::cos(phase_) + 0.1);
    actor->update_center();
}

// Requests to show and hide

void actor_t::show(const fade_request_t& request)
{
    if (!request.tie.expired())
        fader_of(*this).add_request(
            {request.tie, request.priority, false, 1.0, request.fade, request.release});
}

void actor_t::hide(const fade_request_t& request, double alpha)
{
    if (!request.tie.expired())
        fader_of(*this).add_request(
            {request.tie, request.priority, true, alpha, request.fade, request.release});
}

bool actor_t::is_hidden_on_request() const
{
    return request_fader && request_fader->busy();
}

bool interface_t::is_busy(UNIT_ID unit) const
{
    const auto actor = implement_->find_actor(unit);
    return actor && actor->is_hidden_on_request();
}

} // namespace pellmar::Interface
