#pragma once

#include "platform/host/menu_bar.h"

#include <vector>

namespace app {

/// The window's menus in the player's language. The first is "Load" and the second "Save".
platform::MenuBar make_window_menu();

std::vector<platform::Accelerator> make_accelerators();

/// Brings the items of the host's menu bar up to date; a menu is about to open.
void refresh_window_menu();

} // namespace app
