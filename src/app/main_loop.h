#pragma once

#include <optional>

namespace app {

/// Runs messages and frames until the game quits, and returns its exit code.
int run_main_loop();

/// One turn of the loop for a caller that keeps the time itself: every queued message, then the
/// frame if one is due. Returns the exit code when the game has quit.
std::optional<int> run_loop_once();

} // namespace app
