#pragma once

namespace app {

/// Shows the cursor of `MouseCursorType` in the look that the player chose: through the desktop, or
/// with "HWCursor" off, drawn into the frame.
void UpdateMouseCursor();

void release_cursor();

} // namespace app
