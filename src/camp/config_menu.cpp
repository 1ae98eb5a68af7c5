// The settings menu of the camp and the battle, and the battle settings switched from it.

#include "camp/config_menu.h"

#include "camp/balloon_viewer.h"
#include "camp/child_menu.h"
#include "camp/facilities.h"
#include "camp/key_config_menus.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <cwctype>

namespace pellmar::camp {

namespace {

constexpr int row_size = 20;
constexpr D3DCOLOR caption_colour = 0xFF00FFFF;
constexpr D3DCOLOR heading_colour = 0xFF8CFF8C;
constexpr std::uint32_t heading_flags = 0x1a;
constexpr int battle_settings_width = 398;

/// The rows of the settings menu, by their texts.
namespace row {
constexpr std::int32_t back = 43;
constexpr std::int32_t keys = 63;
constexpr std::int32_t battle_settings = 68;
constexpr std::int32_t settings = 69;
constexpr std::int32_t skip = 70;
constexpr std::int32_t text_visible = 71;
constexpr std::int32_t exclamation = 72;
constexpr std::int32_t exit = 74;
constexpr std::int32_t system_menu = 82;
constexpr std::int32_t sort_heading = 179;
} // namespace row

/// The texts of the battle settings in the catalog of the program's own texts.
namespace app_text {
constexpr int skip = 10;
constexpr int text_visible = 11;
constexpr int sort_table = 14;
constexpr int exclamation = 16;
constexpr int first_sort_mode = 17;
} // namespace app_text

constexpr std::int32_t sort_mode_count = 4;
/// Organize mode `m` is the row `-1 - m`.
constexpr std::int32_t sort_row(std::int32_t mode)
{
    return -1 - mode;
}

wstring_t app_catalog_text(int number)
{
    return wstring_t(catalog_text(catalog_t::app, number));
}

std::int64_t payload_number(const any::CAny& payload)
{
    return payload.is_integer() ? payload.integer64() : 0;
}

const any::CAny* focused_payload(const menu_node_t& menu, menu2::CMenu2Item* item)
{
    return item && menu.widget ? menu.widget->user_data_of(item) : nullptr;
}

} // namespace

wstring_t setting_row_text(const wstring_t& name, bool on, bool radio)
{
    std::u16string text = FormatString(u"%s{00} %s", wstring_t(radio ? u"{00}" : u""), name).str();
    if (on) {
        text += widget::menu::menu_t::piece_marker;
        text += radio ? u"{00}{20}" : u"{20}";
    }
    return text;
}

namespace {

bool is_line_end(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

std::u16string line_breaks_marked(std::u16string_view text)
{
    std::u16string lines;
    for (std::size_t at = 0; at < text.size();) {
        if (!is_line_end(text[at])) {
            lines += text[at++];
            continue;
        }
        while (at < text.size() && is_line_end(text[at]))
            ++at;
        lines += u"/{00}";
    }
    return lines;
}

/// The explanations that follow a run of tabs, each up to the next tab or line end; `end` is
/// where the last one ended.
std::vector<std::u16string> tabbed_items(std::u16string_view table, std::size_t& end)
{
    std::vector<std::u16string> items;
    end = 0;
    std::size_t at = table.find(u'\t');
    while (at != std::u16string_view::npos) {
        std::size_t from = at;
        while (from < table.size() && table[from] == u'\t')
            ++from;
        std::size_t to = from;
        while (to < table.size() && table[to] != u'\t' && !is_line_end(table[to]))
            ++to;
        if (to == from) {
            // Tabs that end a line explain nothing; the search goes on after them.
            at = table.find(u'\t', from);
            continue;
        }
        items.emplace_back(table.substr(from, to - from));
        end = to;
        at = table.find(u'\t', to);
    }
    return items;
}

/// The closing note: the first line of `rest`, from a character that is no tab, after which
/// only blanks follow.
std::u16string closing_note(std::u16string_view rest)
{
    std::size_t start = 0;
    while (start < rest.size() && (rest[start] == u'\t' || is_line_end(rest[start])))
        ++start;
    if (start + 1 >= rest.size())
        return {};
    std::size_t stop = start + 1;
    while (stop < rest.size() && !is_line_end(rest[stop]))
        ++stop;
    const bool blank_after = std::all_of(rest.begin() + static_cast<std::ptrdiff_t>(stop),
                                         rest.end(), [](char16_t c) { return std::iswspace(c); });
    if (stop == start + 1 || !blank_after)
        return closing_note(rest.substr(stop));
    return std::u16string(rest.substr(start, stop - start));
}

} // namespace

wstring_t balloon_lines(const wstring_t& text)
{
    return line_breaks_marked(text.view());
}

wstring_t sort_mode_body(const wstring_t& table, std::int32_t mode)
{
    const std::u16string_view text = table.view();
    std::size_t end = 0;
    const std::vector<std::u16string> items = tabbed_items(text, end);
    std::u16string body;
    if (mode >= 0 && static_cast<std::size_t>(mode) < items.size())
        body = u"{00}" + items[static_cast<std::size_t>(mode)];
    // With the command shown anyway, holding Shift has nothing to override.
    if (mode != 2) {
        const std::u16string note = closing_note(text.substr(end));
        if (!note.empty()) {
            if (!body.empty())
                body += u'\n';
            body += note;
        }
    }
    return line_breaks_marked(body);
}

// The settings menu

config_menu_t::config_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                             const chain_t& ancestors)
    : menu_node_t(self, system, ancestors)
{
    if (system.balloon_viewer)
        show_token = system.balloon_viewer->show();
    position = placement();
    build();
}

void config_menu_t::build()
{
    build_widget(row_size, position, -1, -1, 1,
                 [this](widget::menu::menu_t& menu, position_restorer_t::store_t&) {
                     menu.set_icon_image(u"battle\\bt_icons16");
                     menu.set_caption(bt_menu_text(row::settings).view(), caption_colour);
                     for (const std::int32_t id :
                          {row::keys, row::battle_settings, row::system_menu, row::exit})
                         menu.add_item(bt_menu_text(id).view(), any::CAny(id));
                     if (io->in_battle())
                         menu.set_close_button(any::CAny(row::back));
                     else
                         menu.add_item(bt_menu_text(row::back).view(), any::CAny(row::back));
                 });
}

void config_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload,
                           const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    if (!payload.is_integer()) {
        sound::play_se(sound::cue::refuse);
        return;
    }
    switch (payload_number(payload)) {
    case row::back:
        sound::play_se(sound::cue::cancel);
        state.consume();
        suicide();
        return;
    case row::keys:
        if (AppSettings.pad_in_use)
            open_child_menu(*this, item, state,
                            [&] { return pre_shared::make<key_config_menu_t>(*system, chain); });
        else
            open_child_menu(*this, item, state, [&] {
                return pre_shared::make<kc_targets_menu_t>(*system, chain,
                                                           data::key_device::keyboard);
            });
        return;
    case row::battle_settings:
        open_child_menu(*this, item, state,
                        [&] { return pre_shared::make<any_config_menu_t>(*system, chain); });
        return;
    case row::exit: leave(state); return;
    case row::system_menu: post_window_command(window_command::system_menu); return;
    default: sound::play_se(sound::cue::refuse); return;
    }
}

