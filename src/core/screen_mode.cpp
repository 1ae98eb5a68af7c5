#include "core/screen_mode.h"

#include "corex/app_settings.h"
#include "platform/gfx/types.h"
#include "platform/host/host.h"

#include <utility>

namespace {

std::optional<screen_mode_t> requested_mode;

constexpr SIZE standard_sizes[] = {
    {design_width, design_height}, {1024, 576}, {960, 540}, {800, 450}, {640, 360}};

} // namespace

void SetScreenMode(screen_mode_t mode)
{
    requested_mode = mode;
}

std::optional<screen_mode_t> take_requested_screen_mode()
{
    return std::exchange(requested_mode, std::nullopt);
}

SIZE GetStandardWindowSize()
{
    const SIZE desktop = platform::host().desktop_size();
    for (const SIZE& size : standard_sizes) {
        if (size.cx < desktop.cx && size.cy < desktop.cy)
            return size;
    }
    return std::end(standard_sizes)[-1];
}

D3DPRESENT_PARAMETERS BuildPresentParameters()
{
    D3DPRESENT_PARAMETERS parameters;
    parameters.BackBufferWidth = static_cast<std::uint32_t>(AppSettings.ScreenWidth);
    parameters.BackBufferHeight = static_cast<std::uint32_t>(AppSettings.ScreenHeight);
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.AutoDepthStencilFormat = D3DFMT_D24S8;
    parameters.Windowed = AppSettings.windowed;
    if (!AppSettings.windowed)
        parameters.FullScreen_RefreshRateInHz = static_cast<std::uint32_t>(AppSettings.RefreshRate);
    parameters.PresentationInterval =
        AppSettings.Vsync ? D3DPRESENT_INTERVAL_DEFAULT : D3DPRESENT_INTERVAL_IMMEDIATE;
    return parameters;
}
