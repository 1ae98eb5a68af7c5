// The grid menu under the mouse: hovering, clicks, held arrow buttons, the dragged thumb and the
// balloons of the cells.

#include "ui/menu2/grid_menu.h"

#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "ui/menu2/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace menu2 {
namespace {

/// How far the pointer may go with a button down before it is a drag rather than a click.
constexpr int kDragDistance = 4;
/// How far beside a scroll bar the pointer may stray while it drags the thumb.
constexpr float kThumbDragReach = 96.0f;

constexpr InputResult dealt_with = input_result::consumed | input_result::taken;

D3DXVECTOR2 position_of(const InputEvent& event)
{
    return {static_cast<float>(event.x), static_cast<float>(event.y)};
}

CMenu2::PointerOn kind_of(Hit hit)
{
    if (hit.is_cell())
        return CMenu2::PointerOn::cell;
    return hit.is_decoration() ? CMenu2::PointerOn::decoration : CMenu2::PointerOn::nothing;
}

} // namespace

/// The balloon, and the owner's say, come before all else. `done` means the move ends here.
InputResult CMenu2::OfferPointerMove(const InputEvent& event, InputResult result, bool& done)
{
    const D3DXVECTOR2 point = position_of(event);
    if (make_balloon && (!(result & input_result::offered) || event.is_recheck()))
        UpdateBalloon(HitTest(point, false));
    if (!on_pointer)
        return result;
    const Hit hit = HitTest(point, false);
    if (on_pointer(*this, POINT{event.x, event.y}, hit, kind_of(hit)))
        return result;

    DropPressIfNotFront();
    if (press_ && press_->hit.code == Hit::thumb)
        ScrollIntoView(GetCursorCell());
    press_.reset();
    CWidgets::Instance().ForgetPointer();
    done = true;
    return result;
}

void CMenu2::DropPressIfNotFront()
{
    if (press_ && !IsFront())
        press_.reset();
}

InputResult CMenu2::HandlePointerMove(const InputEvent& event, InputResult result)
{
    DropPressIfNotFront();
    if (press_ && press_->hit.code == Hit::thumb) {
        const int bar = press_->hit.index;
        if (bar_visible_[bar] && bars[bar].appearance)
            return DragThumb(event, result);
        SetCursor(press_->cursor, false);
        SetScroll(press_->scroll);
        return result | input_result::taken;
    }

    const D3DXVECTOR2 point = position_of(event);
    if (press_ && !event.is_recheck()) {
        // While a button is held the cursor stays; only whether the pointer is still on what was
        // pressed counts.
        const Hit hit = HitTest(point, false);
        if (hit != press_->hit)
            return result | input_result::taken;
        if (cursor_appearance_)
            cursor_appearance_->OnStateChanged();
        const bool not_over = hit.code == Hit::nothing ||
                              (hit.is_cell() && ItemHas(hit.cell(), item_flag::no_hover));
        return not_over ? result : result | input_result::pointer_over;
    }
    return HoverPointer(event, result);
}

InputResult CMenu2::HoverPointer(const InputEvent& event, InputResult result)
{
    const D3DXVECTOR2 point = position_of(event);
    Hit hit = HitTest(point, false);
    if (hit.code == Hit::nothing)
        return result;
    if ((result & input_result::offered) && !event.is_recheck()) {
        // A menu behind the front one of the group, and the pointer is on it.
        CWidgets::Instance().BringToFront(*this);
        CWidgets::Instance().RequestPointerRecheck();
        hit = HitTest(point, false);
        if (hit.code == Hit::nothing)
            return result;
    }
    if (!hit.is_cell())
        return result | input_result::pointer_over;

    const CMenu2Item* item = GetItem(hit.cell());
    if (item && item->Has(item_flag::skipped))
        return result;
    if (!event.is_recheck())
        SetCursor(hit.cell(), true);
    return item && !item->Has(item_flag::no_hover) ? result | input_result::pointer_over : result;
}

