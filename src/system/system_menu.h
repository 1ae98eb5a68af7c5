#pragma once

// The system menu that the player opens over the running game.

/// Closes the system menu and what was opened from it, or opens it when it may open. True when it
/// opened or closed.
bool ToggleSystemMenu();
