#include "ui/menu2/input_reader.h"

#include "corex/app_settings.h"
#include "corex/clock.h"
#include "device/input/input_snapshot.h"
#include "platform/host/host.h"
#include "ui/menu2/widget.h"

#include <cmath>
#include <utility>

namespace menu2 {
namespace {

using enum Input_ID;

constexpr double long_cancel_delay = 0.5;
constexpr double stick_threshold = 0.5;

struct KeyMeaning {
    int key;
    Input_ID plain;
    Input_ID shifted = plain;
};

constexpr KeyMeaning key_meanings[] = {
    {VK_UP, up},
    {VK_NUMPAD8, up},
    {VK_DOWN, down},
    {VK_NUMPAD2, down},
    {VK_LEFT, left},
    {VK_NUMPAD4, left},
    {VK_RIGHT, right},
    {VK_NUMPAD6, right},
    {VK_PRIOR, page_up, page_left},
    {VK_NEXT, page_down, page_right},
    {VK_HOME, top, first_column},
    {VK_END, bottom, last_column},
    {VK_TAB, next, previous},
    {VK_RETURN, decide},
    {VK_NUMPAD_ENTER, decide},
    {VK_ESCAPE, cancel},
    {VK_BACK, cancel},
    {VK_SPACE, cancel},
};

constexpr std::pair<int, Input_ID> pad_meanings[] = {
    {pad_button::a, decide},
    {pad_button::y, decide},
    {pad_button::b, cancel},
    {pad_button::x, cancel},
    {pad_button::left_shoulder, page_up},
    {pad_button::right_shoulder, page_down},
    {pad_button::back, previous},
    {pad_button::start, next},
};

constexpr std::pair<int, Input_ID> mouse_meanings[] = {
    {mouse_button::left, left_button},
    {mouse_button::right, right_button},
    {mouse_button::extra1, page_down},
    {mouse_button::extra2, page_up},
};

/// Held together, neither counts.
constexpr std::pair<Input_ID, Input_ID> opposites[] = {
    {up, down},
    {left, right},
    {page_up, page_down},
    {page_left, page_right},
    {top, bottom},
    {first_column, last_column},
    {previous, next},
    {decide, cancel},
    {left_button, right_button},
};

Input_ID stick_direction(const InputSnapshot& in)
{
    const auto share = [&](int value) {
        return value == 0 ? 0.0 : value / double(value > 0 ? in.axisMaximum : -in.axisMinimum);
    };
    const double x = share(in.pad.stickX);
    const double y = share(in.pad.stickY);
    if (std::hypot(x, y) < stick_threshold)
        return none;
    // An exact diagonal belongs to the direction that follows it clockwise.
    if (-y < x && x <= y)
        return down;
    if (x < y && y <= -x)
        return left;
    return y <= x && x < -y ? up : right;
}

std::uint32_t read_modifiers(const InputSnapshot& in)
{
    return (in.shiftDown() ? input_flag::shift : 0) | (in.controlDown() ? input_flag::control : 0) |
           (in.altDown() ? input_flag::alt : 0) |
           (in.mouseDown(mouse_button::left) ? input_flag::left_button : 0) |
           (in.mouseDown(mouse_button::right) ? input_flag::right_button : 0) |
           (in.mouseDown(mouse_button::middle) ? input_flag::middle_button : 0);
}

} // namespace

void CInputReader::Reset()
{
    keys_ = {};
    wheel_accumulator_ = input_snapshot().wheelHalfStepLessOne;
    move_pending_ = true;
}

void CInputReader::Read(bool long_cancel_in_front, std::vector<InputEvent>& events)
{
    const Frame frame{events, read_modifiers(input_snapshot()), GetElapsedSeconds()};
    ReadPointer(frame);
    ReadHeld();
    const bool defer_cancel = ReadLongCancel(frame, long_cancel_in_front);
    ReadReleases(frame, defer_cancel);
    ReadPresses(frame, defer_cancel);
    ReadWheel(frame);
}

void CInputReader::Queue(const Frame& frame, Input_ID id, std::uint32_t kind) const
{
    frame.events.push_back({id, frame.modifiers | kind, pointer_.x, pointer_.y});
}

void CInputReader::QueueClick(const Frame& frame, Input_ID id) const
{
    Queue(frame, id, input_flag::pressed);
    Queue(frame, id, 0);
}

POINT CInputReader::PointerNow()
{
    const platform::Host& host = platform::host();
    return host.is_active() ? host.pointer_position() : nowhere;
}

void CInputReader::ReadPointer(const Frame& frame)
{
    const POINT position = PointerNow();
    // A pointer that the game itself placed or glided, and that the player has not moved since,
    // is reported as lying still: it would otherwise take the cursor from the row the keys chose,
    // in the menu it was carried to or in the next one to come up under it.
    const bool changed = std::exchange(pointer_, position) != position;
    const bool moved = changed && !platform::host().pointer_placed_by_game();
    if (std::exchange(move_pending_, false) || changed)
        Queue(frame, pointer_moved, moved ? 0 : input_flag::recheck);
}

void CInputReader::ReadHeld()
{
    const InputSnapshot& in = input_snapshot();
    for (Key& each : keys_)
        each.held = false;
    for (const auto& [code, plain, shifted] : key_meanings)
        key(in.shiftDown() ? shifted : plain).held |= in.keyDown(code);
    for (const auto& [button, id] : pad_meanings)
        key(id).held |= in.padDown(button);
    for (const auto& [button, id] : mouse_meanings)
        key(id).held |= in.mouseDown(button);
    if (const Input_ID direction = stick_direction(in); direction != none)
        key(direction).held = true;

    for (const auto& [one, other] : opposites)
        if (key(one).held && key(other).held)
            key(one).held = key(other).held = false;
}

/// Fires a cancel that has been held long enough. True when a press of cancel must wait for its
/// release, to see whether it becomes such a hold.
bool CInputReader::ReadLongCancel(const Frame& frame, bool in_front)
{
    using Phase = CWidget::CLongCancel::Phase;
    const auto hold = CurrentLongCancel();
    if (!hold)
        return false;
    const bool disarmed = hold->phase == Phase::holding && !std::isfinite(hold->deadline);

    if (!key(cancel).held && !key(right_button).held) {
        *hold = {.phase = Phase::idle};
        return in_front && !disarmed;
    }
    if (std::exchange(hold->phase, Phase::holding) == Phase::idle)
        hold->deadline = frame.now + long_cancel_delay;
    if (frame.now >= hold->deadline) {
        if (key(cancel).held)
            Queue(frame, cancel, input_flag::pressed);
        else
            QueueClick(frame, right_button);
        key(cancel).state = key(right_button).state = KeyState::unknown;
    }
    return in_front && !disarmed;
}

void CInputReader::ReadReleases(const Frame& frame, bool defer_cancel)
{
    for (int index = 0; index < std::ssize(keys_); ++index) {
        const Input_ID id{index};
        if (!key(id).held && std::exchange(key(id).state, KeyState::up) == KeyState::down)
            Queue(frame, id, id == cancel && defer_cancel ? input_flag::pressed : 0);
    }
}

void CInputReader::ReadPresses(const Frame& frame, bool defer_cancel)
{
    const RepeatTimer::Rate& rate = input_snapshot().repeatRate;
    for (int index = 0; index < std::ssize(keys_); ++index) {
        const Input_ID id{index};
        Key& held = key(id);
        if (!held.held || held.state == KeyState::unknown)
            continue;
        const bool fresh = std::exchange(held.state, KeyState::down) == KeyState::up;
        if (id == cancel && defer_cancel)
            continue;
        if (fresh) {
            held.next_repeat = frame.now + rate.delay;
            Queue(frame, id, input_flag::pressed);
        } else if (frame.now >= held.next_repeat) {
            // A late frame is made up for by half.
            held.next_repeat += rate.interval + (frame.now - held.next_repeat) * 0.5;
            Queue(frame, id, input_flag::pressed | input_flag::repeated);
        }
    }
}

void CInputReader::ReadWheel(const Frame& frame)
{
    const InputSnapshot& in = input_snapshot();
    if (!AppSettings.WheelEnable || in.wheelHalfStep <= 0)
        return;
    wheel_accumulator_ += in.mouse.wheel;
    if (wheel_accumulator_ < -in.wheelHalfStep) {
        wheel_accumulator_ = in.wheelHalfStepLessOne;
        QueueClick(frame, wheel_down);
    } else if (wheel_accumulator_ > in.wheelHalfStep) {
        wheel_accumulator_ = -in.wheelHalfStepLessOne;
        QueueClick(frame, wheel_up);
    }
}

} // namespace menu2
