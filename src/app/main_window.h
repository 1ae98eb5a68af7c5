#pragma once

#include "app/start_up.h"

namespace app {

/// Opens the window with its menu bar, where it last stood.
start_result_t CreateMainWindow();

/// Ends the game without a question: the main loop stops, with `exit_code`, at its next turn.
void quit(int exit_code = 0);

/// Carries out a request of `SetScreenMode`. When the device cannot follow, the old mode returns.
void switch_screen_mode_if_asked();

/// Resets the device to the present settings.
bool reset_device();

} // namespace app
