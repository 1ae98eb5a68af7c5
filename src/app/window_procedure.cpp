#include "app/window_procedure.h"

#include "app/commands.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "app/notices.h"
#include "app/pause.h"
#include "app/window_menu.h"
#include "core/app_state.h"
#include "core/process.h"
#include "core/window_commands.h"
#include "device/graphics/dialog_box.h"
#include "device/input/di_application.h"
#include "platform/clock.h"
#include "platform/input/virtual_keys.h"
#include "platform/timers.h"
#include "system/dialogs/disguise.h"
#include "system/message_box.h"

namespace app {
namespace {

template <class Request>
Request& request_of(const WindowMessage& message)
{
    return *reinterpret_cast<Request*>(message.lParam);
}

/// Closing the window asks first; while the question is open, the window's Close is disabled.
void on_close()
{
    // A disguise answers for itself: 1 keeps the game, 0 leaves it without the usual question.
    if (CurrentDisguise) {
        if (CurrentDisguise->ask_exit() == 0)
            quit();
        return;
    }
    ConfirmQuit();
}

/// Holds the game still while a farewell is heard out.
void sleep_milliseconds(WPARAM milliseconds)
{
    constexpr double slice = 0.01;
    platform::host_clock_t& clock = platform::host_clock();
    const double end = clock.seconds() + static_cast<double>(milliseconds) / 1000.0;
    while (clock.seconds() < end) {
        clock.sleep(slice);
        platform::run_due_timers();
    }
}

void ask_for_text(window_message::text_input_request_t& input)
{
    EnableDialogBox(true);
    input.answer = platform::host().input_text(input.request);
    EnableDialogBox(false);
}

/// What the window must learn of, whoever goes on to consume the message.
void watch_window(const WindowMessage& message)
{
    switch (message.id) {
    case WM_ACTIVATE:
        on_activation_changed(message.wParam != 0);
        platform::host().post({window_message::activation_changed, message.wParam});
        break;
    case WM_ENTERMENULOOP: on_menu_opened(); break;
    case WM_EXITMENULOOP: on_menu_closed(); break;
    default: break;
    }
}

void handle_own_message(const WindowMessage& message)
{
    switch (message.id) {
    case window_message::quit_now: return quit();
    case window_message::sleep: return sleep_milliseconds(message.wParam);
    case window_message::run_frame: return RunFrame();
    case window_message::keep_on_monitor: return platform::host().keep_on_monitor();
    case window_message::message_box: {
        auto& box = request_of<window_message::message_box_request_t>(message);
        box.answer = show_notice(box.text, box.type, box.caption);
        return;
    }
    case window_message::activation_changed: return DIApplication::ClearInput(AppState.paused);
    case window_message::mode_switch_failed: return show_mode_failure();
    case window_message::timer: return platform::run_due_timers();
    case window_message::input_method:
        return platform::host().enable_input_method(message.wParam != 0);
    case window_message::text_input:
        return ask_for_text(request_of<window_message::text_input_request_t>(message));
    case window_message::after_create:
        platform::host().enable_input_method(false);
        return platform::host().keep_on_monitor();
    default: return;
    }
}

void handle_message(const WindowMessage& message)
{
    switch (message.id) {
    case WM_CLOSE: return on_close();
    case WM_PAINT: return repaint();
    case WM_INITMENU: return refresh_window_menu();
    case WM_COMMAND: return run_command(message.command(), message.notification());
    case WM_CHAR: return typed_text.append(static_cast<char16_t>(message.wParam));
    case WM_KEYDOWN:
        if (message.wParam == VK_PAUSE && !(message.lParam & WindowMessage::key_repeat_flag))
            set_paused(!AppState.paused);
        return;
    default: return handle_own_message(message);
    }
}

} // namespace

void MainWndProc(const WindowMessage& message)
{
    if (CurrentDisguise && CurrentDisguise->filter_message(message) == 0)
        return;
    if (DIApplication::HandleWindowMessage(message))
        return;
    watch_window(message);
    if (ProcessStack::offer_message(message))
        return;
    handle_message(message);
}

} // namespace app
