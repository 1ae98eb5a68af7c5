#pragma once

#include "platform/basic_types.h"

#include <optional>

struct D3DPRESENT_PARAMETERS;

enum screen_mode_t : int { windowed_mode = 0, full_screen_mode = 1 };

/// Asks for a screen mode. The next frame makes the switch and updates `AppSettings.windowed`.
void SetScreenMode(screen_mode_t mode);

/// The mode last asked for, once.
std::optional<screen_mode_t> take_requested_screen_mode();

/// The design size, or the largest screen of its shape that leaves room around it on the desktop.
SIZE GetStandardWindowSize();

/// What the device is created and reset with under the present settings.
D3DPRESENT_PARAMETERS BuildPresentParameters();
