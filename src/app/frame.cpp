#include "app/frame.h"

#include "adv/sprite/scenario_sprite.h"
#include "app/cursor.h"
#include "app/frame_rate.h"
#include "app/held_commands.h"
#include "app/main_window.h"
#include "app/notices.h"
#include "app/pause.h"
#include "core/app_state.h"
#include "core/input/pointer_glide.h"
#include "core/process.h"
#include "core/toplevel_draw_list.h"
#include "corex/clock.h"
#include "corex/damaged_data.h"
#include "corex/work_buffer.h"
#include "device/graphics/application.h"
#include "device/graphics/plane.h"
#include "device/input/di_application.h"
#include "platform/clock.h"
#include "platform/gfx/results.h"
#include "platform/input/virtual_keys.h"
#include "script/lua_script.h"
#include "system/dialogs/disguise.h"
#include "ui/toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace app {
namespace {

constexpr double shortest_step = 1.0 / 990.0;
constexpr double longest_step = 1.0 / 15.0;
constexpr double single_step = 1.0 / 30.0;
constexpr double short_sleep = 0.001;

double last_frame_time = 0.0;
bool in_frame = false;

/// The time since the last frame, within limits.
double measure_step()
{
    if (GetElapsedSeconds() - last_frame_time < shortest_step)
        platform::host_clock().sleep(short_sleep);
    const double now = GetElapsedSeconds();
    return std::clamp(now - std::exchange(last_frame_time, now), shortest_step, longest_step);
}

/// Reads the input, and returns the time that passes in the game.
double begin_step()
{
    if (CurrentDisguise)
        AppState.paused = true;
    const double measured = measure_step();
    const double step = is_standing_still() ? 0.0 : measured;
    DIApplication::Poll(step);
    return AppState.paused && key_triggered(VK_SPACE) ? single_step : step;
}

/// What moves whichever process is on top.
void update_engine(double step)
{
    ISprite::UpdateAll(step);
    D3DPlane::UpdateAll(step);
    ui::update_toolkit(step);
    PointerGlide.update(step);
}

/// Over the top process, from back to front.
void draw_overlays()
{
    D3DPlane::DrawOverlays();
    CSprite::DrawPending();
    ui::draw_toolkit();
    toplevel_draw_list.draw();
    draw_frame_rate();
    UpdateMouseCursor();
}

void draw()
{
    ProcessStack::draw();
    draw_overlays();
}

void present()
{
    if (CurrentDisguise && !CurrentDisguise->present())
        return;
    if (D3DApplication::Present() == D3DERR_DRIVERINTERNALERROR)
        reset_device();
}

void run_one_frame()
{
    RefreshWorkStringBuffer();
    const double step = begin_step();

    platform::GraphicsDevice& device = D3DApp::Device();
    if (FAILED(device.TestCooperativeLevel()))
        return;
    switch_screen_mode_if_asked();

    device.BeginScene();
    update_engine(step);
    ProcessStack::update(step);
    run_held_command();
    const bool skipped = std::exchange(AppState.skip_next_frame, false);
    if (!skipped)
        draw();
    device.EndScene();
    if (!skipped)
        present();
}

/// Data that the game cannot go on without is damaged: the player is told what, and the game
/// ends, in place of a screen that cannot work.
bool end_for_damaged_data()
{
    const std::optional<std::u16string> report = DamagedDataReport();
    if (!report)
        return false;
    show_damaged_data(*report);
    quit(EXIT_FAILURE);
    return true;
}

/// With its last script gone, the game is over; a script that died of an error is not just left.
void end_game()
{
    const LuaScript* scripts = LuaScript::Get();
    const bool failed = scripts && scripts->error_count() > 0;
    if (failed)
        show_script_failure(scripts->last_error());
    quit(failed ? EXIT_FAILURE : EXIT_SUCCESS);
}

} // namespace

void RunFrame()
{
    if (ShutdownFlag || !D3DApp::GetDevice())
        return;
    if (std::exchange(in_frame, true)) {
        draw();
        present();
        return;
    }
    run_one_frame();
    if (std::exchange(AppState.repeat_frame, false))
        run_one_frame();
    in_frame = false;

    if (!end_for_damaged_data() && !ProcessStack::top())
        end_game();
}

void repaint()
{
    if (D3DApp::GetDevice())
        present();
}

void reset_frame_clock()
{
    last_frame_time = GetElapsedSeconds();
    in_frame = false;
}

} // namespace app
