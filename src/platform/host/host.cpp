#include "platform/host/host.h"

#include "platform/ending_signals.h"
#include "platform/host/key_names.h"
#include "platform/input/virtual_keys.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

namespace platform {
namespace {

Host* current_host = nullptr;

struct ButtonCodes {
    int virtual_key;
    std::uint32_t flag;
    std::uint32_t down_message;
    std::uint32_t up_message;
    int extra_number;
};

/// In the order of `MouseButton`.
constexpr std::array<ButtonCodes, 5> button_codes{{
    {VK_LBUTTON, MK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP, 0},
    {VK_RBUTTON, MK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP, 0},
    {VK_MBUTTON, MK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP, 0},
    {VK_XBUTTON1, MK_XBUTTON1, WM_XBUTTONDOWN, WM_XBUTTONUP, 1},
    {VK_XBUTTON2, MK_XBUTTON2, WM_XBUTTONDOWN, WM_XBUTTONUP, 2},
}};

int unsided(int virtual_key)
{
    switch (virtual_key) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    case VK_NUMPAD_ENTER: return VK_RETURN;
    default: return virtual_key;
    }
}

WindowMessage input_message(const RawInput& input)
{
    return {WM_INPUT, 0, 0, input};
}

} // namespace

Host& host()
{
    assert(current_host && "no host exists");
    return *current_host;
}

bool has_host()
{
    return current_host != nullptr;
}

Host::Host()
{
    assert(!current_host && "there is one host at a time");
    current_host = this;
}

Host::~Host()
{
    current_host = nullptr;
}

void Host::set_window_procedure(WindowProcedure procedure)
{
    procedure_ = std::move(procedure);
}

void Host::post(const WindowMessage& message)
{
    queue_.push_back(message);
}

void Host::send(const WindowMessage& message)
{
    // A copy, because the message may be the one that takes the procedure away.
    if (const WindowProcedure procedure = procedure_)
        procedure(message);
}

void Host::discard_messages(std::uint32_t first, std::uint32_t last)
{
    std::erase_if(queue_, [&](const WindowMessage& m) { return first <= m.id && m.id <= last; });
}

void Host::discard_input_messages()
{
    discard_messages(WM_KEYDOWN, WM_UNICHAR);
    discard_messages(WM_LBUTTONDOWN, WM_MOUSEHWHEEL);
}

std::optional<WindowMessage> Host::take_message(bool wait)
{
    end_requested();
    // Not only when the queue is empty: a message may post itself again until a key comes up.
    if (queue_.empty() || takes_before_collecting_ == 0) {
        collect_events(wait && queue_.empty());
        takes_before_collecting_ = queue_.size();
    }
    if (queue_.empty())
        return std::nullopt;
    --takes_before_collecting_;
    const WindowMessage message = queue_.front();
    queue_.pop_front();
    return message;
}

void Host::set_accelerators(std::vector<Accelerator> accelerators)
{
    accelerators_ = std::move(accelerators);
}

const Accelerator* Host::find_accelerator(int unsided_key) const
{
    const auto found = std::ranges::find_if(accelerators_, [&](const Accelerator& accelerator) {
        return accelerator.key == unsided_key && accelerator.alt == is_key_down(VK_MENU);
    });
    return found == accelerators_.end() ? nullptr : &*found;
}

bool Host::is_key_down(int virtual_key) const
{
    switch (virtual_key) {
    case VK_SHIFT: return keys_[VK_LSHIFT] || keys_[VK_RSHIFT];
    case VK_CONTROL: return keys_[VK_LCONTROL] || keys_[VK_RCONTROL];
    case VK_MENU: return keys_[VK_LMENU] || keys_[VK_RMENU];
    default: return virtual_key >= 0 && virtual_key < 256 && keys_[virtual_key];
    }
}

std::uint32_t Host::mouse_key_flags() const
{
    std::uint32_t flags = 0;
    for (const ButtonCodes& button : button_codes)
        flags |= keys_[button.virtual_key] ? button.flag : 0;
    flags |= is_key_down(VK_SHIFT) ? MK_SHIFT : 0;
    flags |= is_key_down(VK_CONTROL) ? MK_CONTROL : 0;
    return flags;
}

