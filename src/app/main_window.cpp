#include "app/main_window.h"

#include "app/window_menu.h"
#include "app/window_procedure.h"
#include "core/app_state.h"
#include "core/screen_mode.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/product.h"
#include "corex/registry.h"
#include "device/graphics/application.h"

#include <algorithm>
#include <array>
#include <utility>

namespace app {
namespace {

constexpr char16_t section[] = u"main";
constexpr char16_t placement_name[] = u"WindowRect";

/// A place is only good for the screen size it was stored with.
struct stored_placement_t {
    RECT rect;
    SIZE screen;
    std::int32_t maximized = 0;
};

SIZE screen_size()
{
    return {AppSettings.ScreenWidth, AppSettings.ScreenHeight};
}

bool is_plausible(const RECT& rect)
{
    constexpr int farthest = 32767;
    return std::ranges::all_of(std::array{rect.left, rect.top, rect.right, rect.bottom},
                               [](int edge) { return -farthest <= edge && edge <= farthest; });
}

platform::WindowPlacement load_placement()
{
    stored_placement_t stored;
    if (!RegReadValue(section, placement_name, stored) || stored.screen != screen_size() ||
        !is_plausible(stored.rect))
        return {};
    return {stored.rect, stored.maximized != 0};
}

void save_placement()
{
    const platform::WindowPlacement placement = platform::host().placement();
    if (placement.rect.empty())
        return;
    byte_writer_t writer;
    writer.write(stored_placement_t{placement.rect, screen_size(), placement.maximized});
    RegWriteValue(section, placement_name, writer.data());
}

bool enter_mode(bool windowed)
{
    AppSettings.windowed = windowed;
    platform::host().set_full_screen(!windowed);
    return reset_device();
}

} // namespace

start_result_t CreateMainWindow()
{
    platform::Host& host = platform::host();
    host.menu_bar() = make_window_menu();
    host.set_window_procedure(MainWndProc);
    AppSettings.windowed = !AppSettings.Fullscreen;

    const platform::WindowSpec spec{
        .title = GetVersionStrings().title,
        .width = AppSettings.ScreenWidth,
        .height = AppSettings.ScreenHeight,
        .full_screen = !AppSettings.windowed,
        .placement = load_placement(),
    };
    if (std::string error; !host.create_window(spec, error))
        return start_result_t::failed(error);
    host.post({window_message::after_create});
    return {};
}

void quit(int exit_code)
{
    if (std::exchange(ShutdownFlag, true))
        return;
    save_placement();
    platform::host().send({WM_DESTROY});
    platform::host().post({WM_QUIT, static_cast<WPARAM>(exit_code)});
}

void switch_screen_mode_if_asked()
{
    const std::optional<screen_mode_t> mode = take_requested_screen_mode();
    const bool was_windowed = AppSettings.windowed;
    if (!mode || (*mode == windowed_mode) == was_windowed)
        return;

    if (!enter_mode(!was_windowed)) {
        enter_mode(was_windowed);
        platform::host().post({window_message::mode_switch_failed});
        return;
    }
    AppSettings.Fullscreen = !AppSettings.windowed;
    AppSettings.Fullscreen.store();
    platform::host().post({window_message::keep_on_monitor});
}

bool reset_device()
{
    const D3DPRESENT_PARAMETERS parameters = BuildPresentParameters();
    return SUCCEEDED(D3DApplication::Reset(&parameters));
}

} // namespace app
