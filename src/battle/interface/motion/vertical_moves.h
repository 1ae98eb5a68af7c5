#pragma once

#include "battle/interface/command/command.h"
#include "battle/interface/motion/arc.h"

// Moves that change only an actor's height, or its size by its height.

namespace pellmar::Interface {

/// A rise or fall between two heights over a fixed time.
class vertical_move_t : public sustained_actor_command_t {
public:
    using sustained_actor_command_t::sustained_actor_command_t;

protected:
    virtual void on_height(actor_t& /*actor*/, float /*height*/) {}
};

/// Lifts the actor out of sight, to 60 units, in 0.155 s at speed 1.
class launch_t final : public vertical_move_t {
public:
    launch_t(implement_t& owner, UNIT_ID unit, double speed);

    static constexpr float end_height = 60.0f;

private:
    void step(actor_t& actor, double seconds) override;

    double elapsed_ = 0.0;
    double speed_;
};

/// A hop in place along a parabola, of which `span` is the share that is made.
class toss_t final : public sustained_actor_command_t {
public:
    toss_t(implement_t& owner, UNIT_ID unit, float height, double duration, double span);

private:
    void step(actor_t& actor, double seconds) override;

    double elapsed_ = 0.0;
    double duration_;
    double span_;
    double_arc_t arc_;
};

/// Falls under gravity until it reaches `floor_height`. Gravity acts per sub-step of 1/120 s of
/// frame time, scaled by the speed.
class fall_t : public sustained_actor_command_t {
public:
    fall_t(implement_t& owner, UNIT_ID unit, float floor_height, double speed);

    static constexpr double gravity = 9.80665;
    static constexpr double sub_steps = 120.0;

protected:
    virtual void on_height(actor_t& /*actor*/, float /*height*/) {}

private:
    void step(actor_t& actor, double seconds) override;

    float floor_height_;
    double velocity_ = 0.0;
    double time_bank_ = 0.0;
    double speed_;
};

/// Back onto the ground.
class subside_t final : public fall_t {
public:
    subside_t(implement_t& owner, UNIT_ID unit, double speed) : fall_t(owner, unit, 0.0f, speed) {}
};

/// Through the ground, out of sight. Once below it the body is no longer drawn towards the camera,
/// so that the floor hides what has sunk.
class drop_t final : public fall_t {
public:
    drop_t(implement_t& owner, UNIT_ID unit, double speed) : fall_t(owner, unit, depth, speed) {}

    static constexpr float depth = -52.5f;

private:
    void on_height(actor_t& actor, float height) override;
    void end(actor_t* actor_or_null) override;

    std::shared_ptr<float> cut_; ///< The body's height while it sinks.
};

/// While `watched` lives the actor grows with its height: to `scale` at `height`, by the root of
/// its height against that one.
class hiscale_t final : public sustained_actor_command_t {
public:
    hiscale_t(implement_t& owner, UNIT_ID unit, watch_t watched, float height, float scale);

private:
    void step(actor_t& actor, double seconds) override;

    watch_t watched_;
    float root_height_;
    float scale_;
};

} // namespace pellmar::Interface
