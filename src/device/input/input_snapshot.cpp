#include "device/input/input_snapshot.h"

#include "device/input/di_application.h"
#include "platform/host/host.h"

#include <span>

namespace {

bool is_down(std::span<const std::uint8_t> states, int code)
{
    return code >= 0 && code < std::ssize(states) && (states[code] & input_down) != 0;
}

/// Down in `states` but not in `others`.
bool only_in(std::span<const std::uint8_t> states, std::span<const std::uint8_t> others, int code)
{
    return is_down(states, code) && !is_down(others, code);
}

bool fires(std::span<const RepeatTimer> timers, int code)
{
    return code >= 0 && code < std::ssize(timers) && timers[code].fires();
}

} // namespace

void RepeatTimer::update(bool down, bool was_down, double now, const Rate& rate)
{
    held_ = down;
    fires_ = down && (!was_down || next_ <= now);
    if (fires_)
        next_ = now + (was_down ? rate.interval : rate.delay);
}

bool InputSnapshot::keyDown(int key) const
{
    return is_down(keys, key);
}

bool InputSnapshot::keyPressed(int key) const
{
    return only_in(keys, keysPrevious, key);
}

bool InputSnapshot::keyReleased(int key) const
{
    return only_in(keysPrevious, keys, key);
}

bool InputSnapshot::keyFires(int key) const
{
    return fires(keyRepeat, key);
}

bool InputSnapshot::mouseDown(int button) const
{
    return is_down(mouse.buttons, button);
}

bool InputSnapshot::mousePressed(int button) const
{
    return only_in(mouse.buttons, mousePrevious.buttons, button);
}

bool InputSnapshot::mouseReleased(int button) const
{
    return only_in(mousePrevious.buttons, mouse.buttons, button);
}

bool InputSnapshot::padDown(int button) const
{
    return is_down(pad.rgbButtons, button);
}

bool InputSnapshot::padPressed(int button) const
{
    return only_in(pad.rgbButtons, padPrevious.rgbButtons, button);
}

bool InputSnapshot::padReleased(int button) const
{
    return only_in(padPrevious.rgbButtons, pad.rgbButtons, button);
}

bool InputSnapshot::padFires(int button) const
{
    return fires(padRepeat, button);
}

bool InputSnapshot::stickPushed(const PadState& state, StickDirection direction) const
{
    switch (direction) {
    case StickDirection::left: return state.stickX <= -directionThreshold;
    case StickDirection::right: return state.stickX >= directionThreshold;
    case StickDirection::up: return state.stickY <= -directionThreshold;
    case StickDirection::down: return state.stickY >= directionThreshold;
    }
    return false;
}

bool InputSnapshot::stickFires(StickDirection direction) const
{
    return fires(stickRepeat, static_cast<int>(direction));
}

int InputSnapshot::triggers() const
{
    return gamepad ? static_cast<int>(gamepad->current.buttons >> GamepadState::trigger_shift) : 0;
}

const InputSnapshot& input_snapshot()
{
    static const InputSnapshot idle;
    const InputSnapshot* const live = DIApplication::instance();
    return live ? *live : idle;
}

bool key_triggered(std::uint32_t key)
{
    return input_snapshot().keyPressed(static_cast<int>(key));
}

int QueryPointerState()
{
    return input_snapshot().triggers();
}

std::int32_t pad_shortcut_number(const InputSnapshot& in)
{
    const int page = QueryPointerState();
    if (page != pad_trigger::left && page != pad_trigger::right)
        return 0;
    const std::int32_t base = page == pad_trigger::left ? 0 : 5;
    for (int button = pad_button::a; button <= pad_button::y; ++button)
        if (in.padPressed(button))
            return base + button + 1;
    if (in.padPressed(pad_button::left_shoulder) || in.padPressed(pad_button::right_shoulder))
        return base + 5;
    return 0;
}

std::uint32_t GetMouseKeyFlags()
{
    return platform::has_host() ? platform::host().mouse_key_flags() : 0;
}
