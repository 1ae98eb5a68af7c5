// How a pad of either kind becomes the one pad snapshot.

#include "device/input/di_application.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr int trigger_threshold = 30;
constexpr int trigger_travel = 255;

/// The two ends of an axis; 0 is its centre.
struct AxisRange {
    int minimum;
    int maximum;

    /// Where `value`, an axis of the range `from`, lies on this one.
    int scale(int value, AxisRange from) const
    {
        return value < 0 ? value * minimum / from.minimum : value * maximum / from.maximum;
    }

    AxisRange inverted() const { return {maximum, minimum}; }

    /// A stick and a d-pad as one axis. A stick near its centre is only drift, and gives way.
    int combine(int stick, int extra) const
    {
        const auto strong = [this](int value) {
            return value < minimum / 3 || value > maximum / 3;
        };
        int combined = extra;
        if (strong(stick))
            combined = strong(extra) ? (stick + extra) / 2 : stick;
        return std::clamp(combined, minimum, maximum);
    }
};

constexpr AxisRange device_range{-32768, 32767};

int d_pad_axis(bool negative, bool positive)
{
    return (negative ? device_range.minimum : 0) + (positive ? device_range.maximum : 0);
}

struct DPad {
    explicit DPad(std::uint16_t buttons)
        : up(buttons & XINPUT_GAMEPAD_DPAD_UP), right(buttons & XINPUT_GAMEPAD_DPAD_RIGHT),
          down(buttons & XINPUT_GAMEPAD_DPAD_DOWN), left(buttons & XINPUT_GAMEPAD_DPAD_LEFT)
    {
    }

    bool any() const { return up || right || down || left; }

    bool up;
    bool right;
    bool down;
    bool left;
};

GamepadState gamepad_state(const XINPUT_GAMEPAD& device)
{
    const int triggers = (device.bLeftTrigger > trigger_threshold ? pad_trigger::left : 0) |
                         (device.bRightTrigger > trigger_threshold ? pad_trigger::right : 0);
    GamepadState state{device};
    state.buttons = device.wButtons | triggers << GamepadState::trigger_shift;
    state.stickX = device.sThumbLX;
    state.stickY = device.sThumbLY;
    if (const DPad d_pad(device.wButtons); d_pad.any()) {
        state.stickX = device_range.combine(state.stickX, d_pad_axis(d_pad.left, d_pad.right));
        state.stickY = device_range.combine(state.stickY, d_pad_axis(d_pad.down, d_pad.up));
    }
    return state;
}

/// A gamepad as a joystick would report it: y grows downwards, and the triggers share one axis.
DIJOYSTATE2 as_joystick(const XINPUT_GAMEPAD& device, AxisRange range)
{
    DIJOYSTATE2 state;
    state.lX = range.scale(device.sThumbLX, device_range);
    state.lY = range.inverted().scale(device.sThumbLY, device_range);
    state.lRx = range.scale(device.sThumbRX, device_range);
    state.lRy = range.inverted().scale(device.sThumbRY, device_range);
    state.lZ =
        range.scale(device.bLeftTrigger - device.bRightTrigger, {-trigger_travel, trigger_travel});

    const DPad d_pad(device.wButtons);
    state.rgdwPOV[0] = platform::pov_from_directions(d_pad.up, d_pad.right, d_pad.down, d_pad.left);
    for (std::size_t i = 0; i < platform::gamepad_button_order.size(); ++i)
        if (device.wButtons & platform::gamepad_button_order[i])
            state.rgbButtons[i] = input_down;
    return state;
}

/// Adds the hat's axes and the effective stick.
PadState with_effective_stick(const DIJOYSTATE2& device, const DIDEVCAPS& caps, AxisRange range)
{
    PadState state{device};
    state.stickX = state.lX;
    state.stickY = state.lY;
    if (caps.dwPOVs == 0 || state.rgdwPOV[0] == pov_centred)
        return state;

    const float degrees_from_right = static_cast<float>(state.rgdwPOV[0]) / 100.0f + 270.0f;
    const float angle = degrees_from_right / 360.0f * 2.0f * std::numbers::pi_v<float>;
    const auto to_axis = [range](float unit) {
        return static_cast<int>(unit *
                                static_cast<float>(unit < 0 ? -range.minimum : range.maximum));
    };
    state.povX = to_axis(std::cos(angle));
    state.povY = to_axis(std::sin(angle));
    state.stickX = range.combine(state.lX, state.povX);
    state.stickY = range.combine(state.lY, state.povY);
    return state;
}

} // namespace

HRESULT DIApplication::takePad()
{
    padPrevious = std::exchange(pad, {});
    if (joystick)
        return takeJoystick();
    return gamepad ? takeGamepad() : S_OK;
}

HRESULT DIApplication::takeJoystick()
{
    auto device = platform::Pads::current().joystick(joystick->guid);
    if (!device)
        return DIERR_UNPLUGGED;

    const AxisRange range{axisMinimum, axisMaximum};
    for (int* axis :
         {&device->lX, &device->lY, &device->lZ, &device->lRx, &device->lRy, &device->lRz})
        *axis = range.scale(*axis, device_range);
    pad = with_effective_stick(*device, padCaps, range);
    return S_OK;
}

HRESULT DIApplication::takeGamepad()
{
    gamepad->previous = std::exchange(gamepad->current, {});
    const auto device = platform::Pads::current().gamepad(gamepad->userIndex);
    if (!device)
        return S_FALSE;

    const AxisRange range{axisMinimum, axisMaximum};
    gamepad->current = gamepad_state(*device);
    pad = with_effective_stick(as_joystick(*device, range), padCaps, range);
    return S_OK;
}
