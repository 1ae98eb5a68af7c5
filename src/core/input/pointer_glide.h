#pragma once

#include "platform/basic_types.h"

#include <optional>

/// Carries the mouse pointer to a menu that has opened, unless the player takes it elsewhere.
class PointerGlider {
public:
    /// `target` is in client pixels.
    void start(POINT target);
    void stop() { *this = {}; }

    bool is_running() const { return target_.has_value(); }
    std::optional<POINT> target() const { return target_; }

    /// Called once a frame.
    void update(double dt);

private:
    void step();

    std::optional<POINT> target_;
    std::optional<POINT> placed_; ///< Where the glide left the pointer.
    double x_ = 0.0;
    double y_ = 0.0;
    double unspent_time_ = 0.0;
    int interruptions_ = 0;
};

extern PointerGlider PointerGlide;
