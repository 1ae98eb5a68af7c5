#pragma once

// A logout, a shutdown or Ctrl+C in a terminal asks the program to end (SIGTERM, SIGHUP, SIGINT):
// the game then ends as the player's Exit ends it, not as a crash. A handler may do next to
// nothing safely, so it only writes a byte into a pipe; the host reads the pipe in its loop, and a
// desktop host wakes for it even inside a modal dialog.
namespace platform {

/// Catches the ending signals from now on; once is enough.
void install_ending_signals();
/// Gives the ending signals back their usual effect.
void uninstall_ending_signals();
/// The pipe's end that is readable once an ending signal has come; -1 before the install.
int ending_signal_descriptor();
/// Whether an ending signal has come since the last call; it empties the pipe.
bool take_ending_signal();

} // namespace platform
