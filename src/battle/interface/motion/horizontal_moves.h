#pragma once

#include "battle/interface/command/command.h"
#include "data/horizontal.h"

#include <memory>

// Moves across the floor to a cell. The height stays as it is. One move of an actor hands what it
// overshot to the next, so that a walk over several cells shows no stop.

namespace pellmar::Interface {

/// Gets to `destination` in `duration` seconds, along the curve `t ^ exponent`. A negative
/// duration is seconds per cell.
class horizontal_move_t : public sustained_move_actor_command_t {
public:
    horizontal_move_t(implement_t& owner, UNIT_ID unit, horizontal_t destination, double duration,
                      double exponent);

    double duration() const { return duration_; }

protected:
    void start(actor_t& actor) override;
    void step(actor_t& actor, double seconds) override;
    void end(actor_t* actor) override;

private:
    std::shared_ptr<int> token_;
    horizontal_t destination_;
    D3DXVECTOR3 origin_{0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 target_;
    double elapsed_ = 0.0;
    double booster_threshold_;
    double duration_;
    double exponent_;
};

/// The same at an even pace.
class fly_t final : public horizontal_move_t {
public:
    using horizontal_move_t::horizontal_move_t;
};

std::shared_ptr<fly_t> make_fly(implement_t& owner, UNIT_ID unit, horizontal_t destination,
                                double time);

/// A move while the body plays a motion.
class animated_horizontal_move_t : public horizontal_move_t {
public:
    using horizontal_move_t::horizontal_move_t;

protected:
    std::int32_t motion_ = 0;
    std::shared_ptr<const void> motion_handle_;
};

/// Runs at `seconds_per_cell`, playing "RUN".
class run_t final : public animated_horizontal_move_t {
public:
    run_t(implement_t& owner, UNIT_ID unit, horizontal_t destination, double seconds_per_cell);

private:
    void start(actor_t& actor) override;
    void end(actor_t* actor) override;
};

} // namespace pellmar::Interface
