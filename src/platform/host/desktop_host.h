#pragma once

#include "platform/host/host.h"

#include <memory>

namespace platform {

/// The host of the real game: a window on the player's desktop. When there is no display to open
/// one on, it says so on the error stream and ends the program.
std::unique_ptr<Host> make_desktop_host();

} // namespace platform
