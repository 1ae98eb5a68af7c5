#include "app/commands.h"

#include "adv/engine.h"
#include "adv/system_flags.h"
#include "app/held_commands.h"
#include "app/notices.h"
#include "app/screenshot.h"
#include "app/support_mail.h"
#include "battle/life_cycle.h"
#include "core/online.h"
#include "core/screen_mode.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "device/sound/sound_effects.h"
#include "platform/input/virtual_keys.h"
#include "save/save_image.h"
#include "app/pause.h"
#include "system/dialogs/disguise.h"
#include "system/menu_stack.h"
#include "system/message_box.h"
#include "system/system_menus.h"

#include <algorithm>

namespace app {
namespace {

namespace id = window_command;

struct command_t {
    int id;
    void (*run)();
    /// These two only decide how the menu item looks; a posted command is carried out regardless.
    bool (*enabled)() = nullptr;
    bool (*checked)() = nullptr;
};

void toggle(Setting& setting)
{
    setting = !setting;
    setting.store();
    platform::host().post({window_message::settings_changed});
}

/// F6: the system menu opens or closes, where the story allows it, with the sound of either.
void toggle_system_menu()
{
    if (!SystemMenuSwitch)
        return;
    pellmar::sound::play_se(ToggleSystemMenu() ? pellmar::sound::cue::decide
                                               : pellmar::sound::cue::refuse);
}

/// The window menu's loads and saves wait while a save or load screen is open, and for the story.
bool can_load()
{
    return GetSystemFlag(system_flag::load_enable) && !IsSaveLoadMenuOpen();
}

bool can_save()
{
    return GetSystemFlag(system_flag::save_enable) && !IsSaveLoadMenuOpen();
}

/// The settings open at the page of their command.
template <int Command>
constexpr command_t settings_page()
{
    return {Command, [] { OpenSettingsDialog(Command); }};
}

/// The system menu's row opens the settings once Enter is up, so that the key that chose the row
/// does not reach the dialog.
void open_settings_after_enter()
{
    if (platform::host().is_key_down(VK_RETURN)) {
        post_window_command(id::settings);
        return;
    }
    platform::host().discard_messages(WM_KEYDOWN, WM_KEYUP);
    OpenSettingsDialog(id::settings);
}

template <capture_format_t Format>
constexpr command_t capture_format_choice(int command)
{
    return {command, [] { set_capture_format(Format); }, nullptr,
            [] { return capture_format() == Format; }};
}

/// F1, and the disguise's own restore: on or off, and the game resumes once it is off.
void toggle_disguise()
{
    if (!IsDisguiseAvailable())
        return;
    StartDisguise();
    if (!CurrentDisguise)
        set_paused(false);
}

bool backlog_allowed()
{
    return !GetSystemFlag(system_flag::disable_log);
}

/// F5: over a battle its log history, else the story's backlog, which a second press closes.
void open_backlog()
{
    if (!backlog_allowed() || IsSystemMenuOpen() || pellmar::battle::btl_request_log_history())
        return;
    ToggleBacklog();
}

constexpr command_t commands[] = {
    {id::disguise, toggle_disguise},
    {id::end_disguise, toggle_disguise, [] { return CurrentDisguise != nullptr; }},
    {id::exit, [] { platform::host().post({WM_CLOSE}); }, [] { return !IsEndMessageBoxOpen(); }},
    {id::toggle_screen_mode,
     [] { SetScreenMode(AppSettings.windowed ? full_screen_mode : windowed_mode); }, nullptr,
     [] { return !AppSettings.windowed; }},
    {id::screenshot, [] { save_screenshot(); }},
    {id::upload_screenshot, save_and_upload_screenshot, can_upload_screenshot},
    capture_format_choice<capture_format_t::bmp>(id::capture_as_bmp),
    capture_format_choice<capture_format_t::jpeg>(id::capture_as_jpeg),
    capture_format_choice<capture_format_t::png>(id::capture_as_png),
    {id::toggle_unit_text, [] { toggle(AppSettings.BtlTextVisible); }, nullptr,
     [] { return AppSettings.BtlTextVisible != 0; }},
    {id::toggle_frame_rate, [] { toggle(AppSettings.FpsVisible); }, nullptr,
     [] { return AppSettings.FpsVisible != 0; }},
    {id::support_mail, write_support_mail, has_support_address},
    {id::backlog, open_backlog, backlog_allowed},
    {id::system_menu, toggle_system_menu, [] { return SystemMenuSwitch; }},
    {id::quick_load, [] { DoSlotCommand(id::first_load_slot, 1, -1); },
     [] { return can_load() && SlotHoldsSave(save_slot::quick); }},
    {id::quick_save, [] { DoSlotCommand(id::first_save_slot, -1, -1); }, can_save},
    {id::return_to_title, ConfirmRestart,
     [] { return GetSystemFlag(system_flag::restart_enable); }},
    // Posted after a failed load and when a return to the title cannot run the story's own.
    {id::restart, ExecScript},
    {id::version, show_version},
    settings_page<id::system_information_page>(),
    settings_page<id::volume_page>(),
    settings_page<id::message_page>(),
    settings_page<id::other_settings_page>(),
    settings_page<id::voice_page>(),
    {id::settings, open_settings_after_enter},
    settings_page<id::settings_at_once>(),
};

const command_t* find_command(int command)
{
    const auto found = std::ranges::find(commands, command, &command_t::id);
    return found == std::end(commands) ? nullptr : found;
}

/// How a slot command posted with `notification` asks before it acts.
int slot_command_asks(int notification)
{
    switch (notification) {
    case id::always_ask: return 1;
    case id::never_ask: return -1;
    default: return 0;
    }
}

} // namespace

void run_command(int command, int notification)
{
    if (hold_for_battle_turn(command, notification))
        return;
    if (const command_t* known = find_command(command))
        known->run();
    else if (std::string address; OpenProductWebPage(command, address))
        platform::host().open_link(address);
    else
        DoSlotCommand(command, slot_command_asks(notification), 0);
}

command_state_t command_state(int command)
{
    if (const command_t* known = find_command(command))
        return {!known->enabled || known->enabled(), known->checked && known->checked()};
    if (slot_of_load_command(command))
        return {.enabled = can_load()};
    if (slot_of_save_command(command))
        return {.enabled = can_save()};
    std::string address;
    return {.enabled = OpenProductWebPage(command, address)};
}

} // namespace app
