#pragma once

#include "platform/basic_types.h"

#include <cstdint>
#include <memory>

class D3DTexture;

namespace menu2 {

/// The file "mainFrame": the measures of the standard frame, in its pictures' pixels.
struct FrameMetrics {
    std::int32_t corner_x = 0; ///< 0 takes half of the picture.
    std::int32_t corner_y = 0;
    RECT inset;                    ///< From each outer edge of the border to the fill.
    std::int32_t bar_distance = 0; ///< Of a scroll bar, outward from its edge of the menu.
    std::int32_t bar_shift = 0;    ///< Along that edge.
    POINT up_button;               ///< Each from the middle of its edge of the menu.
    POINT down_button;
    POINT left_button;
    POINT right_button;
};

static_assert(sizeof(FrameMetrics) == 64);

/// The pictures "frame0" to "frame5".
enum class FramePicture { fill, sides, top_bottom, corners, scroll_bar, side_buttons };

/// Read on first use; all zero when the file is missing or of another size.
const FrameMetrics& GetFrameMetrics();

/// Null when it cannot be loaded; the next request tries again.
std::shared_ptr<D3DTexture> GetFrameTexture(FramePicture picture);

void LoadFrameResources();
void ReleaseFrameResources();

} // namespace menu2
