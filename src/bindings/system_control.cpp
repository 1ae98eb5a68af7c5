// The game as a whole, from scripts: the system flags, the screen mode, quitting, the save and
// load screens, saving and loading by slot, the backlog, free messages, the cancel label, debug
// lines and the clock.

#include "adv/backlog.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/message_box.h"
#include "adv/message_text.h"
#include "adv/message_window.h"
#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "bindings/families.h"
#include "core/app_state.h"
#include "core/screen_mode.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "platform/host/host.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/script_process.h"
#include "system/system_menus.h"

#include <cmath>
#include <optional>
#include <string>

namespace {

constexpr float message_line_height = 1.2f;

/// Flag 26 is the log's own switch.
bool set_flag(int flag, bool value)
{
    if (flag == system_flag::debug_msg_flag) {
        const bool was = LogEnabled == 1;
        LogEnabled = value ? 1 : 0;
        SystemFlags[flag] = value ? 1 : 0;
        return was;
    }
    return SetSystemFlag(flag, value);
}

bool get_flag(int flag)
{
    if (flag == system_flag::debug_msg_flag)
        return LogEnabled == 1;
    return GetSystemFlag(flag);
}

void reset_flag(int flag)
{
    if (flag < 0 || flag >= system_flag::count)
        return;
    switch (flag) {
    case system_flag::load_enable:
    case system_flag::restart_enable:
    case system_flag::debug_msg_flag: set_flag(flag, true); break;
    case system_flag::screen_effects:
    case system_flag::movie_off:
    case system_flag::disable_system_menu:
    case system_flag::reserved_15: break;
    case system_flag::strict_wait_skipped: AdvEngineState.strictWaitMode = 0; break;
    default: set_flag(flag, false); break;
    }
}

/// The high word of a posted slot command: whether the player is asked.
int ask_code(int ask)
{
    if (ask < 0)
        return window_command::never_ask;
    return ask == 0 ? 0 : window_command::always_ask;
}

/// -1 (for loads, any negative number) stands for the newest automatic save.
int newest_automatic_slot()
{
    if (AutoSlotCursor < 0)
        FindNewestSave();
    return AutoSlotCursor;
}

int slot_command(int first, int slot)
{
    return static_cast<unsigned>(slot) <= save_slot::suspend ? first + slot : 0;
}

void save_game_file(int slot, int ask)
{
    post_window_command(slot_command(window_command::first_save_slot, slot), ask_code(ask));
}

void load_game_file(int slot, int ask)
{
    if (slot == -1)
        slot = newest_automatic_slot();
    post_window_command(slot_command(window_command::first_load_slot, slot), ask_code(ask));
}

void load_game_data(int slot)
{
    if (slot < 0)
        slot = newest_automatic_slot();
    if (slot > save_slot::suspend)
        return;
    LoadGameData(false, window_command::first_load_slot + slot, false);
}

void quit_game(bool now)
{
    platform::host().send({now ? window_message::quit_now : WM_CLOSE});
}

void open_config()
{
    OpenSettingsDialog(window_command::volume_page);
}

void record_log(const char* text, const char* name, const char* voice, const char* extra)
{
    const auto wide = [](const char* utf8) { return utf8 ? utf8_to_wide(utf8) : std::u16string(); };
    Backlog::Instance().AddEntry(wide(text), wide(name), 0, wide(voice), 0, wide(extra), 0);
}

void message(std::u16string_view text, bool style, int font, double position)
{
    if (IsReplaying())
        return;
    RequestSaveSnapshot();
    const std::u16string prepared = PrepareMessageText(text);
    FontDesc desc;
    const bool chosen = pick_message_font(font & 15, desc);
    const float at = static_cast<float>(position);
    const float x = std::trunc(1280.0f * at);
    AdvCmd_Message(x, prepared, style, chosen ? &desc : nullptr);
}

void set_enter_cursor(bool shown, bool at_text_end, bool hidden)
{
    AdvEngineMarks.waitCursor[0] = shown;
    AdvEngineMarks.waitCursor[1] = at_text_end;
    AdvEngineMarks.waitCursor[2] = hidden;
}

void set_cancel_label(std::string_view label)
{
    if (CScriptProcess* process = CScriptProcess::FindTop())
        process->set_cancel_label(label);
}

std::optional<std::string> get_cancel_label()
{
    const CScriptProcess* process = CScriptProcess::FindTop();
    if (!process || process->cancel_label().empty())
        return std::nullopt;
    return process->cancel_label();
}

bool is_cancel_input()
{
    const CScriptProcess* process = CScriptProcess::FindTop();
    return process && process->cancel_input();
}

void disp_debug_msg(std::string_view text)
{
    if (LogEnabled == 1)
        LogPrintA(CP_UTF8, text);
}

/// A name beginning with an asterisk stands for every remembered variable; nil names none.
void redefinition_memory_var(std::string_view name)
{
    RedefinitionMemoryVar(name.starts_with('*') ? nullptr : std::string(name).c_str());
}

} // namespace

namespace bindings {

void bind_system_control(script::Binder& bind)
{
    bind("_IsEffectSkip", [] {
        return GetSystemFlag(system_flag::msg_skip_flag) || AppSettings.AdvEffectEnable == 0;
    });
    bind("_IsHSceneSkip", [] { return AppSettings.HSceneSkip != 0; });
    bind("_IsFullScreen", [] { return !AppSettings.windowed; });
    bind("_ChangeScreen",
         [] { SetScreenMode(AppSettings.windowed ? full_screen_mode : windowed_mode); });
    bind("_SetSystemFlag", set_flag);
    bind("_GetSystemFlag", get_flag);
    bind("_ResetSystemFlag", reset_flag);
    bind("_InitVar", [](bool all) { InitAdvEngine(all, false); });
    bind("_QuitGame", quit_game);
    bind("_FromStartScript", [] { AdvEngineMarks.startedFromStart = true; });
    bind("_SaveMenu", [](bool flag) { return OpenSaveMenu(true, flag); });
    bind("_LoadMenu", [] { return OpenLoadMenu(true); });
    bind("_SaveGameFile", save_game_file);
    bind("_LoadGameFile", load_game_file);
    bind("_LoadGameData", load_game_data);
    bind("_OpenConfig", open_config);
    bind("_RecordLog", record_log);
    bind("_Message", message);
    bind("_SetEnterCursor", set_enter_cursor);
    bind("_SetCancelLabel", set_cancel_label);
    bind("_GetCancelLabel", get_cancel_label);
    bind("_IsCancelInput", is_cancel_input);
    bind("_DispDebugMsg", disp_debug_msg);
    bind("_RedefinitionMemoryVar", redefinition_memory_var);
    bind("GetTimer", [] { return GetElapsedSeconds(); });
    bind("InterruptSkip", [] { AdvEngineMarks.skipInterrupt = true; });
}

} // namespace bindings
