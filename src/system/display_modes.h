#pragma once

// The screen sizes the game offers: full-screen modes from every monitor, and window sizes that
// fit on the first, ordered by how much of the design size they show.

#include "platform/displays.h"
#include "platform/gfx/types.h"

#include <cstdint>
#include <functional>
#include <vector>

/// A mode and the adapter (monitor) that offers it.
struct display_mode_entry_t {
    D3DDISPLAYMODE mode;
    std::uint32_t adapter = 0;

    bool operator==(const display_mode_entry_t& other) const
    {
        return mode.Width == other.mode.Width && mode.Height == other.mode.Height &&
               mode.RefreshRate == other.mode.RefreshRate && mode.Format == other.mode.Format &&
               adapter == other.adapter;
    }
};

using display_mode_list_t = std::vector<display_mode_entry_t>;

/// Full-screen modes of every adapter, and window sizes on adapter 0.
extern display_mode_list_t FullScreenModeList;
extern display_mode_list_t WindowSizeList;

/// Where the monitors come from; a test may put fixed ones in.
std::function<std::vector<platform::display_t>()>& display_source();

/// The design size's scale that fits the mode, times 10000.
int display_mode_key(const D3DDISPLAYMODE& mode);

/// Fills `list` with the modes of `format` that qualify: at least 800 x 600; in full screen within
/// the monitor, in a window smaller than `desktop` and each size once.
void EnumerateDisplayModes(display_mode_list_t& list, SIZE desktop, bool windowed,
                           D3DFORMAT format);

/// The order of the lists: key, width, height, refresh rate, adapter.
bool CompareDisplayModes(const display_mode_entry_t& a, const display_mode_entry_t& b);

/// The monitor's rectangle; the primary one's size without a monitor of that number.
RECT GetMonitorRect(std::uint32_t adapter);
