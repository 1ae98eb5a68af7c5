#pragma once

#include "platform/input/pads.h"

#include <string_view>

namespace platform {

/// The headless host's pad: a gamepad on port 0 that a play script works by name. It plugs itself
/// in when it is first touched.
class ScriptedPads final : public Pads {
public:
    /// Holds or releases "Pad1" to "Pad10", "PadUp", "PadDown", "PadLeft", "PadRight" or one of the
    /// triggers "PadLT" and "PadRT". False for any other name.
    bool set(std::string_view name, bool down);

    std::optional<XINPUT_GAMEPAD> gamepad(std::uint32_t port) override;
    std::vector<JoystickInfo> joysticks() override { return {}; }
    std::optional<DIJOYSTATE2> joystick(const PadGuid&) override { return std::nullopt; }

    /// What port 0 reports; empty while unplugged.
    std::optional<XINPUT_GAMEPAD> state;
};

} // namespace platform
