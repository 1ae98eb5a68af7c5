// How the input object chooses its pad and describes it.

#include "device/input/di_application.h"

#include "corex/hresult_text.h"
#include "corex/log.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int axis_range = 1000;
constexpr std::uint8_t standard_game_pad = 2;

std::optional<std::uint32_t> first_connected_port()
{
    for (std::uint32_t port = 0; port < platform::gamepad_ports; ++port)
        if (platform::Pads::current().gamepad(port))
            return port;
    return std::nullopt;
}

/// What the report calls each device type.
constexpr std::pair<std::uint8_t, const char*> type_names[] = {
    {0x12, "mouse"},
    {0x13, "keyboard"},
    {platform::pad_type::joystick, "joystick"},
    {platform::pad_type::game_pad, "game pad"},
    {platform::pad_type::steering, "steering type"},
    {platform::pad_type::flight, "for Flight Simulator"},
    {0x18, "for 1st person"},
    {0x1A, "screen pointer"},
    {0x1B, "remote control device"},
    {platform::pad_type::supplemental, "supplemental"},
};

const char* type_name(std::uint8_t type)
{
    const auto found =
        std::ranges::find(type_names, type, &std::pair<std::uint8_t, const char*>::first);
    return found != std::end(type_names) ? found->second : "unknown";
}

} // namespace

HRESULT DIApplication::SetPadDevice(const platform::PadGuid* guid, std::uint32_t userIndex)
{
    DIApplication* const self = instance();
    if (!self)
        return E_FAIL;
    self->gamepad.reset();
    self->joystick.reset();
    self->padCaps = {};

    if (!guid && userIndex >= platform::gamepad_ports)
        userIndex = first_connected_port().value_or(any_user);

    HRESULT result = S_OK;
    if (userIndex < platform::gamepad_ports)
        self->selectGamepad(userIndex);
    else
        result = self->selectJoystick(guid);

    self->padButtonCount = static_cast<int>(self->padCaps.dwButtons);
    SetPadRange();
    return log_if_failed("DIApplication::SetPadDevice", result);
}

HRESULT DIApplication::SetPadRange()
{
    DIApplication* const self = instance();
    if (!self || !self->hasPad())
        return E_FAIL;
    self->axisMinimum = -axis_range;
    self->axisMaximum = axis_range;
    return S_OK;
}

void DIApplication::selectGamepad(std::uint32_t userIndex)
{
    gamepad = GamepadRecord{};
    gamepad->userIndex = userIndex;
    padCaps = {.attached = platform::Pads::current().gamepad(userIndex).has_value(),
               .type = platform::pad_type::game_pad,
               .subtype = standard_game_pad,
               .dwAxes = 5,
               .dwButtons = platform::gamepad_button_order.size(),
               .dwPOVs = 1};
}

HRESULT DIApplication::selectJoystick(const platform::PadGuid* guid)
{
    const auto attached = platform::Pads::current().joysticks();
    const auto found =
        guid ? std::ranges::find(attached, *guid, &platform::JoystickInfo::guid) : attached.begin();
    if (found == attached.end())
        return guid ? DIERR_DEVICENOTREG : S_FALSE;
    joystick = *found;
    padCaps = found->caps;
    return S_OK;
}

void DIApplication::ReportPadDevice()
{
    const InputSnapshot& input = input_snapshot();
    const DIDEVCAPS& caps = input.padCaps;
    if (input.gamepad) {
        debug_printf_narrow("Game Controller: XInput");
        debug_printf_narrow("  User index: %d", input.gamepad->userIndex);
    } else if (input.joystick) {
        const std::u16string name = utf8_to_wide(input.joystick->name);
        debug_printf_narrow("Game Controller: DirectInput");
        debug_printf_narrow("  Device name: %s(%s)", name, name);
        debug_printf_narrow("  Firmware Revision: %d", caps.dwFirmwareRevision);
        debug_printf_narrow("  Hardware Revision: %d", caps.dwHardwareRevision);
        debug_printf_narrow("  Driver Version: %d", caps.dwFFDriverVersion);
    } else {
        debug_printf_narrow("Game Controller: No devices.");
        return;
    }
    debug_printf_narrow("  Device Type: %s (0x%02x, sub:0x%02x)", type_name(caps.type), caps.type,
                        caps.subtype);
    debug_printf_narrow("  Axes: %d", caps.dwAxes);
    debug_printf_narrow("  Buttons: %d", caps.dwButtons);
    debug_printf_narrow("  POVs: %d", caps.dwPOVs);
}
