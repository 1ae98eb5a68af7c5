#include "adv/system_flags.h"

#include "adv/backlog.h"
#include "adv/engine.h"
#include "adv/message_window.h"
#include "core/app_state.h"
#include "corex/app_settings.h"
#include "corex/clock.h"
#include "corex/log.h"

std::array<std::int32_t, system_flag::count> SystemFlags{};

namespace {

constexpr std::string_view flag_names[system_flag::count] = {
    "LoadEnable",
    "SaveEnable",
    "RestartEnable",
    "MsgAutoMode",
    "DisableSkip",
    "DisableLog",
    "DisableRecord",
    "DisableSystemMenu",
    "DisableInput",
    "",
    "",
    "DisableSavePoint",
    "DisableSelSkip",
    "SSUploadEnable",
    "MsgSkipFlag",
    "",
    "SkipRender",
    "MsgUpper",
    "FaceRight",
    "MultiMsg",
    "CancelLoadSkip",
    "EnableRealtimeScene",
    "StrictWaitSkipped",
    "MsgSkipMode",
    "DisableCtrlSkip",
    "ThumbnailMosaic",
    "DebugMsgFlag",
};

bool valid(int flag)
{
    return flag >= 0 && flag < system_flag::count;
}

/// The word of a flag that mirrors a state of the engine.
std::int32_t word(int flag)
{
    switch (flag) {
    case system_flag::msg_auto_mode: return AdvEngineState.autoMode ? 1 : 0;
    case system_flag::screen_effects: return AdvEngineState.screenEffects ? 1 : 0;
    case system_flag::msg_skip_flag: return AdvEngineState.Skipping() ? 1 : 0;
    case system_flag::msg_skip_mode: return AdvEngineState.skipRequested ? 1 : 0;
    case system_flag::strict_wait_skipped: return AdvEngineState.strictWaitMode == -1 ? 1 : 0;
    case system_flag::skip_render: return AppState.skip_next_frame ? 1 : 0;
    case system_flag::reserved_15: return AppSettings.MsgSkipLowCancel;
    // The log's own switch, which scripts turn with this flag.
    case system_flag::debug_msg_flag: return LogEnabled == 1 ? 1 : 0;
    default: return SystemFlags[flag];
    }
}

void reset_window_layouts()
{
    for (MessageWindowRecord& record : MessageWindowRecords.records) {
        record.nameWidth = -1;
        MessageWindowRecords.Relayout(record);
    }
}

} // namespace

double RealtimeSceneStart = 0;

bool SetSystemFlag(int flag, bool value)
{
    if (!valid(flag))
        return false;
    const bool was = word(flag) == 1;
    using namespace system_flag;
    switch (flag) {
    case disable_system_menu:
    case reserved_15:
    case strict_wait_skipped: return false;
    case msg_skip_flag:
    case msg_skip_mode:
        // The window menu's skip command: it turns the request over and ends the automatic mode.
        if (value != was)
            ToggleSkipMode();
        return false;
    case msg_auto_mode: SetAutoMode(value); return was;
    case screen_effects: AdvEngineState.screenEffects = value; break;
    // Either way, a write of these switches ends the skip (and the automatic mode) under way: a
    // scene that sets them starts from a standstill.
    case disable_skip: SetSkipMode(false); break;
    case disable_input:
        SetAutoMode(false);
        SetSkipMode(false);
        break;
    case disable_log:
        if (value && BacklogView.open)
            BacklogView.Close();
        break;
    // The frame loop's two switches: the next frame draws nothing (and clears the flag), and one
    // more frame runs at once after the current one.
    case skip_render:
        AppState.skip_next_frame = value;
        AppState.repeat_frame = value;
        break;
    case msg_upper: MessageWindowRecords.current = value ? 1 : 0; break;
    case multi_msg:
        if (value != was)
            reset_window_layouts();
        break;
    case enable_realtime_scene:
        if (value)
            RealtimeSceneStart = GetElapsedSeconds();
        break;
    default: break;
    }
    SystemFlags[flag] = value ? 1 : 0;
    return was;
}

bool GetSystemFlag(int flag)
{
    return valid(flag) && word(flag) == 1;
}

std::string_view SystemFlagName(int flag)
{
    return valid(flag) ? flag_names[flag] : std::string_view();
}

void ResetSystemFlags()
{
    SystemFlags = {};
    AppState.skip_next_frame = false;
    SystemFlags[system_flag::load_enable] = 1;
    SystemFlags[system_flag::save_enable] = 1;
    SystemFlags[system_flag::restart_enable] = 1;
    SystemFlags[system_flag::screen_effects] = 1;
}