/// Dragging the thumb scrolls the view, and the cursor goes along by as many cells.
InputResult CMenu2::DragThumb(const InputEvent& event, InputResult result)
{
    const Press press = *press_;
    const Bar bar = static_cast<Bar>(press.hit.index);
    const Axis axis = bar == vertical_bar ? Axis::y : Axis::x;
    const Decoration<CScrollBarAppearance>& decoration = bars[bar];
    const CScrollBarAppearance& look = *decoration.appearance;

    const RECTF thumb = look.GetThumbRect(decoration.transform);
    const float across = bar == vertical_bar ? event.x - (thumb.left + thumb.right) * 0.5f
                                             : event.y - (thumb.top + thumb.bottom) * 0.5f;
    const bool filtered = input_map || input_filter;
    if (std::abs(across) <= kThumbDragReach) {
        const float track = static_cast<float>(AppSettings.display_scale) * look.length *
                            (1.0f - look.thumb_fraction);
        const float pulled = bar == vertical_bar
                                 ? static_cast<float>(event.y) - static_cast<float>(press.position.y)
                                 : static_cast<float>(event.x) - static_cast<float>(press.position.x);
        const D3DXVECTOR2 hidden_content = metrics_.hidden();
        const float hidden = Along(axis, hidden_content);
        // A tiny track would make the drag, and the filter's steps through it, endless. Beyond
        // the whole content neither the view nor the cursor can go, so the drag stops there: a
        // thumb pulled past the end of its track takes the cursor on to the last cell.
        const float content = Along(axis, metrics_.content);
        float delta =
            track > 0.0f ? std::clamp(pulled * hidden / track, -content, content) : 0.0f;
        const float pitch = Along(axis, metrics_.pitch);
        if (filtered && pitch != 0.0f)
            delta = FilterDrag(axis, delta, pitch);

        const float most = static_cast<float>(Along(axis, metrics_.count));
        const float steps =
            pitch != 0.0f ? std::clamp(round_half_away(delta / pitch), -most, most) : 0.0f;
        if (!filtered || steps != 0.0f) {
            GridT cursor = press.cursor;
            Along(axis, cursor) += static_cast<int>(steps);
            D3DXVECTOR2 scroll = press.scroll;
            Along(axis, scroll) += delta;
            SetCursor(cursor, false);
            SetScroll(scroll);
            if (cursor_appearance_)
                cursor_appearance_->OnStateChanged();
            return result | dealt_with | input_result::pointer_over;
        }
    }
    // Too far from the bar: back to how it was when the thumb was taken.
    SetCursor(press.cursor, false);
    SetScroll(press.scroll);
    return result | input_result::taken;
}

/// The owner's filter sees the drag as steps of the cursor, and may refuse any of them.
float CMenu2::FilterDrag(Axis axis, float distance, float pitch)
{
    const InputFilter& filter = input_filter ? input_filter : input_map;
    const auto accepted = [&](Input_ID id) {
        const Input_ID answer = filter(*this, id, false, true, true);
        return answer == Input_ID::none || answer == id;
    };
    const Input_ID forward = axis == Axis::y ? Input_ID::down : Input_ID::right;
    const Input_ID back = axis == Axis::y ? Input_ID::up : Input_ID::left;

    float moved = 0.0f;
    for (; distance >= pitch; distance -= pitch)
        if (accepted(forward))
            moved += pitch;
    for (; distance <= -pitch; distance += pitch)
        if (accepted(back))
            moved -= pitch;
    return moved != 0.0f && distance != 0.0f ? moved + distance : moved;
}

InputResult CMenu2::HandleMouseButton(const InputEvent& event, InputResult result)
{
    // Wide, since a pointer that has left the window has no position.
    const auto apart = [](std::int64_t a, std::int64_t b) { return std::abs(a - b); };
    if (press_ && !press_->moved &&
        (apart(event.x, press_->position.x) > kDragDistance ||
         apart(event.y, press_->position.y) > kDragDistance))
        press_->moved = true;

    const bool first_button = event.id == Input_ID::left_button;
    const bool anywhere = first_button ? decide_anywhere : cancel_anywhere;
    const Hit hit = HitTest(position_of(event), anywhere);
    return event.pressed() ? HandlePress(event, hit, result) : HandleRelease(event, hit, result);
}