void config_menu_t::leave(const inputter::state_t& state)
{
    auto* camp = dynamic_cast<camp_t*>(system->facility);
    if (camp && camp->scripted) {
        camp->result = camp_t::result_settings;
        sound::play_se(sound::cue::decide);
        state.consume();
        close_all();
        return;
    }
    // The io's way out, as a battle has it.
    inputter::state_t input = state;
    const result_id result = io->exit_action(input, false);
    if (result == result_id::refused) {
        sound::play_se(sound::cue::refuse);
        return;
    }
    state.consume();
    finish(result, state);
}

void config_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = focused_payload(*this, item);
    const std::int64_t id = payload ? payload_number(*payload) : 0;
    if (id != 0 && system->balloon_viewer)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, static_cast<text_id>(id)));
}

// The battle settings

any_config_menu_t::any_config_menu_t(const std::shared_ptr<node_t>& self, system_t& system,
                                     const chain_t& ancestors)
    : menu_node_t(self, system, ancestors)
{
    if (system.balloon_viewer)
        show_token = system.balloon_viewer->show();
    position = placement();
    build();
}

void any_config_menu_t::build()
{
    const bool in_battle = io->in_battle();
    build_widget(row_size, position, in_battle ? 8 : 9, battle_settings_width, 1,
                 [this, in_battle](widget::menu::menu_t& menu, position_restorer_t::store_t&) {
                     menu.set_icon_image(u"battle\\bt_icons16");
                     menu.set_caption(bt_menu_text(row::battle_settings).view(), caption_colour);
                     const std::pair<std::int32_t, const Setting*> toggles[] = {
                         {row::skip, &AppSettings.BtlSkipEnable},
                         {row::text_visible, &AppSettings.BtlTextVisible},
                         {row::exclamation, &AppSettings.BtlExclamation}};
                     for (const auto& [id, setting] : toggles)
                         menu.insert_item(-1,
                                          setting_row_text(bt_menu_text(id), *setting != 0, false)
                                              .view(),
                                          any::CAny(id));
                     menu.insert_item(-1,
                                      setting_row_text(bt_menu_text(row::sort_heading), false,
                                                       false)
                                          .view(),
                                      {}, heading_colour, heading_flags);
                     for (std::int32_t mode = 0; mode < sort_mode_count; ++mode)
                         menu.insert_item(
                             -1,
                             setting_row_text(app_catalog_text(app_text::first_sort_mode + mode),
                                              AppSettings.BtlSortMode == mode, true)
                                 .view(),
                             any::CAny(sort_row(mode)));
                     if (in_battle)
                         menu.set_close_button(any::CAny(row::back));
                     else
                         menu.insert_item(-1,
                                          setting_row_text(bt_menu_text(row::back), false, false)
                                              .view(),
                                          any::CAny(row::back));
                 });
    // A change made in the settings dialog shows here at once.
    if (!settings_listener)
        settings_listener = system->add_settings_listener([weak = self] {
            if (const auto node = weak.lock())
                node->refresh();
        });
}

