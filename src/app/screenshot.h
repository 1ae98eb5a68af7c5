#pragma once

#include "platform/gfx/image.h"

#include <cstdint>
#include <string>
#include <vector>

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

/// A screenshot as it was written; an empty path when it could not be.
struct saved_screenshot_t {
    std::u16string path;
    const char* content_type = nullptr;
    std::vector<std::uint8_t> bytes;
};

saved_screenshot_t saved_screenshot();

/// The story allows it, the network is on and an upload server is set.
bool can_upload_screenshot();
/// Saves a screenshot as `save_screenshot` does and, where an upload is allowed, sends it to the
/// upload server and tells the player whether it arrived.
void save_and_upload_screenshot();

} // namespace app
