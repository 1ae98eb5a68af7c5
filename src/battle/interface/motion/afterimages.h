#pragma once

#include "battle/interface/command/command.h"
#include "core/nodes/suicider.h"
#include "platform/math/color.h"

#include <memory>

namespace pellmar::puppet {
class puppet_t;
}

// Commands that last as long as someone else holds an object.

namespace pellmar::Interface {

/// Leaves a fading bluish copy of the body every 0.025 s while `watched` lives.
class blur_t final : public sustained_actor_command_t {
public:
    class fadeout_t;

    blur_t(implement_t& owner, UNIT_ID unit, watch_t watched);

    static constexpr double interval = 0.025;

    /// Looks at its actor only when the next afterimage is due, and ends then when it is gone.
    void advance(const advancer::state_t& state) override;

private:
    watch_t watched_;
    double countdown_;
};

/// One afterimage, which fades in 0.3 s and goes.
class blur_t::fadeout_t final : public advancer::node_t, public suicider::node_t {
public:
    explicit fadeout_t(std::shared_ptr<puppet::puppet_t> copy);

    void advance(const advancer::state_t& state) override;

    static constexpr double life = 0.3;

private:
    void set(double share);

    std::shared_ptr<puppet::puppet_t> copy_;
    std::shared_ptr<double> factor_;
    std::shared_ptr<D3DXCOLOR> tint_;
    double elapsed_ = 0.0;
};

/// Keeps the unit occupied, as far as waits for its commands go, while `watched` lives.
class unit_wait_t final : public sustained_actor_command_t {
public:
    unit_wait_t(implement_t& owner, UNIT_ID unit, watch_t watched);

    void advance(const advancer::state_t& state) override;

private:
    watch_t watched_;
};

/// Once `watched` is gone, swings the body half a turn about `centre` onto `destination`, fading
/// in or out. It moves only the body; the actor's place is the rules' business. Given an actor it
/// leaves that actor's opacity alone.
class swap_t final : public sustained_command_t, public advancer::node_t {
public:
    swap_t(implement_t& owner, const std::shared_ptr<actor_t>& actor, UNIT_ID unit, bool inward,
           grid_point_t centre, grid_point_t destination, watch_t watched, double duration);

    void advance(const advancer::state_t& state) override;

private:
    void place_body(grid_point_t point) const;

    watch_t watched_;
    std::weak_ptr<actor_t> actor_;
    UNIT_ID unit_;
    float radius_;
    grid_point_t destination_;
    grid_point_t centre_;
    double elapsed_ = 0.0;
    double duration_;
    double factor_from_;
    double factor_to_;
    std::shared_ptr<double> factor_;
    float angle_from_;
    float angle_to_;
    float angle_;
    bool unbound_ = true;
};

} // namespace pellmar::Interface
