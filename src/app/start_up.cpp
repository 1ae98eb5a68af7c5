#include "adv/character_voices.h"
#include "adv/engine.h"
#include "app/start_up.h"

#include "adv/message_window.h"
#include "app/camp_seams.h"
#include "app/crash_guard.h"
#include "app/frame.h"
#include "app/main_window.h"
#include "app/notices.h"
#include "app/pause.h"
#include "app/story_scenes.h"
#include "app/window_menu.h"
#include "battle/backup.h"
#include "battle/interface/hud/operation_guide.h"
#include "bindings/script_interface.h"
#include "core/app_state.h"
#include "core/cursor_table.h"
#include "core/screen_mode.h"
#include "corex/app_settings.h"
#include "corex/damaged_data.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/user_folder_lock.h"
#include "corex/format.h"
#include "corex/language/language.h"
#include "corex/log.h"
#include "corex/product.h"
#include "corex/system_report.h"
#include "data/state/game_data.h"
#include "device/graphics/application.h"
#include "device/graphics/report.h"
#include "device/input/input_startup.h"
#include "device/sound/direct_sound.h"
#include "device/sound/music.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/host/host.h"
#include "platform/http.h"
#include "platform/memory.h"
#include "platform/settings_store.h"
#include "platform/unicode.h"
#include "platform/user_folders.h"
#include "save/save_game.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "system/dialogs/language_dialog.h"
#include "system/dialogs/launcher.h"
#include "system/dialogs/update_dialog.h"
#include "system/menu_stack.h"
#include "system/system_menus.h"
#include "ui/toolkit.h"

