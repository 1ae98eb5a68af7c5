#pragma once

namespace platform {

/// Lets a pad work the program's dialogs as the keys do, while a dialog is the active window:
/// - the D-pad or the left stick moves the keys on: up and left as Shift+Tab, down and right as
///   Tab. Where a control takes arrows, they go to it as arrows: a list's and a combo box's list
///   (up and down), a slider and a row of tabs (left and right), a group of radio buttons; an arrow
///   that moves nothing there, at the end of a list or a group, moves the keys on as Tab would.
///   A direction held repeats, as a key held does;
/// - A presses what has the keys, as Space does a button, a check box or a combo box and Enter
///   anything else;
/// - B closes as Escape does;
/// - the right shoulder turns to the next tab as Ctrl+Tab does, the left one back as
///   Ctrl+Shift+Tab does.
/// Every gamepad port and every joystick counts, read from `Pads::current()` on a timer that runs
/// while a dialog is up. A button or direction already held as a dialog comes does nothing until
/// it is let go. Once is enough; it needs the application object.
void install_dialog_pads();

/// Looks at the pads once, as the timer does.
void poll_dialog_pads();

} // namespace platform
