#include "camp/node.h"
#include "camp/system.h"

#include "core/process.h"
#include "corex/app_settings.h"
#include "ui/widget/menu/menu.h"

#include <cmath>

// The widget of a camp menu, and the callbacks through which its events become the node's
// operations. Every callback holds the node for the call, and does nothing once it is gone.

namespace pellmar::camp {
namespace {

constexpr auto menu_draw_priority = static_cast<std::int32_t>(0x7FFFFF81u);
constexpr auto menu_input_order = static_cast<std::int32_t>(0x80000004u);

float coordinate(std::int32_t value)
{
    return value == no_value ? widget::menu::automatic : static_cast<float>(value);
}

/// The step as a menu sees it: without time and input while the camp is paused or covered.
inputter::state_t menu_state(const system_t& system, const widget::menu::menu_t& widget)
{
    inputter::state_t state = system.state();
    const bool updating = !system.process || system.process->update_enabled;
    const bool window_ok = state.focused || AppSettings.PauseInactive == 0;
    const bool active = updating && window_ok && state.running;
    if (!active) {
        state.elapsed = 0.0;
        state.stepping = false;
        return state;
    }
    const menu2::CMenu2& grid = widget.grid();
    state.stepping = state.on_top && grid.IsVisible() && grid.IsActive() && grid.IsFront();
    return state;
}

template <class Node>
std::shared_ptr<Node> lock_node(const std::weak_ptr<node_t>& weak)
{
    return std::dynamic_pointer_cast<Node>(weak.lock());
}

} // namespace

std::int32_t menu_node_t::restored_row(const position_restorer_t::store_t& saved,
                                       float& /*position*/)
{
    return saved.row;
}

std::shared_ptr<widget::menu::menu_t> menu_node_t::build_widget(int row_size, position_t position,
                                                                int rows, int width, int columns,
                                                                const adjust_t& adjust)
{
    if (first_build) {
        first_build = false;
        if (const auto locked = lock_node<menu_node_t>(self))
            system->switch_listeners.push_back(
                std::static_pointer_cast<on_switch_player_t>(locked));
    }
    position_restorer_t::store_t saved = std::exchange(cursor_memory, {});
    const D3DXVECTOR2 at{coordinate(position.x), coordinate(position.y)};
    const float shown_width = width < 0 ? widget::menu::automatic : static_cast<float>(width);
    // A given coordinate is the menu's left or top edge; a menu without one is centred.
    const widget::alignment_t alignment{
        std::isnan(at.x) ? widget::align::centre : widget::align::left,
        std::isnan(at.y) ? widget::align::centre : widget::align::top};
    widget = std::make_shared<widget::menu::menu_t>(menu_input_order, row_size, columns >= 2, at,
                                                    shown_width,
                                                    rows < 0 ? widget::menu::all_rows : rows,
                                                    alignment);
    if (!widget)
        return nullptr;
    const auto keep = widget;
    widget->set_draw_priority(menu_draw_priority, 1.0f);
    widget->attach_shared_widgets();
    widget->set_icon_image(u"battle\\bt_icons16");
    push_focus();
    install_callbacks();
    if (adjust)
        adjust(*widget, saved);
    restore_cursor(saved);
    attach(!std::exchange(attached, true));
    on_cursor(*this, *widget);
    if (widget && widget->grid().on_cursor_moved)
        widget->grid().on_cursor_moved(widget->grid(), widget->grid().GetCursorCell());
    return keep;
}

void menu_node_t::restore_cursor(const position_restorer_t::store_t& saved)
{
    if (saved.row == no_value || saved.position < 0.0f)
        return;
    float position = saved.position;
    const std::int32_t row = restored_row(saved, position);
    if (!std::isnan(position))
        widget->pending_scroll = position;
    widget->pending_cursor = row;
    menu2::CMenu2& grid = widget->grid();
    grid.SetCursorAt(grid.GetColumnCount() - 1, row, false);
}

void menu_node_t::install_callbacks()
{
    const std::weak_ptr<node_t> weak = self;
    menu2::CMenu2& grid = widget->grid();
    grid.on_focus_changed = [weak](menu2::CMenu2&, bool focused) {
        const auto node = lock_node<menu_node_t>(weak);
        if (!node)
            return;
        if (!focused) {
            node->retire_pieces();
            return;
        }
        node->push_focus();
        if (node->system->running && node->system->rebuild_on_focus &&
            node->cursor_memory.row != no_value)
            node->build();
        else
            // Its pieces went when it lost the focus; the row under the cursor is described again.
            node->notify_selection();
    };
    grid.on_advance = [weak](menu2::CMenu2&, double) {
        const auto node = lock_node<menu_node_t>(weak);
        if (node && node->widget)
            node->switch_player_input(menu_state(*node->system, *node->widget));
    };
    // The node sees each input as it came, before the widget's own mapping, and again at last.
    const auto filter = [weak](menu2::Input_ID id, bool repeat, bool by_pointer) {
        const auto node = lock_node<menu_node_t>(weak);
        if (!node)
            return menu2::Input_ID::none;
        const std::int32_t command =
            node->filter_command(static_cast<std::int32_t>(id), repeat, by_pointer);
        return command != 0 ? static_cast<menu2::Input_ID>(command) : menu2::Input_ID::none;
    };
    grid.input_map = [filter, mapped = std::move(grid.input_map)](
                         menu2::CMenu2& menu, menu2::Input_ID id, bool repeat, bool by_pointer,
                         bool thumb_drag) {
        if (thumb_drag)
            return mapped ? mapped(menu, id, repeat, by_pointer, thumb_drag) : menu2::Input_ID::none;
        if (const menu2::Input_ID own = filter(id, repeat, by_pointer); own != menu2::Input_ID::none)
            return own;
        return mapped ? mapped(menu, id, repeat, by_pointer, thumb_drag) : menu2::Input_ID::none;
    };
    // The widget hands the inputs that it keeps on to its own queue.
    grid.input_filter = [filter, queued = std::move(grid.input_filter)](
                            menu2::CMenu2& menu, menu2::Input_ID id, bool repeat, bool by_pointer,
                            bool thumb_drag) {
        if (!thumb_drag) {
            const menu2::Input_ID own = filter(id, repeat, by_pointer);
            if (own == menu2::Input_ID::swallowed)
                return own;
            if (own != menu2::Input_ID::none)
                id = own;
        }
        return queued ? queued(menu, id, repeat, by_pointer, thumb_drag) : id;
    };
    widget->on_decide = [weak](const inputter::state_t& state, menu2::CMenu2Item* item,
                               const any::CAny* payload, bool by_pointer) {
        const auto node = lock_node<menu_node_t>(weak);
        if (!node)
            return true;
        if (item) {
            static const any::CAny no_payload;
            node->decide(item, payload ? *payload : no_payload, state, by_pointer);
        } else if (node->widget && node->widget->grid().decide_anywhere)
            node->cancel(state, by_pointer);
        return true;
    };
    widget->on_cancel = [weak](const inputter::state_t& state, menu2::CMenu2Item*,
                               const any::CAny*, bool by_pointer) {
        if (const auto node = lock_node<menu_node_t>(weak))
            node->cancel(state, by_pointer);
        return true;
    };
    grid.on_cursor_moved = [weak](menu2::CMenu2& grid, const menu2::GridT& cell) {
        const auto node = lock_node<menu_node_t>(weak);
        if (!node)
            return;
        const int last = grid.GetColumnCount() - 1;
        // The cursor rests in the last column; moving it there reports the row again.
        if (last > 0 && cell.x != last && grid.SetCursorAt(last, cell.y, false))
            return;
        node->retire_pieces();
        node->on_focus(grid.GetItemAt(0, cell.y), node->focus_pieces);
    };
}

} // namespace pellmar::camp
