#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/types.h"

#include <vector>

namespace platform {

/// One monitor and the picture sizes that full screen can show on it. Full screen letterboxes the
/// picture in a borderless window, so each size up to the monitor's own serves, at its rate.
struct display_t {
    RECT monitor{};
    std::vector<D3DDISPLAYMODE> modes;
};

/// The monitors, the primary one first. Without a desktop, one of the host's desktop size.
std::vector<display_t> displays();

} // namespace platform
