#pragma once

namespace app {

/// Counts the frame and, with the setting "FpsVisible" on, writes the rate into the corner.
void draw_frame_rate();

void release_frame_rate();

} // namespace app
