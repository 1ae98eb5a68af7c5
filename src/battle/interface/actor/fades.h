#pragma once

#include "battle/interface/actor/actor.h"
#include "core/nodes/advancer.h"
#include "core/nodes/suicider.h"

#include <deque>

namespace pellmar::Interface {

/// Brings an opacity value up or down at `rate` a second, and lets go of it at the end. A fade-in
/// ends at 1, a fade-out at 0, where whoever else holds the value keeps the body hidden.
class opacity_fade_t : public suicider::node_t,
                       public suicider::has_on_suicide,
                       public advancer::node_t {
public:
    static constexpr double usual_rate = 2.0;

    /// Makes a fade-in or a fade-out and registers it with the core.
    static std::shared_ptr<opacity_fade_t> start(core::core_t& core, std::shared_ptr<double> alpha,
                                                 bool rising);

    void advance(const advancer::state_t& state) override;
    void on_suicide(bool destroying) override;

    const std::shared_ptr<double>& alpha() const { return alpha_; }

protected:
    opacity_fade_t(std::shared_ptr<double> alpha, bool rising, double rate);

private:
    std::shared_ptr<double> alpha_;
    bool rising_;
    double rate_;
};

class fadein_t final : public opacity_fade_t {
public:
    explicit fadein_t(std::shared_ptr<double> alpha, double rate = usual_rate)
        : opacity_fade_t(std::move(alpha), true, rate)
    {
    }
};

class fadeout_t final : public opacity_fade_t {
public:
    explicit fadeout_t(std::shared_ptr<double> alpha, double rate = usual_rate)
        : opacity_fade_t(std::move(alpha), false, rate)
    {
    }
};

/// Bobs a floating body up and down, while the actor is not frozen in negative colours.
class actor_t::floating_t final : public advancer::node_t {
public:
    explicit floating_t(std::weak_ptr<actor_t> actor) : actor_(std::move(actor)) {}

    void advance(const advancer::state_t& state) override;

private:
    std::weak_ptr<actor_t> actor_;
    double phase_ = 0.0;
};

/// Weighs the wishes to show and hide an actor, and drives the one opacity value that they share.
class actor_t::fader_t final : public advancer::node_t {
public:
    /// The usual fade when nothing says otherwise, and for wishes that come first.
    static constexpr double usual_time = 0.15;
    static constexpr double urgent_time = 0.25;

    struct request_t {
        watch_t tie;
        std::int32_t priority = 0;
        bool hiding = false;
        double alpha = 1.0;
        fade_spec_t fade = false;
        fade_spec_t release = false;
    };

    /// `value` is the opacity that the body is drawn with, at 1 to begin with.
    fader_t(std::weak_ptr<actor_t> actor, std::shared_ptr<double> value);

    void add_request(request_t request);
    /// Whether a wish to hide is in force. Drops the wishes that have lapsed at the front.
    bool busy();
    /// One step of `seconds`; false once the fader has nothing left to do.
    bool step(double seconds);

    void advance(const advancer::state_t& state) override;

    const std::shared_ptr<double>& value() const { return value_; }
    const std::deque<request_t>& requests() const { return requests_; }

private:
    bool at_once() const;
    double fade_time() const;
    void move_towards(double target, double seconds);

    std::weak_ptr<actor_t> actor_;
    std::shared_ptr<double> value_;
    std::deque<request_t> requests_;
    fade_spec_t own_spec_ = false;
};

/// Whether a fade spec means at once.
bool is_at_once(const fade_spec_t& spec);

} // namespace pellmar::Interface
