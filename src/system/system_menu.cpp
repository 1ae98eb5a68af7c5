#include "system/system_menu.h"

#include "adv/system_flags.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/language/catalog.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "system/system_menus.h"
#include "ui/menu2/grid_menu.h"

#include <algorithm>

namespace {

namespace text {
constexpr int save = 120;
constexpr int load = 121;
constexpr int to_window = 122;
constexpr int to_full_screen = 123;
constexpr int settings = 124;
constexpr int title = 125;
constexpr int quit = 126;
constexpr int back = 226;
} // namespace text

constexpr std::uint32_t row_flags = menu2::item_flag::centre;
constexpr D3DCOLOR enabled_colour = 0xFFFFFFFF;
constexpr D3DCOLOR refused_colour = 0xFF808080;

/// The settings pages, by their keys and the menu's own row: they open once the menus are gone.
constexpr int settings_commands[] = {
    window_command::system_information_page, window_command::volume_page,
    window_command::message_page,            window_command::other_settings_page,
    window_command::voice_page,              window_command::settings,
    window_command::settings_at_once,
};

std::u16string system_text(int number)
{
    return std::u16string(catalog_text(catalog_t::system, number));
}

int screen_mode_text()
{
    return AppSettings.windowed ? text::to_full_screen : text::to_window;
}

void add_row(menu2::CMenu2& menu, int text, int id, bool enabled = true)
{
    menu2::CMenu2Item row(row_flags, system_text(text), enabled ? enabled_colour : refused_colour,
                          enabled ? id : system_menu_t::refused);
    row.colours[2] = menu2::DimColour(row.colours[0]);
    menu.Append(std::move(row));
}

void play(const char16_t* cue)
{
    pellmar::sound::play_se(cue);
}

} // namespace

system_menu_t::system_menu_t() : toplevel_menu_ex(true)
{
    menu2::CMenu2& grid = menu();
    grid.SetWrap(false, true);
    const bool slots_free = !IsSaveLoadMenuOpen();
    add_row(grid, text::save, save, slots_free && GetSystemFlag(system_flag::save_enable));
    add_row(grid, text::load, load, slots_free && GetSystemFlag(system_flag::load_enable));
    add_row(grid, screen_mode_text(), screen_mode);
    add_row(grid, text::settings, settings);
    add_row(grid, text::title, title, GetSystemFlag(system_flag::restart_enable));
    add_row(grid, text::quit, quit);
    add_row(grid, text::back, back);
}

void system_menu_t::on_decide(menu2::CMenu2& grid, bool decided, const menu2::GridT* cell,
                              bool alternate)
{
    if (!decided) {
        play(u"se002");
        CloseSystemMenuGroup(false);
        return;
    }
    const int row = cell ? cell->y : -1;
    const menu2::CMenu2Item* item = grid.GetItem({0, row});
    if (row < 0 || !item)
        return;
    if (!item->payload.is_integer() && !item->payload.is_boolean()) {
        play(u"se003");
        return;
    }
    switch (item->GetValue()) {
    case save:
        play(u"se001");
        OpenSaveMenu(false, false);
        return;
    case load:
        play(u"se001");
        OpenLoadMenu(false);
        return;
    case back:
        play(u"se002");
        CloseSystemMenuGroup(false);
        return;
    case screen_mode:
        play(u"se001");
        post_window_command(window_command::toggle_screen_mode);
        return;
    case settings:
        play(u"se001");
        CloseSystemMenuGroup(false);
        post_window_command(alternate ? window_command::settings_at_once
                                      : window_command::settings);
        return;
    case title: post_window_command(window_command::return_to_title); return;
    case quit: platform::host().post({WM_CLOSE}); return;
    default: play(u"se003"); return;
    }
}

bool system_menu_t::on_message(const WindowMessage& message)
{
    // The window switches its mode in the next frame; the row follows whenever it has.
    if (message.id == window_message::screen_mode_label ||
        message.id == window_message::system_menu_update) {
        relabel_screen_mode();
        return true;
    }
    if (message.id != WM_COMMAND)
        return true;
    const int command = message.command();
    if (command == window_command::toggle_screen_mode) {
        platform::host().post({window_message::screen_mode_label});
        return true;
    }
    if (std::ranges::find(settings_commands, command) == std::end(settings_commands))
        return true;
    // The settings open once the menus are gone: the command comes round again then.
    CloseAllSystemMenus();
    platform::host().post(platform::mouse_message(WM_MOUSEMOVE, GetMouseKeyFlags(),
                                                  platform::host().pointer_position()));
    platform::host().post(message);
    return false;
}

void system_menu_t::relabel_screen_mode()
{
    menu2::CMenu2& grid = menu();
    const std::u16string label = system_text(screen_mode_text());
    bool changed = false;
    for (menu2::CMenu2Item& row : grid.GetBuildItems()) {
        if (row.payload.is_integer() && row.GetValue() == screen_mode && row.text != label) {
            row.SetText(label);
            changed = true;
        }
    }
    if (changed)
        grid.Invalidate();
}
