// The registry's order: groups, the front and the focus.

#include "ui/menu2/widgets.h"

#include "ui/menu2/advancable.h"

#include <utility>

namespace menu2 {

CWidgets& CWidgets::Instance()
{
    // Never destroyed, since widgets may outlive any other static.
    static auto* const instance = new CWidgets;
    return *instance;
}

void CWidgets::Reset()
{
    balloon.Drop();
    min_group = 0;
    guest_group = 0;
    warp_countdown = 0;
    input_ = {};
    input_seen_ = false;
    pointer_over_ = false;
    hovered_.reset();
}

void CWidgets::Register(CWidget& widget)
{
    if (guest_group != 0) {
        widget.group = guest_group;
    } else {
        const CWidget* front = GetFront();
        widget.group = top_group_ = front ? front->group : 1;
    }
    list_.push_front(widget);
    needs_sort_ = true;
    RestartWarp();
}

void CWidgets::Deregister(CWidget& widget)
{
    list_.remove(widget);
    if (focused_ == &widget)
        focused_ = nullptr;
    needs_sort_ = true;
    Sort();
}

void CWidgets::NoteReordered()
{
    balloon.Drop();
    list_.count_change();
    needs_sort_ = true;
}

/// Puts a pending change of order into effect. What the widgets do on hearing of it may call for
/// another round.
void CWidgets::Sort()
{
    while (std::exchange(needs_sort_, false)) {
        const auto above = [](const CWidget& a, const CWidget& b) { return a.group > b.group; };
        list_.sort(above);
        Refresh();
    }
}

/// Tells the widgets of changes to the top group and the focus. It gives up when one of them
/// changes the list, since that leads to another refresh.
void CWidgets::Refresh()
{
    const std::uint32_t stamp = list_.change_stamp();
    const auto unchanged = [&] { return list_.change_stamp() == stamp; };
    const auto tell = [](CWidget& widget, void (CWidget::*notice)(bool), bool value) {
        const std::shared_ptr<CWidget> held = widget.weak_from_this().lock();
        (widget.*notice)(value);
    };

    for (std::size_t i = 0; i < list_.size() && unchanged(); ++i) {
        const bool on_top = list_[i].group == list_[0].group;
        if (std::exchange(list_[i].in_top_group, on_top) != on_top)
            tell(list_[i], &CWidget::OnTopGroupChanged, on_top);
    }
    if (!unchanged() || list_.empty() || focused_ == &list_[0])
        return;
    if (CWidget* const former = std::exchange(focused_, nullptr))
        tell(*former, &CWidget::OnFocusChanged, false);
    if (!unchanged())
        return;
    focused_ = &list_[0];
    tell(*focused_, &CWidget::OnFocusChanged, true);
}

CWidget* CWidgets::GetFront()
{
    Sort();
    return list_.empty() ? nullptr : &list_[0];
}

bool CWidgets::IsGroupHead(const CWidget& widget)
{
    Sort();
    const std::size_t index = list_.index_of(&widget);
    return index < list_.size() && (index == 0 || list_[index - 1].group != widget.group);
}

bool CWidgets::BringToFront(CWidget& widget)
{
    Sort();
    balloon.Drop();
    const std::size_t index = list_.index_of(&widget);
    if (index == 0 || index == list_.size())
        return true;
    if (!widget.IsActive())
        return false;
    list_.move_to_front(index);
    NoteReordered();
    return true;
}

void CWidgets::RaiseFirstActive()
{
    Sort();
    std::size_t index = 0;
    while (index < list_.size() && !list_[index].IsActive())
        ++index;
    if (index > 0 && index < list_.size())
        BringToFront(list_[index]);
}

void CWidgets::NewTopGroup(CWidget& widget)
{
    widget.group = ++top_group_;
    NoteReordered();
}

void CWidgets::RaiseGroup(CWidget& widget)
{
    const std::uint32_t old_group = widget.group;
    ++top_group_;
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].group == old_group)
            list_[i].group = top_group_;
    if (list_.contains(&widget) && widget.IsActive())
        list_.move_to_front(list_.index_of(&widget));
    NoteReordered();
}

std::uint32_t CWidgets::LiftGroup(std::uint32_t group)
{
    ++top_group_;
    for (std::size_t i = 0; i < list_.size(); ++i)
        if (list_[i].group == group)
            list_[i].group = top_group_;
    NoteReordered();
    return top_group_;
}

CWidget* CWidgets::MoveFocus(CWidget* from, bool forward)
{
    if (!from)
        from = GetFront();
    if (!from)
        return nullptr;

    // Ids are unsigned, so this distance goes round past the end.
    const auto distance = [&](const CWidget& to) {
        return forward ? to.id - from->id : from->id - to.id;
    };
    CWidget* nearest = from;
    for (std::size_t i = 0; i < list_.size(); ++i) {
        CWidget& other = list_[i];
        const bool eligible =
            &other != from && other.IsActive() && other.group == from->group && other.IsFocusStop();
        if (eligible && (nearest == from || distance(other) < distance(*nearest)))
            nearest = &other;
    }
    return BringToFront(*nearest) ? nearest : nullptr;
}

std::uint32_t CWidgets::RequestBalloon(std::u16string_view text, D3DXVECTOR2 anchor,
                                       const BalloonStyle& style)
{
    balloon_stamp_ = list_.change_stamp();
    return balloon.Request(text, anchor, style);
}

void CWidgets::Update(double dt)
{
    if (list_.empty()) {
        ResetInput();
    } else {
        UpdateInput();
    }
    UpdateBalloon(dt);
    CAdvancable::AdvanceAll(dt);
}

void CWidgets::UpdateBalloon(double dt)
{
    // A change among the widgets drops a waiting balloon before its time is looked at, even when
    // that time comes in this frame: the item it was asked for may be gone, and its help with it.
    if (balloon_stamp_ != list_.change_stamp())
        balloon.Drop();
    balloon.Update(dt);
}

} // namespace menu2