InputResult CMenu2::HandlePress(const InputEvent& event, Hit hit, InputResult result)
{
    const bool repeat = event.repeated();
    if (!repeat && press_ && (!IsFront() || press_->hit != hit || press_->button != event.id))
        press_.reset();
    if (repeat && hit.code >= Hit::nothing)
        return result | dealt_with; // Only arrows and the bar's track repeat.

    DropPressIfNotFront();
    if (press_) {
        if (press_->hit != hit || press_->button != event.id)
            return result | dealt_with;
    } else {
        if (repeat)
            return result | dealt_with;
        const GridT cursor = GetCursorCell();
        press_ = Press{event.id, hit, POINT{event.x, event.y}, cursor, GetScroll()};
    }
    if (event.id == Input_ID::right_button)
        return result | dealt_with;

    static constexpr Input_ID arrow_ids[4] = {Input_ID::up, Input_ID::left, Input_ID::down,
                                              Input_ID::right};
    const bool vertical = hit.index == vertical_bar;
    Input_ID id = Input_ID::none;
    if (hit.code == Hit::button)
        id = arrow_ids[hit.index];
    else if (hit.code == Hit::after_thumb)
        id = vertical ? Input_ID::page_down : Input_ID::page_right;
    else if (hit.code == Hit::before_thumb)
        id = vertical ? Input_ID::page_up : Input_ID::page_left;
    if (id == Input_ID::none)
        return result | dealt_with;
    return ExecuteInput(id, repeat, true, result);
}

/// A click counts where it was pressed and let go on the cursor's cell, or anywhere when the menu
/// takes it so.
bool CMenu2::ClickCounts(Input_ID button, Hit hit)
{
    const Press& press = *press_;
    const bool same_button = press.button == button;
    if (same_button && press.hit.code == Hit::thumb) {
        ScrollIntoView(GetCursorCell());
        return false;
    }
    const bool anywhere = button == Input_ID::left_button ? decide_anywhere : cancel_anywhere;
    if (same_button && press.hit == hit && hit.is_cell() && !anywhere) {
        const GridT cursor = GetCursorCell();
        const bool whole_row = cursor_appearance_ && cursor_appearance_->whole_row;
        const bool on_cursor = hit.index == cursor.y && (whole_row || hit.code == cursor.x);
        if (on_cursor && GetItem(cursor))
            return true;
    }
    return anywhere && !press.moved &&
           (button == Input_ID::right_button || hit.is_cell() || hit.code == Hit::anywhere);
}

InputResult CMenu2::HandleRelease(const InputEvent& event, Hit hit, InputResult result)
{
    if (!press_)
        return result | dealt_with;
    const bool counts = ClickCounts(event.id, hit);
    press_.reset();
    CWidgets::Instance().ForgetPointer();
    if (!counts)
        return result | dealt_with;
    const Input_ID id = event.id == Input_ID::left_button ? Input_ID::decide : Input_ID::cancel;
    return ExecuteInput(id, false, true, result);
}

void CMenu2::UpdateBalloon(Hit hit)
{
    if (!make_balloon || (hit.code == balloon_.index && hit.index == balloon_.value))
        return;
    balloon_.index = hit.code;
    balloon_.value = hit.index;
    balloon_.Release();
    if (!hit.is_cell())
        return;
    CMenu2Item* item = GetItemAt(hit.code, hit.index);
    if (!item)
        return;
    const RECTF rect = GetCellRect(hit.cell());
    const auto held = Hold();
    balloon_.balloon_id = make_balloon(
        *this, {item, GetItemState(), rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top});
}

} // namespace menu2
