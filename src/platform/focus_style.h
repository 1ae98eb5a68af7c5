#pragma once

namespace platform {

/// Lets the dialogs' look show which push button has the keys. The usual look draws a button
/// with the keys like the default button, so a player walking a dialog by Tab lost the focus on
/// the button that Enter presses anyway; this draws a ring inside the button that has them.
void install_focus_style();

} // namespace platform
