#include "core/input/pointer_glide.h"

#include "corex/app_settings.h"
#include "platform/host/host.h"

#include <algorithm>
#include <cmath>

PointerGlider PointerGlide;

namespace {

constexpr double step_seconds = 1.0 / 60.0;
/// One nudge of the mouse may be an accident; the second is meant.
constexpr int interruptions_to_give_up = 2;

bool same(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

double glide(double position, int target)
{
    const double step = (target - position) / std::max<int>(AppSettings.CursorSpeed, 1);
    return std::abs(step) < 1.0 ? target : position + step;
}

} // namespace

void PointerGlider::start(POINT target)
{
    stop();
    if (target.x >= 0)
        target_ = target;
}

void PointerGlider::update(double dt)
{
    if (!target_)
        return;
    if (!AppSettings.CursorAutoMove)
        return stop();

    const POINT pointer = platform::host().pointer_position();
    if (!placed_ || !same(pointer, *placed_)) {
        if (placed_ && ++interruptions_ == interruptions_to_give_up)
            return stop();
        placed_ = pointer;
        x_ = pointer.x;
        y_ = pointer.y;
    }

    for (unspent_time_ += dt; unspent_time_ >= step_seconds; unspent_time_ -= step_seconds)
        step();
    if (!same(*placed_, pointer))
        platform::host().set_pointer_position(*placed_);
    if (same(*placed_, *target_))
        stop();
}

void PointerGlider::step()
{
    x_ = glide(x_, target_->x);
    y_ = glide(y_, target_->y);
    placed_ = POINT{static_cast<int>(x_), static_cast<int>(y_)};
}
