#pragma once

// The first window of a run: the "Notice" and "Settings" tabs, the manual, and the start button,
// which waits until every data archive has been indexed.

/// The launcher's ends: the game starts, or the program ends.
namespace launcher_result {
inline constexpr int start = 1;
inline constexpr int cancel = 2;
} // namespace launcher_result

/// Runs the launcher: 1 when the player starts the game, 2 when the program is to end.
int RunLauncher();