void any_config_menu_t::toggle(Setting& setting)
{
    setting = setting == 0 ? 1 : 0;
    setting.store();
    refresh();
    sound::play_se(sound::cue::decide);
}

void any_config_menu_t::set_sort_mode(std::int32_t mode)
{
    AppSettings.BtlSortMode = mode;
    AppSettings.BtlSortMode.store();
    refresh();
    sound::play_se(sound::cue::decide);
}

void any_config_menu_t::decide(menu2::CMenu2Item* /*item*/, const any::CAny& payload,
                               const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    const std::int64_t id = payload_number(payload);
    switch (id) {
    case row::back:
        settings_listener.reset();
        sound::play_se(sound::cue::cancel);
        state.consume();
        suicide();
        return;
    case row::skip: toggle(AppSettings.BtlSkipEnable); return;
    case row::text_visible: toggle(AppSettings.BtlTextVisible); return;
    case row::exclamation: toggle(AppSettings.BtlExclamation); return;
    default: break;
    }
    if (id <= sort_row(0) && id >= sort_row(sort_mode_count - 1))
        set_sort_mode(static_cast<std::int32_t>(~id));
    else
        sound::play_se(sound::cue::refuse);
}

void any_config_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = focused_payload(*this, item);
    const std::int64_t id = payload ? payload_number(*payload) : 0;
    if (id == 0 || !system->balloon_viewer)
        return;
    balloon_viewer_t& viewer = *system->balloon_viewer;
    const auto described = [&](int text) {
        pieces.push_back(make_titled_balloon(viewer, bt_menu_text(static_cast<std::int32_t>(id)),
                                             u"{00}" + balloon_lines(app_catalog_text(text)),
                                             false, false));
    };
    switch (id) {
    case row::skip: described(app_text::skip); return;
    case row::text_visible: described(app_text::text_visible); return;
    case row::exclamation: described(app_text::exclamation); return;
    default: break;
    }
    if (id <= sort_row(0) && id >= sort_row(sort_mode_count - 1)) {
        const auto mode = static_cast<std::int32_t>(~id);
        pieces.push_back(make_titled_balloon(
            viewer, app_catalog_text(app_text::first_sort_mode + mode),
            sort_mode_body(app_catalog_text(app_text::sort_table), mode), false, false));
        return;
    }
    pieces.push_back(make_text_balloon(viewer, static_cast<text_id>(id)));
}

bool open_config_menu(menu_node_t& menu, const inputter::state_t& state)
{
    const auto opened = pre_shared::make<config_menu_t>(*menu.system, menu.chain);
    if (!opened || !opened->attached || !opened->widget)
        return false;
    state.consume();
    return true;
}

} // namespace pellmar::camp
