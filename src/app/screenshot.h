#pragma once

#include "platform/gfx/image.h"

#include <string>

namespace app {

/// The values of the setting "CaptureFormat".
enum class capture_format_t { bmp, jpeg, png };

capture_format_t capture_format();
void set_capture_format(capture_format_t format);

/// The picture as the player sees it.
platform::Image last_frame();

/// Writes the last frame into the folder "image" of the player's documents, under a new name, and
/// returns its path. On failure the player is told, and the path is empty.
std::u16string save_screenshot();

} // namespace app
