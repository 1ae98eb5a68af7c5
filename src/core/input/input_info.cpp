#include "core/input/input_info.h"

#include "core/input/input_mapping.h"
#include "corex/app_settings.h"
#include "device/input/input_snapshot.h"
#include "platform/host/host.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace pellmar::input_info {

namespace {

constexpr int direction_count = 8;

/// A push to the right and upwards, of length up to 1.
struct push_t {
    float right = 0.0f;
    float up = 0.0f;

    bool is_zero() const { return right == 0.0f && up == 0.0f; }
};

push_t key_push()
{
    const auto keys = inputter::assigned_keys();
    enum { left, up, right, down };
    const auto held = [&](std::size_t index) {
        return inputter::is_either_key_down(keys.directions[index]) ||
               inputter::is_either_key_down(keys.second_directions[index]);
    };
    return {static_cast<float>(held(right) - held(left)),
            static_cast<float>(held(up) - held(down))};
}

push_t stick_push()
{
    const InputSnapshot& in = input_snapshot();
    const auto x = static_cast<float>(in.pad.stickX);
    const auto y = static_cast<float>(in.pad.stickY);
    if (in.axisMaximum <= 0 || std::hypot(x, y) < static_cast<float>(in.directionThreshold))
        return {};
    const auto full = static_cast<float>(in.axisMaximum);
    return {x / full, -y / full};
}

std::int32_t direction_of(push_t push)
{
    if (push.is_zero())
        return -1;
    const double turns = std::atan2(push.right, push.up) / (2 * std::numbers::pi);
    return static_cast<std::int32_t>(std::lround((turns + 1) * direction_count) % direction_count);
}

} // namespace

void input_inf_t::update(const advancer::state_t& state, bool captured)
{
    cursor.captured = captured;
    if (platform::has_host()) {
        const POINT pointer = platform::host().pointer_position();
        cursor.x = static_cast<float>(pointer.x);
        cursor.y = static_cast<float>(pointer.y);
    }
    if (state.pending)
        read_mouse();
    update_direction(state);
}

void input_inf_t::mute_held_direction(double seconds)
{
    if (last_direction_ != -1)
        muted_for_ = seconds;
    direction = {};
}

void input_inf_t::read_mouse()
{
    const InputSnapshot& in = input_snapshot();
    if (in.mouse.dx != 0 || in.mouse.dy != 0 || in.mousePressed(mouse_button::left))
        inputter::pointer_mode = true;
    if (AppSettings.WheelEnable) {
        wheel_rest_ += in.mouse.wheel;
        cursor.wheel += wheel_rest_ / WHEEL_DELTA;
        wheel_rest_ %= WHEEL_DELTA;
    }
}

void input_inf_t::update_direction(const advancer::state_t& state)
{
    push_t push = key_push();
    if (push.is_zero())
        push = stick_push();

    const std::int32_t now = direction_of(push);
    const bool changed = std::exchange(last_direction_, now) != now;
    muted_for_ = now == -1 ? 0.0 : muted_for_ - state.raw_dt;

    direction = {};
    if (now == -1 || muted_for_ > 0.0)
        return;
    direction.state = changed ? direction_input_t::pressed : direction_input_t::held;
    direction.direction = now;
    direction.strength = std::min(std::hypot(push.right, push.up), 1.0f);
}

} // namespace pellmar::input_info