namespace app {
namespace {

constexpr std::uint64_t memory_for_image_cache = std::uint64_t{1} << 30;

// The languages are not loaded yet, and the other game may have chosen either.
constexpr char already_running_text[] =
    "The game is already running.\n"
    "Only one game at a time can use the same saves and settings.\n\n"
    "ゲームはすでに起動しています。\n"
    "同じセーブと設定を使えるのは、一度に一つのゲームだけです。";

constexpr char lock_blocked_text[] =
    "The game cannot start: where it keeps the lock that lets only one game at a time use "
    "its saves and settings, something else stands and cannot be moved away:\n%s\n"
    "Please move it elsewhere, then start the game again.\n\n"
    "ゲームを起動できません。一度に一つのゲームだけがセーブと設定を使えるようにするための"
    "ロックの場所に、取り除けない別のものがあります：\n%s\n"
    "それを別の場所へ移してから、もう一度起動してください。";

/// Before anything reads or writes the user folder: another game there would take this one's
/// marks, notes and backups for those of a game that was cut off. A game started anew by one that
/// is ending waits for it a while.
start_result_t lock_user_folder(const start_options_t&)
{
    constexpr double wait_for_restart_seconds = 10;
    const double wait = TakeRestartMark() ? wait_for_restart_seconds : 0;
    switch (LockUserFolder(wait)) {
    case user_folder_lock_t::in_use: return start_result_t::failed(already_running_text);
    case user_folder_lock_t::blocked: {
        const std::string path = platform::native_path(UserFolderLockPath()).string();
        return start_result_t::failed(format_text(lock_blocked_text, path, path));
    }
    case user_folder_lock_t::held:
    case user_folder_lock_t::unavailable: break;
    }
    // No other game writes the settings now.
    platform::settings_store().take_over();
    return {};
}

start_result_t check_last_run(const start_options_t& options)
{
    // The notice speaks the player's language, and the languages come before the log, which is
    // opened later so that the log of the run that went wrong is still there to be read.
    if (options.attended && crash_guard::last_run_ended_badly())
        LoadLocalization(options.data_folder);
    return crash_guard::check_last_run(options.attended) ? start_result_t{}
                                                         : start_result_t::cancelled();
}

void log_header(const start_options_t& options)
{
    const program_version_t version = GetProgramFileInfo();
    const platform::calendar_time_t now = platform::local_time();
    debug_printf(u"Product: %s %d.%d.%d", GetVersionStrings().product, version.major, version.minor,
                 version.revision);
    debug_printf(u"Start Time: %04d/%02d/%02d %02d:%02d:%02d", now.year, now.month, now.day,
                 now.hour, now.minute, now.second);
    debug_printf(u"Execute Path: %s", platform::game_path(options.data_folder));
    debug_printf(u"Write Path: %s", CreateFileNameByBase(user_file_row::document, u""));
    debug_printf(u"Log Path: %s", GetLogFilePath());
    const platform::path_t damaged = platform::settings_store().damaged_file_kept();
    if (!damaged.empty())
        debug_printf(u"Settings: error. the settings file could not be read; it is kept as %s, "
                     u"and the settings begin anew",
                     platform::game_path(damaged));
}

start_result_t open_files(const start_options_t& options)
{
    OpenLog(CreateFileNameByBase(user_file_row::document, format_text(u"%s.log", application_key)));
    const std::size_t archives = mount_data_folder(options.data_folder);
    log_header(options);
    if (!HoldsUserFolder())
        debug_printf(u"UserFolderLock: error. %s: the folder takes no lock file; the game goes on "
                     u"without one",
                     UserFolderLockPath());
    LogSystemReport();
    LoadLocalization(options.data_folder);

    // Loose files serve as well as an archive.
    if (archives == 0 && !is_exist_data_file(CreateFileName(file_row::script, u"start")))
        return start_result_t::failed(missing_data_text(options.data_folder.string()));
    return {};
}

start_result_t read_settings(const start_options_t& options)
{
    const SIZE standard = GetStandardWindowSize();
    AppSettings.ScreenWidth.set_default(standard.cx);
    AppSettings.ScreenHeight.set_default(standard.cy);
    AppSettings.EnableImageCache.set_default(GetTotalPhysicalMemory() >= memory_for_image_cache);
    AppSettings.load();
    platform::set_network_enabled(options.attended);
    LoadCursorRecords();
    LoadMessageFont();
    return {};
}

/// With several languages and none chosen, the player picks one, and the game starts anew in it,
/// with the arguments it was given.
start_result_t choose_language(const start_options_t& options)
{
    if (!options.attended || ChooseLanguageAtStartUp(options.arguments))
        return {};
    return start_result_t::cancelled();
}

/// When the player allows it, the update server is asked first; a started updater ends this run.
start_result_t check_for_update(const start_options_t& options)
{
    if (!options.attended || !AppSettings.ConnectNetwork || !AppSettings.AutoUpdate)
        return {};
    return RunUpdateCheck(nullptr) == 1 ? start_result_t::cancelled() : start_result_t{};
}

/// The launcher; a run without a player goes past it, unless it asks for it.
start_result_t run_launcher(const start_options_t& options)
{
    if (!(options.attended || options.launcher) || RunLauncher() != launcher_result::cancel)
        return {};
    return start_result_t::cancelled();
}

start_result_t open_window(const start_options_t&)
{
    AppSettings.fix_display();
    crash_guard::arm();
    return CreateMainWindow();
}

start_result_t start_sound(const start_options_t&)
{
    LogPrint(u"\r\n[DirectSound]");
    DirectSound::Initialize();
    StartMusicPlayer();
    SetMusicLevel(AppSettings.music_level);
    return {};
}

start_result_t start_graphics(const start_options_t&)
{
    LogPrint(u"\r\n[Direct3D]");
    std::string reason;
    platform::GraphicsContext* context = platform::host().graphics_context(reason);
    const D3DPRESENT_PARAMETERS parameters = BuildPresentParameters();
    if (!context || !D3DApplication::Create(*context) || FAILED(D3DApp::SetDevice(&parameters)))
        return start_result_t::failed(graphics_failure_text(reason));
    D3D_DispInfo();
    return {};
}

start_result_t start_input(const start_options_t&)
{
    LogPrint(u"\r\n[Input]");
    AppSettings.pad_in_use = StartInput();
    return {};
}

start_result_t start_menus(const start_options_t&)
{
    ui::start_toolkit();
    return {};
}

/// Gives the low folders what they need of the high ones.
start_result_t connect_subsystems(const start_options_t& options)
{
    script_environment.register_functions = RegisterScriptInterface;
    script_environment.stage = &AdvEngine::Instance();
    ConnectCharacterVoices();
    InstallSavePoints();
    InstallSystemMenus();
    InstallSaveNotices();
    ConnectCamp();
    ConnectStoryScenes();
    pellmar::battle::connect_battle_backup();
    pellmar::Interface::connect_operation_guides();
    RestoreSuspendSave();
    RemoveUnfinishedSaves();
    UndoUnfinishedSlotChange();
    InitAdvEngine(false, true);
    script_environment.arguments = options.arguments;
    script_environment.arguments.insert(script_environment.arguments.begin(),
                                        platform::program_path().string());
    return {};
}

start_result_t run_first_script(const start_options_t&)
{
    LogPrint(u"");
    pellmar::data::reset_game_data();
    InitScriptSystem();
    if (StartScript(u"start", "top", ": WinMain:"))
        return {};
    // A damaged archive or entry is what hides the script, more often than not: it is named.
    if (const std::optional<std::u16string> damaged = DamagedDataReport())
        return start_result_t::failed(damaged_data_text(*damaged));
    if (const auto damaged = damaged_archives(); !damaged.empty()) {
        std::u16string names;
        for (const std::filesystem::path& archive : damaged)
            names += (names.empty() ? u"" : u"\n") + platform::game_path(archive);
        return start_result_t::failed(damaged_data_text(names));
    }
    const std::string& report = LuaScript::Get()->last_error();
    return start_result_t::failed(
        script_failure_text(report.empty() ? "start [top] is not found." : report));
}

start_result_t prepare_main_loop(const start_options_t&)
{
    platform::host().set_accelerators(make_accelerators());
    AppState.foreground = platform::host().is_active();
    reset_frame_clock();
    return {};
}

using step_t = start_result_t (*)(const start_options_t&);

// clang-format off
/// In order. What a step brings up, `shut_down` takes down.
constexpr step_t steps[] = {
    lock_user_folder,
    check_last_run,
    open_files,
    read_settings,
    choose_language,
    check_for_update,
    run_launcher,
    open_window,
    start_sound,
    start_graphics,
    start_input,
    start_menus,
    connect_subsystems,
    run_first_script,
    prepare_main_loop,
};
// clang-format on

} // namespace

start_result_t start_up(const start_options_t& options)
{
    platform::return_large_blocks_to_system();
    AppSettings = {};
    AppState = {};
    ShutdownFlag = false;
    reset_pause();

    for (const step_t step : steps) {
        start_result_t result = step(options);
        // Asked to end by the system (a logout, say), the game goes no further.
        if (result && platform::host().end_requested())
            return start_result_t::cancelled();
        if (result)
            continue;
        if (!result.error.empty())
            LogPrintA(CP_UTF8, result.error);
        return result;
    }
    return {};
}

} // namespace app
