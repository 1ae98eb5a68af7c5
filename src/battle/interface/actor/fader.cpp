#include "battle/interface/actor/fades.h"

#include "core/core.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace pellmar::Interface {

// Fades of `set_visible`

opacity_fade_t::opacity_fade_t(std::shared_ptr<double> alpha, bool rising, double rate)
    : alpha_(std::move(alpha)), rising_(rising), rate_(rate)
{
}

std::shared_ptr<opacity_fade_t> opacity_fade_t::start(core::core_t& core,
                                                      std::shared_ptr<double> alpha, bool rising)
{
    if (rising)
        return core.add(std::make_shared<fadein_t>(std::move(alpha)));
    return core.add(std::make_shared<fadeout_t>(std::move(alpha)));
}

void opacity_fade_t::advance(const advancer::state_t& state)
{
    if (!state.running)
        return;
    if (!alpha_) {
        suicide();
        return;
    }
    double& value = *alpha_;
    value += (rising_ ? 1.0 : -1.0) * state.elapsed * rate_;
    const double bound = rising_ ? 1.0 : 0.0;
    if (rising_ ? value >= bound : value <= bound) {
        value = bound;
        suicide();
    }
}

void opacity_fade_t::on_suicide(bool /*destroying*/)
{
    alpha_.reset();
}

// The fader of show and hide requests

bool is_at_once(const fade_spec_t& spec)
{
    if (const bool* flag = std::get_if<bool>(&spec))
        return *flag;
    return !(std::get<double>(spec) > 0.0);
}

actor_t::fader_t::fader_t(std::weak_ptr<actor_t> actor, std::shared_ptr<double> value)
    : actor_(std::move(actor)), value_(std::move(value))
{
}

void actor_t::fader_t::add_request(request_t request)
{
    request.alpha = std::isnan(request.alpha) ? 0.0 : std::clamp(request.alpha, 0.0, 1.0);
    const bool immediate = is_at_once(request.fade);
    requests_.push_front(std::move(request));
    std::stable_sort(
        requests_.begin(), requests_.end(),
        [](const request_t& a, const request_t& b) { return a.priority < b.priority; });
    while (!requests_.empty() && requests_.back().tie.expired())
        requests_.pop_back();
    if (immediate)
        step(DBL_EPSILON);
}

bool actor_t::fader_t::busy()
{
    while (!requests_.empty() && requests_.front().tie.expired())
        requests_.pop_front();
    return !requests_.empty() && requests_.front().hiding;
}

bool actor_t::fader_t::at_once() const
{
    return (!requests_.empty() && is_at_once(requests_.front().fade)) || is_at_once(own_spec_);
}

double actor_t::fader_t::fade_time() const
{
    if (!requests_.empty())
        if (const double* seconds = std::get_if<double>(&requests_.front().fade))
            return *seconds;
    if (const double* seconds = std::get_if<double>(&own_spec_))
        return *seconds;
    if (requests_.empty())
        return urgent_time;
    return requests_.front().priority < 0 ? urgent_time : usual_time;
}

void actor_t::fader_t::move_towards(double target, double seconds)
{
    double& value = *value_;
    if (value == target)
        return;
    if (at_once()) {
        value = target;
        return;
    }
    const double change = seconds / fade_time();
    value = value < target ? std::min(value + change, target) : std::max(value - change, target);
}

bool actor_t::fader_t::step(double seconds)
{
    if (!value_)
        return false;
    if (busy()) {
        move_towards(requests_.front().alpha, seconds);
    } else {
        if (*value_ < 1.0)
            move_towards(1.0, seconds);
        if (requests_.empty() && *value_ >= 1.0) {
            value_.reset();
            return false;
        }
    }
    if (!requests_.empty())
        own_spec_ = requests_.front().release;
    return true;
}

void actor_t::fader_t::advance(const advancer::state_t& state)
{
    if (!state.running || step(state.elapsed))
        return;
    // Done: the body no longer dims, and the actor lets go of this fader.
    if (const auto actor = actor_.lock(); actor && actor->request_fader.get() == this)
        actor->request_fader.reset();
}

} // namespace pellmar::Interface
