#include "app/window_menu.h"

#include "app/commands.h"
#include "core/window_commands.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/language/ui_text.h"
#include "platform/input/virtual_keys.h"
#include "save/slots.h"

namespace app {
namespace {

namespace id = window_command;
using platform::MenuItem;

constexpr int no_data_text = 6;
constexpr int slots_to_a_page = 10;

const MenuItem separator{};

struct shortcut_t {
    platform::Accelerator accelerator;
    const char16_t* text;
};

constexpr shortcut_t shortcuts[] = {
    {{VK_F1, false, id::disguise}, u"F1"},
    {{VK_F3, false, id::fast_forward}, u"F3"},
    {{VK_F4, false, id::automatic_mode}, u"F4"},
    {{VK_F5, false, id::backlog}, u"F5"},
    {{VK_F6, false, id::system_menu}, u"F6"},
    // The pages of the settings, in the order of their tabs.
    {{VK_F7, false, id::volume_page}, u"F7"},
    {{VK_F8, false, id::message_page}, u"F8"},
    {{VK_F9, false, id::voice_page}, u"F9"},
    {{VK_F10, false, id::other_settings_page}, u"F10"},
    {{VK_F11, false, id::system_information_page}, u"F11"},
    {{VK_F12, false, id::screenshot}, u"F12"},
    {{VK_RETURN, true, id::toggle_screen_mode}, u"Alt+Enter"},
};

/// For `window_command::links`; null where there never is a page.
constexpr const char16_t* link_texts[] = {
    u"&Product Page", u"&Brand Page", u"&Support Page", u"&Updates",     u"&Questions and Answers",
    u"&Registration", u"Sur&vey",     u"&Community",    u"S&eries Page", u"S&hop",
    nullptr,          u"&News",       u"&Fan Kit",
};
static_assert(std::size(link_texts) == std::size(id::links));

/// The UI text file has the texts under "menu", "main": a command's by its number, a submenu's by
/// a word.
std::u16string localized(std::u16string_view key, const char16_t* english)
{
    const ui_text_table_t* table = find_ui_text_entry("menu", "main");
    const char16_t* text = table ? table->find(key) : nullptr;
    return text ? text : english;
}

MenuItem item(int command, const char16_t* english)
{
    std::u16string text = localized(format_text(u"%d", command), english);
    for (const shortcut_t& shortcut : shortcuts) {
        if (shortcut.accelerator.command == command)
            text += format_text(u"\t%s", shortcut.text);
    }
    return {.text = std::move(text), .command = command};
}

MenuItem submenu(std::u16string_view key, const char16_t* english, std::vector<MenuItem> items)
{
    return {.text = localized(key, english), .children = std::move(items)};
}

std::vector<MenuItem> slots(int first_command, int count)
{
    const std::u16string no_data(catalog_text(catalog_t::saveload, no_data_text));
    std::vector<MenuItem> items;
    for (int slot = 0; slot < count; ++slot)
        items.push_back({.text = no_data, .command = first_command + slot});
    return items;
}

std::vector<MenuItem> slot_pages(MenuItem quick, int first_command)
{
    std::vector<MenuItem> items{std::move(quick), separator};
    for (int first = 0; first < id::manual_slot_count; first += slots_to_a_page) {
        const int page = first / slots_to_a_page + 1;
        items.push_back({.text = format_text(localized(u"page", u"Page %d"), page),
                         .children = slots(first_command + first, slots_to_a_page)});
    }
    return items;
}

MenuItem load_menu()
{
    const int first = id::first_load_slot;
    std::vector<MenuItem> items = slot_pages(item(id::quick_load, u"&Quick Load"), first);
    items.push_back(separator);
    items.push_back(submenu(u"automatic", u"&Automatic",
                            slots(first + id::manual_slot_count, id::automatic_slot_count)));
    items.push_back(submenu(u"suspend", u"&Suspend", slots(first + id::suspend_slot, 1)));
    return submenu(u"load", u"&Load", std::move(items));
}

MenuItem save_menu()
{
    return submenu(u"save", u"&Save",
                   slot_pages(item(id::quick_save, u"&Quick Save"), id::first_save_slot));
}

MenuItem game_menu()
{
    return submenu(u"game", u"&Game",
                   {
                       item(id::fast_forward, u"&Fast Forward"),
                       item(id::automatic_mode, u"&Automatic Mode"),
                       item(id::backlog, u"&Backlog"),
                       item(id::system_menu, u"&System Menu"),
                       item(id::disguise, u"&Disguise"),
                       separator,
                       item(id::return_to_title, u"Return to &Title"),
                       item(id::exit, u"E&xit"),
                   });
}

MenuItem screen_menu()
{
    return submenu(u"screen", u"S&creen",
                   {
                       item(id::toggle_screen_mode, u"&Full Screen"),
                       item(id::toggle_unit_text, u"Show &Unit Information"),
                       item(id::toggle_frame_rate, u"Show Frame &Rate"),
                       separator,
                       item(id::screenshot, u"&Save Screenshot"),
                       item(id::upload_screenshot, u"Save and U&pload Screenshot"),
                       submenu(u"format", u"Screenshot F&ormat",
                               {
                                   item(id::capture_as_bmp, u"&BMP"),
                                   item(id::capture_as_jpeg, u"&JPEG"),
                                   item(id::capture_as_png, u"&PNG"),
                               }),
                   });
}

MenuItem options_menu()
{
    return submenu(u"options", u"&Options",
                   {
                       item(id::settings, u"&Settings..."),
                       separator,
                       item(id::volume_page, u"So&und..."),
                       item(id::message_page, u"&Message..."),
                       item(id::voice_page, u"&Voice..."),
                       item(id::other_settings_page, u"&Other Settings..."),
                   });
}

MenuItem help_menu()
{
    std::vector<MenuItem> items;
    for (std::size_t link = 0; link < std::size(id::links); ++link) {
        if (link_texts[link] && command_state(id::links[link]).enabled)
            items.push_back(item(id::links[link], link_texts[link]));
    }
    items.push_back(item(id::support_mail, u"&Mail to Support..."));
    items.push_back(separator);
    items.push_back(item(id::system_information_page, u"System &Information..."));
    items.push_back(item(id::version, u"&About..."));
    return submenu(u"help", u"&Help", std::move(items));
}

void refresh(std::vector<MenuItem>& items)
{
    for (MenuItem& item : items) {
        refresh(item.children);
        if (item.command == 0)
            continue;
        const command_state_t state = command_state(item.command);
        item.enabled = state.enabled;
        item.checked = state.checked;
    }
}

} // namespace

platform::MenuBar make_window_menu()
{
    return {{load_menu(), save_menu(), game_menu(), screen_menu(), options_menu(), help_menu()}};
}

std::vector<platform::Accelerator> make_accelerators()
{
    std::vector<platform::Accelerator> accelerators;
    for (const shortcut_t& shortcut : shortcuts)
        accelerators.push_back(shortcut.accelerator);
    return accelerators;
}

void refresh_window_menu()
{
    refresh(platform::host().menu_bar().menus);
    UpdateSlotMenus(&platform::host().menu_bar());
}

} // namespace app
