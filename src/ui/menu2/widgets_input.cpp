// How the registry hands input to the widgets, and keeps the pointer and its shape.

#include "core/input/mouse_cursor.h"
#include "device/input/di_application.h"
#include "ui/menu2/widgets.h"

#include <utility>

namespace menu2 {
namespace {

bool takes_input(const CWidget& widget, std::uint32_t group)
{
    return widget.IsActive() && widget.group == group && widget.draw_mark == DrawMark::drawn;
}

/// True when the changer has set the cursor.
bool tell_hover(const std::shared_ptr<CHasChangeMouseCursor>& changer, bool over)
{
    return changer && changer->on_hover && changer->on_hover(over);
}

} // namespace

void CWidgets::ResetInput()
{
    if (!std::exchange(input_seen_, false))
        return;
    input_.Reset();
    if (std::exchange(pointer_over_, false) && MouseCursorType == mouse_cursor::pointing)
        PointerLeft();
}

void CWidgets::UpdateInput()
{
    if (!DIApplication::instance())
        return;
    if (!std::exchange(input_seen_, true))
        input_.Reset();
    UpdateWarp();
    const CWidget* front = GetFront();
    if (!front)
        return;

    const std::uint32_t group = front->group;
    events_.clear();
    input_.Read(front->UsesLongCancel(), events_);
    Changer changer;
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const InputEvent event = events_[i];
        if (event.id == Input_ID::pointer_moved)
            pointer_over_ = false;
        Offer(event, group, changer);
    }
    if (pointer_over_)
        PointerOver(changer);
    else
        PointerLeft();
}

/// For a few frames after a widget appears, the top group may bring the pointer to itself.
void CWidgets::UpdateWarp()
{
    const CWidget* front = GetFront();
    if (warp_countdown <= 0 || !front)
        return;

    const std::uint32_t group = front->group;
    bool any_drawn = false;
    bool any_asked = false;
    Walk(Order::front_to_back, [&](CWidget& widget) {
        any_drawn |= widget.draw_mark == DrawMark::drawn;
        if (widget.warp_mode == WarpMode::none || !takes_input(widget, group))
            return true;
        any_asked = true;
        return !widget.WarpPointer(widget.warp_mode == WarpMode::forced, widget.warp_always);
    });

    if (any_asked)
        warp_countdown = 0;
    else if (any_drawn)
        --warp_countdown;
    if (warp_countdown <= 0)
        for (std::size_t i = 0; i < list_.size(); ++i)
            list_[i].warp_mode = WarpMode::none;
}

/// `changer` becomes the first widget of the frame that has the pointer and minds the cursor.
void CWidgets::Offer(const InputEvent& event, std::uint32_t group, Changer& changer)
{
    InputResult result = 0;
    Walk(Order::front_to_back, [&](CWidget& widget) {
        if (!takes_input(widget, group))
            return true;
        const std::weak_ptr<CWidget> offered = widget.weak_from_this();
        result = widget.HandleInput(event, result) | input_result::offered;
        if (result & input_result::pointer_over) {
            pointer_over_ = true;
            const auto candidate = std::dynamic_pointer_cast<CHasChangeMouseCursor>(offered.lock());
            if (changer.expired() && candidate && candidate->on_hover)
                changer = candidate;
        }
        return !(result & input_result::consumed);
    });
}

void CWidgets::PointerLeft()
{
    if (!tell_hover(std::exchange(hovered_, {}).lock(), false))
        SetMouseCursorType(mouse_cursor::arrow);
}

/// Without a new changer, the pointer is still over the last one.
void CWidgets::PointerOver(const Changer& changer)
{
    if (const auto entered = changer.lock(); entered && entered != hovered_.lock())
        tell_hover(std::exchange(hovered_, entered).lock(), false);
    if (!tell_hover(hovered_.lock(), true))
        SetMouseCursorType(mouse_cursor::pointing);
}

} // namespace menu2
