#include "camp/itemlike_menu.h"
#include "camp/node.h"
#include "camp/system.h"

#include "battle/active_player_change.h"
#include "battle/life_cycle.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "data/keys/key_config.h"
#include "data/state/party.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/frame_appearance.h"
#include "ui/menu2/frame_resources.h"
#include "ui/menu2/quads.h"
#include "ui/widget/menu/menu.h"

#include <cmath>

namespace pellmar::camp {
namespace {

constexpr float parent_overlap = -7.0f;
constexpr std::int32_t submenu_top = 133;

/// The row that a request names, counting a negative one from the end.
std::int32_t resolve_row(widget::menu::menu_t& widget, std::int32_t row)
{
    if (row == no_value)
        return widget.grid().GetCursorCell().y;
    if (row < 0)
        return widget.build_column_size() + row;
    return row;
}

} // namespace

menu_node_t::menu_node_t(const std::shared_ptr<node_t>& self, system_t& system,
                         const chain_t& ancestors)
    : node_t(self, system, ancestors)
{
}

menu_node_t::~menu_node_t()
{
    focus_pieces.clear();
    widget.reset();
}

bool menu_node_t::attach(bool first)
{
    const bool attached_now = node_t::attach(first);
    if (widget) {
        system->drawers.push(widget);
        system->inputters.push(widget);
    }
    return attached_now;
}

void menu_node_t::refresh()
{
    if (widget) {
        cursor_memory = capture_position();
        if (cursor_memory.row == no_value)
            widget.reset();
    }
    build();
}

void menu_node_t::notify_selection()
{
    if (widget && widget->grid().on_cursor_moved)
        widget->grid().on_cursor_moved(widget->grid(), widget->grid().GetCursorCell());
}

float menu_node_t::place_coordinate(float base, float offset, float margin) const
{
    return base + offset + margin;
}

std::int32_t menu_node_t::filter_command(std::int32_t command, std::int32_t /*a*/,
                                         std::int32_t /*b*/)
{
    // The mouse's side buttons switch the player; while one is held it does not page the list.
    const auto id = static_cast<menu2::Input_ID>(command);
    const bool blocked =
        (id == menu2::Input_ID::page_up && input_snapshot().mouseDown(mouse_button::extra2)) ||
        (id == menu2::Input_ID::page_down && input_snapshot().mouseDown(mouse_button::extra1));
    if (blocked)
        return static_cast<std::int32_t>(menu2::Input_ID::swallowed);
    return 0;
}

void menu_node_t::switch_player_input(const inputter::state_t& state)
{
    if (!allows_switch() || !state.stepping || !state.pending)
        return;
    const bool pressed =
        data::key_config_instance().next_member.tap(data::make_enable(true), false).fired ||
        input_snapshot().mousePressed(mouse_button::extra2);
    if (!pressed)
        return;
    const std::int32_t next = data::next_member_id();
    if (next == 0)
        return;
    const auto hold = self.lock();
    if (battle::change_active_player(next, 3, false).changed) {
        state.consume();
        sound::play_se(u"se001");
        // In a battle the battle tells the menus of the change; without one the camp does.
        if (!battle::current_battle())
            system->notify_switch_player();
    }
}

void menu_node_t::cancel(const inputter::state_t& state, bool /*flag*/)
{
    const auto hold = self.lock();
    sound::play_se(u"se002");
    state.consume();
    suicide();
}

void menu_node_t::on_focus(menu2::CMenu2Item* /*item*/, pieces_t& /*pieces*/) {}

void menu_node_t::on_cursor(menu_node_t& /*node*/, widget::menu::menu_t& /*widget*/) {}

void menu_node_t::on_switch_player()
{
    notify_selection();
}

void menu_node_t::on_suicide(bool /*destroying*/)
{
    retire_pieces();
    widget.reset();
}

void menu_node_t::retire_pieces()
{
    for (auto& piece : focus_pieces)
        system->release_later(std::move(piece));
    focus_pieces.clear();
}

void menu_node_t::push_focus()
{
    auto& stack = focus_stack();
    const auto locked = self.lock();
    if (!locked || (!stack.empty() && stack.back().lock() == locked))
        return;
    std::erase_if(stack, [&](const std::weak_ptr<node_t>& entry) {
        const auto node = entry.lock();
        return !node || node == locked;
    });
    stack.push_back(locked);
}

float frame_border(const widget::menu::menu_t& widget)
{
    const menu2::CMenu2& grid = widget.grid();
    const auto* frame = dynamic_cast<const menu2::CStandardFrameAppearance*>(grid.frame.get());
    if (!grid.show_frame || !frame)
        return 0.0f;
    if (frame->margin_x)
        return static_cast<float>(*frame->margin_x);
    if (const std::int32_t corner = menu2::GetFrameMetrics().corner_x; corner != 0)
        return static_cast<float>(corner);
    return menu2::PictureSize(menu2::GetFrameTexture(menu2::FramePicture::corners)).x / 2;
}

position_t menu_node_t::placement() const
{
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const auto node = it->lock();
        const auto* menu = dynamic_cast<const menu_node_t*>(node.get());
        if (!menu || !menu->widget)
            continue;
        // Mend: a menu's frame lies around its rows, beyond its width, so 7 pixels inside the
        // parent's width the new menu's frame would cover the parent's last figures (a shop's
        // prices under the quantity box). The new menu stands out by both frames instead: its
        // frame lies 7 pixels over the parent's, whose rows stay in sight.
        const float x = place_coordinate(menu->widget->position().x,
                                         menu->widget->width() + 2 * frame_border(*menu->widget),
                                         parent_overlap);
        return {real_to_int(round_half_even(x)), submenu_top};
    }
    return {};
}

