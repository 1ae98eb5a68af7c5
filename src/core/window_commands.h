#pragma once

#include "platform/host/host.h"

#include <cstdint>
#include <optional>
#include <string>

/// The commands of the window's menu and keys. Scripts post some of them by number.
namespace window_command {

inline constexpr int first_load_slot = 40200; ///< Slot n, up to 110, is this plus n.
inline constexpr int first_save_slot = 40400;
inline constexpr int manual_slot_count = 100;
inline constexpr int automatic_slot_count = 10; ///< They follow the manual ones.
inline constexpr int suspend_slot = 110;

/// Notification codes of a slot command.
inline constexpr int always_ask = 0x7F00;
inline constexpr int never_ask = 0x7F01;

inline constexpr int quick_load = 41000;
inline constexpr int quick_save = 41001;
inline constexpr int return_to_title = 41002; ///< Asks first; `restart` does not.
inline constexpr int exit = 41003;
inline constexpr int toggle_screen_mode = 41004;
inline constexpr int screenshot = 41005;
inline constexpr int upload_screenshot = 41006;
inline constexpr int capture_as_bmp = 41007;
inline constexpr int capture_as_jpeg = 41008;
inline constexpr int capture_as_png = 41009;
inline constexpr int system_information_page = 41011;
inline constexpr int volume_page = 41012;
inline constexpr int message_page = 41013;
inline constexpr int other_settings_page = 41014;
inline constexpr int voice_page = 41015;
inline constexpr int fast_forward = 41017;
inline constexpr int automatic_mode = 41018;
inline constexpr int backlog = 41019;
inline constexpr int system_menu = 41020;
inline constexpr int support_mail = 41026;
inline constexpr int disguise = 41027;
inline constexpr int version = 41029;
inline constexpr int end_disguise = 41032;
inline constexpr int restart = 41036;
inline constexpr int settings = 41050;         ///< Waits until Enter is released.
inline constexpr int settings_at_once = 41051; ///< Does not.
inline constexpr int toggle_unit_text = 41060;
inline constexpr int toggle_frame_rate = 41061;

/// The commands that open a web page, in the order in which scripts number the pages.
inline constexpr int links[] = {41021, 41022, 41023, 41024, 41025, 41037, 41038,
                                41039, 41040, 41085, 41086, 41087, 41088};

} // namespace window_command

/// The game's own window messages.
namespace window_message {

inline constexpr std::uint32_t quit_now = 0x40A;
inline constexpr std::uint32_t tray_icon = 0x40B;
inline constexpr std::uint32_t sleep = 0x40C; ///< wParam: milliseconds. Sound plays on meanwhile.
inline constexpr std::uint32_t run_frame = 0x40D;
inline constexpr std::uint32_t keep_on_monitor = 0x410;
inline constexpr std::uint32_t message_box = 0x411; ///< Sent; lParam: a `message_box_request_t*`.
inline constexpr std::uint32_t activation_changed = 0x412; ///< wParam: whether now active.
inline constexpr std::uint32_t mode_switch_failed = 0x413;
inline constexpr std::uint32_t timer = 0x414;        ///< Fires the timers that are due.
inline constexpr std::uint32_t input_method = 0x415; ///< wParam: on or off.
inline constexpr std::uint32_t settings_changed = 0x416;
inline constexpr std::uint32_t text_input = 0x417; ///< Sent; lParam: a `text_input_request_t*`.
inline constexpr std::uint32_t after_create = 0x41A;
/// Never posted: the system menus are handed it each frame, lParam pointing to the time step.
inline constexpr std::uint32_t system_menu_update = 0x450;
inline constexpr std::uint32_t screen_mode_label = 0x455;
inline constexpr std::uint32_t native_box_answered = 0x456;

struct message_box_request_t {
    std::u16string text;
    std::u16string caption; ///< Empty for the product's title.
    std::uint32_t type = MB_OK;
    int answer = 0;
};

struct text_input_request_t {
    platform::TextRequest request;
    std::optional<std::u16string> answer; ///< Nothing when the player cancels.
};

} // namespace window_message

/// Queues a command for the main window.
inline void post_window_command(int command, int notification = 0)
{
    platform::host().post(platform::command_message(command, notification));
}

/// Runs one frame at once, so that the game behind a dialog shows a changed setting.
inline void RunFrameNow()
{
    platform::host().send({window_message::run_frame});
}
