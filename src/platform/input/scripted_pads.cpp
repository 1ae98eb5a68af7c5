#include "platform/input/scripted_pads.h"

namespace platform {
namespace {

/// The wButtons bit of a name; 0 when it names none.
std::uint16_t button_named(std::string_view name)
{
    constexpr std::pair<std::string_view, std::uint16_t> directions[] = {
        {"PadUp", XINPUT_GAMEPAD_DPAD_UP},
        {"PadDown", XINPUT_GAMEPAD_DPAD_DOWN},
        {"PadLeft", XINPUT_GAMEPAD_DPAD_LEFT},
        {"PadRight", XINPUT_GAMEPAD_DPAD_RIGHT},
    };
    for (const auto& [direction, bit] : directions)
        if (name == direction)
            return bit;
    for (std::size_t index = 0; index < gamepad_button_order.size(); ++index)
        if (name == "Pad" + std::to_string(index + 1))
            return gamepad_button_order[index];
    return 0;
}

} // namespace

bool ScriptedPads::set(std::string_view name, bool down)
{
    XINPUT_GAMEPAD pad = state.value_or(XINPUT_GAMEPAD{});
    if (name == "PadLT")
        pad.bLeftTrigger = down ? 255 : 0;
    else if (name == "PadRT")
        pad.bRightTrigger = down ? 255 : 0;
    else if (const std::uint16_t bit = button_named(name))
        pad.wButtons = static_cast<std::uint16_t>(down ? pad.wButtons | bit : pad.wButtons & ~bit);
    else
        return false;
    state = pad;
    return true;
}

std::optional<XINPUT_GAMEPAD> ScriptedPads::gamepad(std::uint32_t port)
{
    return port == 0 ? state : std::nullopt;
}

} // namespace platform