menu2::CMenu2Item* menu_node_t::current_item() const
{
    if (!widget)
        return nullptr;
    const std::int32_t row =
        resolve_row(*widget, widget->pending_cursor.value_or(no_value));
    return widget->grid().GetItemAt(0, row);
}

position_restorer_t::store_t menu_node_t::capture_position(float position,
                                                           std::int32_t row) const
{
    if (!widget)
        return {-1.0f, -1, 0, 1};
    position_restorer_t::store_t store;
    store.position = !std::isnan(position) ? position
                     : widget->pending_scroll ? *widget->pending_scroll
                                              : widget->grid().GetScroll().y;
    const std::int32_t wanted = row != no_value ? row : widget->pending_cursor.value_or(no_value);
    store.row = resolve_row(*widget, wanted);
    if (const auto* list = dynamic_cast<const itemlike_menu_t*>(this); list && list->plugin) {
        store.page = list->plugin->current_page();
        store.page_count = list->plugin->page_count();
    }
    return store;
}

bool menu_node_t::finish(result_id result, const inputter::state_t& state)
{
    const auto hold = self.lock();
    switch (result) {
    case result_id::stay: break;
    case result_id::refresh: refresh(); break;
    case result_id::close:
    case result_id::close_too: suicide(); break;
    case result_id::close_to_submenu: close_back_to_commands(true); break;
    case result_id::close_to_commands: close_back_to_commands(false); break;
    case result_id::close_all: close_all(); break;
    default: return false;
    }
    state.consume();
    return true;
}

void menu_node_t::close_back_to_commands(bool keep_child)
{
    // The chain, root first, ends with this node; the walk goes from its end towards the root.
    const chain_t walk = chain;
    suicide();
    for (std::size_t i = walk.size() - 1; i-- > 0;) {
        const auto node = walk[i].lock();
        if (!node)
            continue;
        if (node->is_command_menu())
            return;
        if (keep_child && i > 0) {
            const auto before = walk[i - 1].lock();
            if (before && before->is_command_menu())
                return;
        }
        node->suicide();
    }
}

void menu_node_t::close_all()
{
    if (closing != 0)
        return;
    ++closing;
    const auto hold = self.lock();
    const chain_t walk = chain;
    suicide();
    for (auto it = walk.rbegin(); it != walk.rend(); ++it) {
        const auto node = it->lock();
        if (!node || node == hold)
            continue;
        if (auto* menu = dynamic_cast<menu_node_t*>(node.get()))
            menu->close_all();
        else
            node->suicide();
    }
}

} // namespace pellmar::camp
