#include "camp/itemlike_menu.h"

#include "camp/balloon_viewer.h"
#include "camp/item_order.h"
#include "camp/plain_balloons.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

constexpr int row_size = 20;
constexpr D3DCOLOR caption_colour = 0xFF00FFFF;
constexpr D3DCOLOR empty_list_colour = 0xFFA0A0A0;
/// A line that is only read; the organize and back rows act once while decide is held.
constexpr std::uint32_t caption_flags = menu2::item_flag::label;
constexpr std::uint32_t command_flags = menu2::item_flag::no_repeat;
constexpr std::uint32_t empty_flags = menu2::item_flag::no_repeat | menu2::item_flag::no_cursor_box;

enum sort_mode : std::int32_t { never = 0, camp_only = 1, always = 2, automatic = 3 };

} // namespace

itemlike_menu_t::itemlike_menu_t(const std::shared_ptr<itemlike_menu_t>& self, system_t& system,
                                 const chain_t& ancestors,
                                 std::unique_ptr<itemlike_plugin_t> plugin, decide_t on_decide)
    : menu_node_t(self, system, ancestors), plugin(std::move(plugin)),
      on_decide(std::move(on_decide))
{
    hold_balloon();
    if (const auto* organizable = dynamic_cast<const organizable_t*>(this->plugin.get()))
        suppress_organize = organizable->organize_suppressed();
    position = placement();
    this->plugin->on_attach(position);
    build();
}

itemlike_menu_t::~itemlike_menu_t()
{
    on_decide = nullptr;
    balloon.reset();
    plugin.reset();
}

void itemlike_menu_t::hold_balloon()
{
    balloon_viewer_t* viewer = system->balloon_viewer.get();
    if (!plugin->uses_balloon() || !viewer)
        return;
    if (!plugin->balloon_battle_style(*this)) {
        balloon = viewer->show();
        return;
    }
    // In a battle the balloon also dims its box and blurs the field behind it.
    constexpr std::uint8_t list_sheer = 0;
    balloon = viewer->show_sheer(list_sheer);
}

bool itemlike_menu_t::attach(bool first)
{
    if (first)
        if (const auto locked = std::dynamic_pointer_cast<itemlike_menu_t>(self.lock()))
            register_input_node(*system, std::static_pointer_cast<inputter::node_t>(locked));
    return menu_node_t::attach(first);
}

float itemlike_menu_t::place_coordinate(float base, float offset, float margin) const
{
    return plugin->place_coordinate(base, offset, margin);
}

bool itemlike_menu_t::prepare_organize_row()
{
    // Holding shift always offers the organize row.
    if (input_snapshot().shiftDown())
        return true;
    switch (static_cast<std::int32_t>(AppSettings.BtlSortMode)) {
    case never: return false;
    case camp_only: return !io->in_battle();
    case automatic: {
        const int mode = plugin->cursor_memory_mode();
        const bool sorts = mode == 2 || (mode == 0 && !suppress_organize);
        if (sorts && organized_row()) {
            sort_plugin_list();
            return false;
        }
        return true;
    }
    default: return true;
    }
}

void itemlike_menu_t::build()
{
    layout_t layout;
    layout.show_organize_row = prepare_organize_row();
    plugin->on_build(layout.show_organize_row && !suppress_organize);
    page_changed = false;
    layout.caption = plugin->caption();
    layout.caption_right = plugin->caption_right();
    const bool caption_line = !layout.caption.empty() || !layout.caption_right.empty();
    const int rows = plugin->row_count() + (caption_line ? 1 : 0);
    build_widget(row_size, position, rows, plugin->menu_width(), 2,
                 [this, &layout](widget::menu::menu_t& widget, position_restorer_t::store_t&) {
                     populate(widget, layout);
                 });
}

void itemlike_menu_t::add_caption_line(widget::menu::menu_t& widget, const layout_t& layout)
{
    if (layout.caption.empty() && layout.caption_right.empty())
        return;
    widget.add_pair_item(layout.caption, layout.caption_right, {}, caption_colour, caption_flags,
                         caption_flags);
}

void itemlike_menu_t::populate(widget::menu::menu_t& widget, const layout_t& layout)
{
    widget.cursor_style = row_cursor_style();
    add_caption_line(widget, layout);
    if (layout.show_organize_row && !suppress_organize)
        widget.add_pair_item(plugin->special_row_text() + bt_menu_text(list_command::organize),
                             u"", list_command::organize, widget::menu::menu_t::white,
                             command_flags);
    const int before = widget.build_column_size();
    plugin->populate(widget, *this);
    listen_to_page_arrows(widget);
    const bool empty = widget.build_column_size() == before;
    const wstring_t subtitle = plugin->subtitle();
    if (subtitle.empty())
        widget.set_caption(plugin->title(), caption_colour);
    else
        widget.set_caption(plugin->title(), subtitle, caption_colour);
    add_closing_rows(widget, layout, empty);
    set_initial_row(widget, layout);
    plugin->on_built(*this, widget, position.x);
}

