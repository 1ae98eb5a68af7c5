#pragma once

namespace app {

/// Pauses or resumes the game together with its music and looping sounds.
void set_paused(bool paused);

/// The window has got or lost the focus.
void on_activation_changed(bool active);

/// Counts the menus that are open; time stands still while there is one.
void on_menu_opened();
void on_menu_closed();

/// Paused, out of sight or behind a menu: no time passes, and the main loop sleeps.
bool is_standing_still();

void reset_pause();

} // namespace app
