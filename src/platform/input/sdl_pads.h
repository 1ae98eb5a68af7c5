#pragma once

#include "platform/input/pads.h"

#include <memory>

namespace platform {

/// The desktop's pads. A game controller takes the lowest free port when it is plugged in and keeps
/// it until it is pulled out; whatever SDL knows no layout for is a joystick.
class SdlPads final : public Pads {
public:
    SdlPads();
    ~SdlPads() override;

    std::optional<XINPUT_GAMEPAD> gamepad(std::uint32_t port) override;
    std::vector<JoystickInfo> joysticks() override;
    std::optional<DIJOYSTATE2> joystick(const PadGuid& guid) override;

private:
    class Devices;

    /// Starts SDL on first use, so that a player who has switched pads off never pays for it.
    Devices& refreshed_devices();

    std::unique_ptr<Devices> devices_;
};

} // namespace platform