void itemlike_menu_t::listen_to_page_arrows(widget::menu::menu_t& widget)
{
    // Each arrow carries its step; a press turns the page by it.
    const std::weak_ptr<camp::node_t> weak = self;
    const auto press = [weak](const inputter::state_t& state, menu2::CMenu2Item*,
                              const any::CAny* step, bool repeating, bool pressed) {
        const auto menu = std::dynamic_pointer_cast<itemlike_menu_t>(weak.lock());
        if (!pressed || !step || !step->is_integer() || !menu)
            return false;
        // A held arrow stops at the last page instead of going round.
        const bool turned = menu->plugin->turn_page(step->integer(), repeating);
        if (turned)
            state.consume();
        return turned;
    };
    widget.on_left = press;
    widget.on_right = press;
}

void itemlike_menu_t::add_closing_rows(widget::menu::menu_t& widget, const layout_t& layout,
                                       bool empty)
{
    const bool back_row = plugin->has_all_row() && !io->in_battle();
    if (empty) {
        widget.clear_entries();
        add_caption_line(widget, layout);
        const wstring_t prefix = back_row ? plugin->special_row_text() : wstring_t{};
        widget.add_pair_item(prefix + bt_menu_text(plugin->caption_text_id()), u"",
                             list_command::empty_list, empty_list_colour,
                             back_row ? empty_flags | menu2::item_flag::skipped : empty_flags);
    }
    if (!plugin->has_all_row())
        return;
    if (back_row)
        widget.add_pair_item(plugin->special_row_text() + bt_menu_text(list_command::back), u"",
                             list_command::back, widget::menu::menu_t::white, command_flags);
    else
        widget.set_close_button(list_command::back);
}

void itemlike_menu_t::set_initial_row(widget::menu::menu_t& widget, const layout_t& layout)
{
    int row = plugin->initial_cursor();
    if (row == -1 && layout.show_organize_row && !suppress_organize)
        row = layout.caption.empty() && layout.caption_right.empty() ? 0 : 1;
    if (row == -1)
        return;
    widget.pending_cursor = row;
    widget.grid().SetCursorAt(widget.grid().GetColumnCount() - 1, row, false);
}

std::int32_t itemlike_menu_t::restored_row(const position_restorer_t::store_t& saved,
                                           float& position)
{
    const itemlike_plugin_t& p = *plugin;
    // The list lost the last page while the cursor was on it: go to the end of the new last page.
    const bool lost_last_page = p.is_paged() && p.page_count() + 1 == saved.page_count &&
                                p.current_page() + 1 == saved.page &&
                                p.current_page() + 1 == p.page_count();
    if (lost_last_page)
        if (const int last = p.restore_cursor_row(*this, true, -1); last >= 0) {
            position = 0.0f;
            return last;
        }
    const int row = p.restore_cursor_row(*this, false, saved.row);
    return row < 0 ? 0 : row;
}

std::int32_t itemlike_menu_t::filter_command(std::int32_t command, std::int32_t a, std::int32_t b)
{
    const auto id = static_cast<menu2::Input_ID>(command);
    const bool page_key = id == menu2::Input_ID::left || id == menu2::Input_ID::right;
    if (page_key && plugin->is_paged() && plugin->page_count() > 1) {
        const auto hold = self.lock();
        const bool turned = plugin->turn_page(id == menu2::Input_ID::left ? -1 : 1, a != 0);
        return turned ? static_cast<std::int32_t>(menu2::Input_ID::swallowed) : 0;
    }
    return menu_node_t::filter_command(command, a, b);
}

void itemlike_menu_t::on_cursor(menu_node_t& /*node*/, widget::menu::menu_t& widget)
{
    plugin->on_cursor(*this, widget);
}

void itemlike_menu_t::on_focus(menu2::CMenu2Item* item, pieces_t& pieces)
{
    const any::CAny* payload = widget && item ? widget->user_data_of(item) : nullptr;
    if (!payload)
        return;
    if (const auto* row = payload->get<row_payload_t>()) {
        if (row->first)
            row->first->on_focus(pieces);
        return;
    }
    // A text row of the plugin or of the menu tells what it does in the balloon.
    const auto* text = payload->get<text_payload_t>();
    const text_id id = text ? text->first : payload->integer();
    if (id != 0 && plugin->uses_balloon() && system->balloon_viewer)
        pieces.push_back(make_text_balloon(*system->balloon_viewer, id));
}

