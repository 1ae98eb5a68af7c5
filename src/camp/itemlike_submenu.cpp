#include "camp/itemlike_submenu.h"

#include "battle/interface/hud/message_box.h"
#include "battle/life_cycle.h"
#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/item/item_list.h"
#include "data/text/text_tables.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/input_event.h"
#include "ui/widget/menu/menu.h"

#include <cmath>
#include <cstdlib>

namespace pellmar::camp {
namespace {

constexpr std::size_t refusal_variant = 3;
constexpr float parent_overlap = -7.0f;

} // namespace

command_t read_command(const widget::menu::menu_t& widget, const menu2::CMenu2Item* item)
{
    const any::CAny* payload = widget.user_data_of(item);
    if (!payload)
        return {};
    if (const auto* command = payload->get<race_with<text_id>>())
        return {command->race, command->value};
    if (payload->is_integer())
        return {0, payload->integer()};
    return {};
}

wstring_t command_label(std::int32_t race, text_id id, std::size_t variant)
{
    const wstring_t text = bt_menu_text(id, variant);
    if (text.view().find(u"%s") == std::u16string_view::npos)
        return text;
    return format_wstring_32k(text, bt_name(race));
}

void add_command_item(widget::menu::menu_t& widget, std::int32_t race, text_id id, bool enabled)
{
    constexpr D3DCOLOR enabled_colour = 0xFFFFFFFF;
    constexpr D3DCOLOR refused_colour = 0xFF808080;
    widget.insert_item(-1, command_label(race, id, 0),
                       any::CAny::of(race_with<text_id>{race, enabled ? id : -id}),
                       enabled ? enabled_colour : refused_colour, 0);
}

void reread_command_labels(widget::menu::menu_t& widget)
{
    const wstring_t& prefix = widget.text_prefix;
    widget.for_each_entry(
        [&](const any::CAny& payload, menu2::CMenu2Item& name, menu2::CMenu2Item*) {
            if (const auto* command = payload.get<race_with<text_id>>())
                name.SetText(prefix + command_label(command->race, std::abs(command->value), 0) +
                             prefix);
            return true;
        });
}

void follow_member_switch(menu_node_t& menu, bool texts_only)
{
    if (!menu.widget)
        return;
    if (!texts_only) {
        menu.refresh();
        return;
    }
    reread_command_labels(*menu.widget);
    menu.notify_selection();
}

itemlike_submenu_t::itemlike_submenu_t(const std::shared_ptr<node_t>& self, system_t& system,
                                       const chain_t& ancestors, const itemlike_data_t& row)
    : menu_node_t(self, system, ancestors), row(row.clone())
{
}

std::int32_t itemlike_submenu_t::page_sideways(std::int32_t command, std::int32_t a,
                                               std::int32_t b)
{
    using menu2::Input_ID;
    switch (static_cast<Input_ID>(command)) {
    case Input_ID::left: return static_cast<std::int32_t>(Input_ID::page_down);
    case Input_ID::right: return static_cast<std::int32_t>(Input_ID::page_up);
    case Input_ID::page_up:
    case Input_ID::page_down: return menu_node_t::filter_command(command, a, b);
    default: return 0;
    }
}

void itemlike_submenu_ex2::decide(menu2::CMenu2Item* item, const any::CAny& /*payload*/,
                                  const inputter::state_t& state, bool flag)
{
    if (!widget)
        return;
    const auto hold = self.lock();
    const command_t command = read_command(*widget, item);
    const result_id result = on_command(command.race, command.id, state, flag);
    if (result >= result_id::stay)
        battle::auto_save(true, false, false);
    if (finish(result, state))
        return;
    const wstring_t refusal = command_label(command.race, std::abs(command.id), refusal_variant);
    Interface::make_notice_msgbox(*system, refusal, {});
}

void itemlike_submenu_ex2::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const command_t command = widget && item ? read_command(*widget, item) : command_t{};
    on_command_focus(command.race, command.id, pieces);
}

bool open_submenu(menu_node_t& menu, std::unique_ptr<itemlike_plugin_t> plugin,
                  const inputter::state_t& state)
{
    const position_restorer_t::store_t record = menu.capture_position();
    const auto decide_by_row = [](itemlike_menu_t& list, menu2::CMenu2Item& item,
                                  const itemlike_data_t& row, const inputter::state_t& input,
                                  bool flag) { return row.decide(list, item, input, flag); };
    const auto opened =
        make_itemlike_menu(*menu.system, menu.chain, std::move(plugin), decide_by_row);
    if (!opened || !opened->is_attached()) {
        sound::play_se(u"se003");
        return false;
    }
    menu.cursor_memory = record;
    state.consume();
    sound::play_se(u"se001");
    return true;
}

position_t row_placement(const menu_node_t& node, float dx, float dy)
{
    for (auto it = node.chain.rbegin(); it != node.chain.rend(); ++it) {
        const auto parent = it->lock();
        const auto* menu = dynamic_cast<const menu_node_t*>(parent.get());
        if (!menu || !menu->widget)
            continue;
        widget::menu::menu_t& widget = *menu->widget;
        // Mend: beside the row by both frames, so that the frames overlap by 7 pixels and not
        // the rows (see menu_node_t::placement).
        const float x =
            widget.position().x + widget.width() + 2 * frame_border(widget) + parent_overlap + dx;
        const float row = static_cast<float>(widget.grid().GetCursorCell().y) + dy;
        const float y = widget.position().y + row * static_cast<float>(widget.line_height());
        return {real_to_int(round_half_even(x)), real_to_int(round_half_even(y))};
    }
    return {};
}

target_t find_target(std::int32_t id, std::int32_t hint, bool no_target)
{
    if (no_target)
        return {true, -1};
    if (id == 0)
        return {};
    const data::item_list_t& items = data::party_items();
    const auto search = [&](std::size_t from) -> target_t {
        for (std::size_t i = from; i < items.size(); ++i)
            if (items[i].id == id)
                return {true, static_cast<std::int32_t>(i)};
        return {};
    };
    if (hint >= 0 && static_cast<std::size_t>(hint) < items.size())
        if (const target_t found = search(static_cast<std::size_t>(hint)); found.found)
            return found;
    return search(0);
}

} // namespace pellmar::camp