std::u16string Host::key_name(int virtual_key) const
{
    return standard_key_name(virtual_key);
}

void Host::set_pointer_position(POINT position)
{
    if (position.x != pointer_.x || position.y != pointer_.y)
        pointer_placed_by_game_ = true;
    pointer_ = position;
    warp_pointer(position);
    post(mouse_message(WM_MOUSEMOVE, mouse_key_flags(), position));
}

void Host::report_key(int virtual_key, bool down)
{
    if (virtual_key <= 0 || virtual_key >= 255)
        return;
    if (swallowed_keys_[virtual_key]) {
        swallowed_keys_[virtual_key] = down;
        return;
    }
    if (!down && !keys_[virtual_key])
        return;
    const bool repeated = down && keys_[virtual_key];
    const int key = unsided(virtual_key);
    const Accelerator* accelerator = down ? find_accelerator(key) : nullptr;

    // Alt+Enter changes the screen mode; it must not also decide whatever is on the screen.
    if (accelerator && accelerator->alt && !repeated) {
        swallowed_keys_[virtual_key] = true;
        post(command_message(accelerator->command));
        return;
    }

    keys_[virtual_key] = down;
    if (!repeated) {
        const auto code = static_cast<std::uint8_t>(virtual_key);
        post(input_message({.kind = RawInput::Kind::key, .code = code, .down = down}));
    }
    if (!accelerator) {
        const LPARAM flags = repeated ? WindowMessage::key_repeat_flag : 0;
        post({down ? WM_KEYDOWN : WM_KEYUP, static_cast<WPARAM>(key), flags});
    } else if (!repeated) {
        post(command_message(accelerator->command));
    }
}

void Host::report_text(std::u16string_view text)
{
    for (const char16_t unit : text)
        post({WM_CHAR, unit});
}

void Host::report_button(MouseButton button, bool down)
{
    const auto number = static_cast<std::uint8_t>(button);
    const ButtonCodes& codes = button_codes[number];
    if (keys_[codes.virtual_key] == down)
        return;
    keys_[codes.virtual_key] = down;
    post(input_message({.kind = RawInput::Kind::button, .code = number, .down = down}));
    const WPARAM flags = make_words(static_cast<int>(mouse_key_flags()), codes.extra_number);
    post(mouse_message(down ? codes.down_message : codes.up_message, flags, pointer_));
}

void Host::report_motion(POINT position)
{
    const int dx = position.x - pointer_.x;
    const int dy = position.y - pointer_.y;
    if (dx == 0 && dy == 0)
        return;
    pointer_ = position;
    pointer_placed_by_game_ = false;
    post(input_message({.kind = RawInput::Kind::motion, .dx = dx, .dy = dy}));
    post(mouse_message(WM_MOUSEMOVE, mouse_key_flags(), position));
}

void Host::report_wheel(int delta)
{
    if (delta == 0)
        return;
    post(input_message({.kind = RawInput::Kind::wheel, .wheel = delta}));
    const WPARAM flags = make_words(static_cast<int>(mouse_key_flags()), delta);
    post(mouse_message(WM_MOUSEWHEEL, flags, pointer_));
}

void Host::report_activation(bool active)
{
    if (!active)
        release_everything();
    post({WM_ACTIVATEAPP, active});
    post({WM_ACTIVATE, active});
}

void Host::release_everything()
{
    for (std::size_t button = 0; button < button_codes.size(); ++button)
        report_button(static_cast<MouseButton>(button), false);
    for (int key = 0; key < 256; ++key)
        report_key(key, false);
}

void Host::report_close()
{
    if (close_enabled_)
        post({WM_CLOSE});
}

bool Host::end_requested()
{
    if (take_ending_signal() && !std::exchange(end_requested_, true))
        post({WM_NULL});
    return end_requested_;
}

} // namespace platform

namespace platform {
namespace {

std::map<int, std::u16string>& button_texts()
{
    static std::map<int, std::u16string> texts;
    return texts;
}

} // namespace

void set_message_box_button_texts(std::map<int, std::u16string> texts)
{
    button_texts() = std::move(texts);
}

const std::u16string* message_box_button_text(int answer)
{
    const auto found = button_texts().find(answer);
    return found == button_texts().end() || found->second.empty() ? nullptr : &found->second;
}

} // namespace platform
