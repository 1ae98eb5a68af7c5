#pragma once

#include "platform/host/window_message.h"

namespace app {

/// Receives every message of the game's window.
void MainWndProc(const WindowMessage& message);

} // namespace app
