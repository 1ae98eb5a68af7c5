// Dragging a save with the mouse: onto another slot to copy or move it, onto the basket to delete
// it. An automatic save is copied and a manual one moved, unless Ctrl or Shift says otherwise.

#include "core/input/mouse_cursor.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "device/graphics/texture.h"
#include "device/input/input_snapshot.h"
#include "device/sound/sound_effects.h"
#include "platform/host/host.h"
#include "system/save_load_menu.h"

#include <algorithm>
#include <cmath>

namespace {

/// How far the pointer goes, with the button held, before a press becomes a drag.
constexpr double drag_distance = 16;

bool is_copy(int state)
{
    return state == slot_operation::copy_source || state == slot_operation::copy_destination;
}

bool inside(const RECT& rect, POINT at)
{
    return at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom;
}

} // namespace

int save_load_menu_t::slot_at(POINT at)
{
    menu2::CMenu2* grid = page_grid();
    if (!grid || !grid->IsVisible())
        return -1;
    const menu2::Hit hit = grid->HitTest({static_cast<float>(at.x), static_cast<float>(at.y)});
    if (!hit.is_cell())
        return -1;
    const menu2::CMenu2Item* item = grid->GetItem(hit.cell());
    return item ? item->GetValue() : -1;
}

void save_load_menu_t::update_drag()
{
    const InputSnapshot& input = input_snapshot();
    const POINT at = platform::host().pointer_position();
    if (!drag_.pending && !drag_.active) {
        if (!input.mousePressed(mouse_button::left))
            return;
        const int slot = slot_at(at);
        const slot_entry_t* pressed = entry(slot);
        if (!pressed || !pressed->has_data || slot == save_slot::suspend)
            return;
        drag_ = {.pending = true, .press = at, .source = slot, .base_state = operation()};
        return;
    }
    if (drag_.pending) {
        if (!input.mouseDown(mouse_button::left)) {
            drag_.pending = false;
            return;
        }
        if (std::hypot(at.x - drag_.press.x, at.y - drag_.press.y) >= drag_distance)
            start_drag();
        return;
    }
    // A copy that Shift turns into a move, and a move that Ctrl turns into a copy.
    if (is_copy(operation()) && input.shiftDown())
        SetOperation(slot_operation::move_destination, false, drag_.source);
    else if (!is_copy(operation()) && input.controlDown())
        SetOperation(slot_operation::copy_destination, false, drag_.source);
    const bool over_bin = bin_image_ && save_slot::is_manual(drag_.source) && inside(bin_rect_, at);
    if (over_bin != drag_.over_bin) {
        drag_.over_bin = over_bin;
        SetMouseCursorType(over_bin ? mouse_cursor::pointing : mouse_cursor::arrow);
    }
    // Over a page tab the page comes up at once.
    const menu2::Hit tab = menu().HitTest({static_cast<float>(at.x), static_cast<float>(at.y)});
    if (tab.is_cell() && tab.code < page_count())
        ShowPage(tab.code);
    if (!input.mouseDown(mouse_button::left))
        drop(at);
}

void save_load_menu_t::start_drag()
{
    using namespace slot_operation;
    const int base = drag_.base_state;
    const bool copy = base == none ? !save_slot::is_manual(drag_.source) : is_copy(base);
    drag_.pending = false;
    drag_.active = true;
    if (menu2::CMenu2* grid = page_grid()) {
        const int index = drag_.source % 10;
        const RECTF cell = grid->GetCellRect({index / 5, index % 5});
        drag_.grab = {cell.left - drag_.press.x, cell.top - drag_.press.y};
    }
    SetOperation(copy ? copy_destination : move_destination, false, drag_.source);
}

void save_load_menu_t::drop(POINT at)
{
    const int back_to = drag_.base_state;
    const int source = drag_.source;
    const bool over_bin = drag_.over_bin;
    drag_ = {};
    drag_just_ended_ = true;
    SetMouseCursorType(mouse_cursor::arrow);
    const int slot = slot_at(at);
    if (slot >= 0 && entry(slot) && entry(slot)->exists) {
        if (is_copy(operation()))
            copy_to(slot, back_to, true);
        else
            move_to(slot, back_to, true);
        return;
    }
    if (over_bin) {
        SetOperation(back_to, false, -1);
        ask_delete(source, back_to);
        return;
    }
    pellmar::sound::play_se(u"se002");
    SetOperation(back_to, false, -1);
}

void save_load_menu_t::draw_dragged(const menu2::CMenu2& grid)
{
    const pellmar::graphic::state_guard_t states;
    // The dragged save goes over everything.
    const slot_entry_t* dragged = drag_.active ? entry(drag_.source) : nullptr;
    if (!dragged)
        return;
    const POINT at = platform::host().pointer_position();
    menu2::CMenu2Item::SDrawParam param;
    menu2::CMenu2Item item(0, u"", 0xFFFFFFFF, drag_.source);
    param.item = &item;
    param.left = at.x + drag_.grab.x;
    param.top = at.y + drag_.grab.y;
    param.width = static_cast<float>(layout_.cell_width);
    param.height = static_cast<float>(layout_.cell_height);
    draw_entry(grid, param, true);
}