void itemlike_menu_t::on_switch_player()
{
    if (!widget)
        return;
    if (plugin->rebuild_on_switch(*this))
        refresh();
    else
        reread_row_texts();
}

void itemlike_menu_t::reread_row_texts()
{
    const wstring_t& prefix = widget->text_prefix;
    widget->for_each_entry(
        [&](const any::CAny& payload, menu2::CMenu2Item& name, menu2::CMenu2Item* value) {
            if (const auto* row = payload.get<row_payload_t>(); row && row->first) {
                name.SetText(prefix + row->first->label() + prefix);
                if (value)
                    value->SetText(prefix + row->first->right_text() + prefix);
            }
            return true;
        });
}

std::vector<data::item_t>* itemlike_menu_t::organized_row()
{
    auto* organizable = dynamic_cast<organizable_t*>(plugin.get());
    return organizable ? organizable->organized_row() : nullptr;
}

void itemlike_menu_t::sort_plugin_list()
{
    if (auto* organizable = dynamic_cast<organizable_t*>(plugin.get()))
        organizable->organize();
}

void itemlike_menu_t::organize()
{
    const auto hold = self.lock();
    sort_plugin_list();
    const position_restorer_t::store_t before = cursor_memory;
    refresh();
    cursor_memory = before;
    mark_organize_row();
}

void itemlike_menu_t::mark_organize_row()
{
    if (!widget)
        return;
    widget->for_each_entry([](const any::CAny& payload, menu2::CMenu2Item& name,
                              menu2::CMenu2Item* value) {
        if (!payload.is_integer() || payload.integer() != list_command::organize)
            return true;
        for (menu2::CMenu2Item* item : {&name, value}) {
            const bool marked = item && std::ranges::all_of(item->colours, [](D3DCOLOR colour) {
                return colour == menu2::CMenu2Item::kMarkedColour;
            });
            if (item && !marked)
                item->SetMarkedColour();
        }
        return true;
    });
}

void itemlike_menu_t::finish_or_close(result_id result, const inputter::state_t& state)
{
    finish(result == result_id::no_opinion ? result_id::close : result, state);
}

void itemlike_menu_t::cancel(const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    sound::play_se(u"se002");
    state.consume();
    finish_or_close(plugin->filter_result(state), state);
}

bool itemlike_menu_t::decide_organize_row(const inputter::state_t& state)
{
    if (!organized_row()) {
        sound::play_se(u"se003");
        return finish(result_id::refused, state);
    }
    sound::play_se(u"se001");
    organize();
    return finish(result_id::stay, state);
}

void itemlike_menu_t::decide(menu2::CMenu2Item* item, const any::CAny& payload,
                             const inputter::state_t& state, bool flag)
{
    if (!on_decide)
        return;
    const auto hold = self.lock();
    if (payload.is_integer()) {
        const text_id command = payload.integer();
        if (command == list_command::back || command == list_command::empty_list) {
            sound::play_se(u"se002");
            finish_or_close(plugin->filter_result(state), state);
        } else if (command == list_command::organize) {
            decide_organize_row(state);
        }
        return;
    }
    if (const auto* text = payload.get<text_payload_t>()) {
        result_id result = plugin->decide(text->first, text->second, state, *this, focus_pieces);
        if (result >= result_id::close)
            if (const result_id filtered = plugin->filter_result(state);
                filtered != result_id::no_opinion)
                result = filtered;
        finish(result, state);
        return;
    }
    const auto* row = payload.get<row_payload_t>();
    if (!row || !item)
        return;
    if (!row->second) {
        if (widget)
            widget->cursor_style = 18;
        sound::play_se(u"se003");
        return;
    }
    if (!row->first)
        return;
    const std::shared_ptr<const itemlike_data_t> keep = row->first;
    const result_id chosen = on_decide(*this, *item, *keep, state, flag);
    if (widget && chosen == result_id::refresh)
        widget->cursor_style = row_cursor_style();
    result_id result = chosen;
    if (chosen > result_id::refresh)
        if (const result_id filtered = plugin->filter_result(state);
            filtered != result_id::no_opinion)
            result = filtered;
    if (!finish(result, state) && widget)
        widget->cursor_style = 18;
}

std::int32_t itemlike_menu_t::row_cursor_style() const
{
    return plugin->alt_row_style() ? 19 : 18;
}

std::shared_ptr<itemlike_menu_t> make_itemlike_menu(system_t& system,
                                                    const node_t::chain_t& ancestors,
                                                    std::unique_ptr<itemlike_plugin_t> plugin,
                                                    itemlike_menu_t::decide_t on_decide)
{
    return pre_shared::make<itemlike_menu_t>(system, ancestors, std::move(plugin),
                                             std::move(on_decide));
}

} // namespace pellmar::camp
