#pragma once

namespace app {

/// Runs one frame, and one more at once when that asks for it. Called from within a frame, as by a
/// dialog that a script opened, it only draws.
void RunFrame();

/// Shows the last frame again.
void repaint();

/// Makes the next frame the first.
void reset_frame_clock();

} // namespace app
