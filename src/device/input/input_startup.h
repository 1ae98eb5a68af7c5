#pragma once

#include "platform/input/pads.h"

#include <cstdint>

/// The stored "PadEnable" and "PadState".
struct PadSettings {
    bool enabled = true;
    bool state = false; ///< A device was chosen; otherwise the choice is automatic.
};

/// The stored "PadIdentity": which pad the player chose.
struct PadIdentity {
    enum class Kind : std::uint8_t { automatic, unusable, xinput, direct_input };

    Kind kind = Kind::automatic;
    std::uint32_t port = 0;   ///< Of the XInput kind.
    platform::PadGuid guid{}; ///< Of the DirectInput kind.
};

PadSettings ReadPadSettings();
PadIdentity ReadPadIdentity(bool state);

/// Creates the input object, sets up mouse, keyboard and repeat rate, opens the pad that the
/// settings ask for, and describes them in the log. Answers whether a pad is available.
bool StartInput();
