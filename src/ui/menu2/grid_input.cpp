// What the grid menu does with an input: the moves, decide and cancel, and the filters that an
// owner may put in their way.

#include "ui/menu2/grid_menu.h"

#include "corex/clock.h"
#include "device/input/input_snapshot.h"
#include "ui/menu2/widgets.h"

#include <array>
#include <utility>

namespace menu2 {
namespace {

/// Wheel notches closer than this do not carry the cursor round past an end.
constexpr double kWheelWrapPause = 0.3;

constexpr int kVkPadEnter = 0xC3;
constexpr int kPadDecide = 0;
constexpr int kPadCancel = 1;

int id_number(Input_ID id)
{
    return static_cast<int>(id);
}

} // namespace

bool CMenu2::ProcessInput(Input_ID id, bool repeat, bool by_pointer)
{
    const auto held = Hold();
    const bool warp = !by_pointer;
    const Move step{warp, false, true};     // What keys do: the view follows only at its edge.
    const Move scrolling{warp, true, true}; // The view goes along with the cursor.
    CWidgets& widgets = CWidgets::Instance();

    switch (id) {
    case Input_ID::up: return StepVertical(-1, !repeat, step);
    case Input_ID::down: return StepVertical(1, !repeat, step);
    case Input_ID::left: return StepHorizontal(-1, !repeat, step);
    case Input_ID::right: return StepHorizontal(1, !repeat, step);
    case Input_ID::scroll_up: return StepVertical(-1, false, scrolling);
    case Input_ID::scroll_down: return StepVertical(1, false, scrolling);
    case Input_ID::scroll_left: return StepHorizontal(-1, false, scrolling);
    case Input_ID::scroll_right: return StepHorizontal(1, false, scrolling);
    case Input_ID::page_up: return StepVertical(-GetPageSize().y, false, scrolling);
    case Input_ID::page_down: return StepVertical(GetPageSize().y, false, scrolling);
    case Input_ID::page_left: return StepHorizontal(-GetPageSize().x, false, scrolling);
    case Input_ID::page_right: return StepHorizontal(GetPageSize().x, false, scrolling);
    case Input_ID::top: return MoveVertical(-GetMaxColumnLength(), warp);
    case Input_ID::bottom: return MoveVertical(GetMaxColumnLength(), warp);
    case Input_ID::first_column: return MoveHorizontal(-GetColumnCount(), warp);
    case Input_ID::last_column: return MoveHorizontal(GetColumnCount(), warp);
    case Input_ID::previous: return PassFocus(widgets.FocusPrevious(this), by_pointer);
    case Input_ID::next: return PassFocus(widgets.FocusNext(this), by_pointer);
    case Input_ID::decide:
    case Input_ID::cancel: {
        const bool decide = id == Input_ID::decide;
        if (decide ? decide_anywhere : cancel_anywhere) {
            NotifySelect(decide, nullptr, by_pointer);
        } else {
            RefreshLayout();
            const GridT cell = cursor_;
            NotifySelect(decide, &cell, by_pointer);
        }
        return false;
    }
    default: return false;
    }
}

bool CMenu2::PassFocus(CWidget* receiver, bool by_pointer)
{
    auto* menu = dynamic_cast<CMenu2*>(receiver);
    if (!menu)
        return false;
    if (!by_pointer)
        menu->WarpPointerToCursor(false, true);
    return true;
}

void CMenu2::NotifySelect(bool decide, const GridT* cell, bool by_pointer)
{
    if (!on_select)
        return;
    const std::uint32_t without_cell =
        decide ? item_flag::decide_without_cell : item_flag::cancel_without_cell;
    std::optional<GridT> reported;
    if (cell && !ItemHas(*cell, without_cell))
        reported = *cell;
    const auto held = Hold();
    on_select(*this, decide, reported ? &*reported : nullptr, by_pointer);
}

InputResult CMenu2::HandleInput(const InputEvent& event, InputResult result)
{
    const auto held = Hold();
    if (event.id == Input_ID::pointer_moved) {
        bool done = false;
        result = OfferPointerMove(event, result, done);
        if (done)
            return result;
    }

    if (result & input_result::taken) {
        // Another menu has dealt with it, and what this one was pressing no longer counts.
        press_.reset();
        const bool move = event.id == Input_ID::pointer_moved;
        return move ? result : result | input_result::consumed | input_result::taken;
    }

    switch (event.id) {
    case Input_ID::pointer_moved: return HandlePointerMove(event, result);
    case Input_ID::left_button:
    case Input_ID::right_button: return HandleMouseButton(event, result);
    default: break;
    }
    constexpr InputResult dealt_with = input_result::consumed | input_result::taken;
    if (!event.pressed())
        return result | dealt_with;
    const bool by_pointer = event.id == Input_ID::wheel_up || event.id == Input_ID::wheel_down;
    return ExecuteInput(event.id, event.repeated(), by_pointer, result);
}

bool CMenu2::RefusesRepeat(Input_ID id, bool repeat)
{
    if (!repeat)
        return false;
    const int number = id_number(id);
    if (number < 1 || number > id_number(repeat_limit))
        return true;
    if (id != Input_ID::decide)
        return false;
    RefreshLayout();
    return ItemHas(cursor_, item_flag::no_repeat);
}

/// Decide and cancel that may come only from their own keys lose their meaning otherwise.
Input_ID CMenu2::RequireKey(Input_ID id) const
{
    const InputSnapshot& input = input_snapshot();
    const auto any_key = [&](std::initializer_list<int> keys, int pad_button) {
        for (const int key : keys)
            if (input.keyDown(key))
                return true;
        return input.padDown(pad_button);
    };
    if (id == Input_ID::decide && decide_needs_key)
        return any_key({VK_RETURN, kVkPadEnter}, kPadDecide) ? id : Input_ID::swallowed;
    if (id == Input_ID::cancel && cancel_needs_key)
        return any_key({VK_ESCAPE, VK_BACK, VK_SPACE}, kPadCancel) ? id : Input_ID::swallowed;
    return id;
}

/// With a single column, sideways moves turn the page.
Input_ID CMenu2::RemapSingleColumn(Input_ID id) const
{
    if (GetColumnCount() > 1)
        return id;
    switch (id) {
    case Input_ID::left:
    case Input_ID::page_left: return Input_ID::page_up;
    case Input_ID::right:
    case Input_ID::page_right: return Input_ID::page_down;
    case Input_ID::scroll_left: return Input_ID::scroll_up;
    case Input_ID::scroll_right: return Input_ID::scroll_down;
    case Input_ID::first_column: return Input_ID::top;
    case Input_ID::last_column: return Input_ID::bottom;
    default: return id;
    }
}

/// A notch of the wheel is a step of the cursor. Spinning it stops at an end; only a notch after
/// a pause goes round.
Input_ID CMenu2::TranslateWheel(Input_ID id, bool& by_pointer)
{
    if (id != Input_ID::wheel_up && id != Input_ID::wheel_down)
        return id;
    const double now = GetElapsedSeconds();
    const bool down = id == Input_ID::wheel_down;
    RefreshLayout();
    const bool at_end = down ? cursor_.y >= GetMaxColumnLength() - 1 : cursor_.y <= 0;
    const double last = down ? last_wheel_ : -last_wheel_;
    const bool stopped = wrap_y_ && at_end && last > 0 && now - last <= kWheelWrapPause;
    last_wheel_ = down ? now : -now;
    if (stopped)
        return id;
    by_pointer = false;
    return down ? Input_ID::down : Input_ID::up;
}

InputResult CMenu2::ExecuteInput(Input_ID id, bool repeat, bool by_pointer, InputResult result)
{
    constexpr InputResult dealt_with = input_result::consumed | input_result::taken;
    if (RefusesRepeat(id, repeat))
        return result | dealt_with;
    const auto held = Hold();

    const auto filtered = [&](const InputFilter& filter, Input_ID current) {
        if (!filter)
            return current;
        const Input_ID replaced = filter(*this, current, repeat, by_pointer, false);
        return replaced == Input_ID::none ? current : replaced;
    };

    if (!by_pointer)
        id = RequireKey(id);
    if (id != Input_ID::swallowed) {
        id = filtered(input_map, id);
        id = RemapSingleColumn(id);
        id = TranslateWheel(id, by_pointer);
    }
    id = filtered(input_filter, id);
    ProcessInput(id, repeat, by_pointer);
    return result | dealt_with;
}

} // namespace menu2
