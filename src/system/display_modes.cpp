#include "system/display_modes.h"

#include "corex/app_settings.h"
#include "platform/host/host.h"

#include <algorithm>
#include <cmath>
#include <tuple>

display_mode_list_t FullScreenModeList;
display_mode_list_t WindowSizeList;

namespace {

constexpr std::uint32_t smallest_width = 800, smallest_height = 600;

} // namespace

std::function<std::vector<platform::display_t>()>& display_source()
{
    static std::function<std::vector<platform::display_t>()> source = platform::displays;
    return source;
}

int display_mode_key(const D3DDISPLAYMODE& mode)
{
    const double scale = std::min(static_cast<double>(mode.Width) / design_width,
                                  static_cast<double>(mode.Height) / design_height);
    return static_cast<int>(std::trunc(scale * 10000));
}

void EnumerateDisplayModes(display_mode_list_t& list, SIZE desktop, bool windowed, D3DFORMAT format)
{
    list.clear();
    const std::vector<platform::display_t> adapters = display_source()();
    const std::size_t count =
        windowed ? std::min<std::size_t>(1, adapters.size()) : adapters.size();
    for (std::size_t adapter = 0; adapter < count; ++adapter) {
        const RECT& monitor = adapters[adapter].monitor;
        const bool bounded = !windowed && adapter > 0;
        for (const D3DDISPLAYMODE& mode : adapters[adapter].modes) {
            if (mode.Width < smallest_width || mode.Height < smallest_height ||
                mode.Format != format)
                continue;
            if (bounded && (mode.Width > static_cast<std::uint32_t>(monitor.right - monitor.left) ||
                            mode.Height > static_cast<std::uint32_t>(monitor.bottom - monitor.top)))
                continue;
            if (windowed) {
                const bool smaller = mode.Width < static_cast<std::uint32_t>(desktop.cx) &&
                                     mode.Height < static_cast<std::uint32_t>(desktop.cy);
                const bool listed = std::ranges::any_of(list, [&](const auto& entry) {
                    return entry.mode.Width == mode.Width && entry.mode.Height == mode.Height;
                });
                if (!smaller || listed)
                    continue;
            }
            list.push_back({mode, static_cast<std::uint32_t>(adapter)});
        }
    }
}

bool CompareDisplayModes(const display_mode_entry_t& a, const display_mode_entry_t& b)
{
    const auto order = [](const display_mode_entry_t& entry) {
        return std::tuple(display_mode_key(entry.mode), entry.mode.Width, entry.mode.Height,
                          entry.mode.RefreshRate, entry.adapter);
    };
    return order(a) < order(b);
}

RECT GetMonitorRect(std::uint32_t adapter)
{
    const std::vector<platform::display_t> adapters = display_source()();
    if (adapter < adapters.size())
        return adapters[adapter].monitor;
    const SIZE desktop = platform::has_host() ? platform::host().desktop_size() : SIZE{0, 0};
    return {0, 0, desktop.cx, desktop.cy};
}
