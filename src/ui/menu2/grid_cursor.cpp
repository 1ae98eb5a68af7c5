// The grid menu's cursor, its moves, and the scrolling that follows it.

#include "ui/menu2/grid_menu.h"

#include "corex/numbers.h"
#include "ui/menu2/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace menu2 {
namespace {

/// What a move does to the view once the cursor has found its cell.
enum ScrollMode : int { keep_view = -1, view_to_bottom = 1, view_to_top = 2 };

} // namespace

// Placing the cursor

std::optional<GridT> CMenu2::FindSelectable(GridT target) const
{
    const GridT count = metrics_.count;
    const GridT clamped{std::clamp(target.x, 0, std::max(count.x, 1) - 1),
                        std::clamp(target.y, 0, std::max(count.y, 1) - 1)};
    if (!ItemHas(clamped, item_flag::skipped))
        return clamped;

    // Along the way the cursor was going, and when that runs out, the other way.
    const Axis axis = target.y == cursor_.y && target.x != cursor_.x ? Axis::x : Axis::y;
    const int limit = Along(axis, count);
    int direction = Along(axis, target) < Along(axis, cursor_) ? -1 : 1;
    GridT probe = clamped;
    bool reversed = false;
    for (;;) {
        const int next = Along(axis, probe) + direction;
        if (next < 0 || next >= limit) {
            if (std::exchange(reversed, true))
                return {};
            direction = -direction;
            continue;
        }
        Along(axis, probe) = next;
        if (!ItemHas(probe, item_flag::skipped))
            return probe;
    }
}

bool CMenu2::SetCursor(GridT target, bool scroll_into_view)
{
    const auto held = Hold();
    RunPendingWork();
    const std::optional<GridT> found = FindSelectable(target);
    if (!found || *found == cursor_)
        return false;

    change_flags |= cursor_dirty;
    previous_cursor_ = std::exchange(cursor_, *found);
    if (cursor_appearance_ && cursor_appearance_->cell != cursor_) {
        cursor_appearance_->cell = cursor_;
        cursor_appearance_->OnStateChanged();
    }
    if (on_cursor_moved) {
        const GridT moved_to = cursor_;
        on_cursor_moved(*this, moved_to);
    }
    if (scroll_into_view)
        ScrollIntoView(GetCursorCell());
    return true;
}

GridT CMenu2::GetCursorCell()
{
    RefreshLayout();
    return cursor_;
}

CMenu2Item* CMenu2::GetCursorItem()
{
    RefreshLayout();
    return GetItemAt(cursor_.x, cursor_.y);
}

// Relative moves

std::optional<bool> CMenu2::TryCursorAt(GridT cell, bool warp, bool scroll_along, int scroll_mode)
{
    const int longest = GetMaxColumnLength();
    const bool beyond_rows =
        longest > 0 ? static_cast<unsigned>(cell.y) >= static_cast<unsigned>(longest) : cell.y != 0;
    if (static_cast<unsigned>(cell.x) >= static_cast<unsigned>(GetColumnCount()) || beyond_rows ||
        ItemHas(cell, item_flag::skipped))
        return {};

    bool changed = false;
    if (scroll_along) {
        const D3DXVECTOR2 old_scroll = scroll_target_;
        const GridT old_cursor = GetCursorCell();
        changed = SetCursor(cell, false);
        const D3DXVECTOR2 pitch = metrics_.pitch;
        SetScrollXY(old_scroll.x + (cell.x - old_cursor.x) * pitch.x,
                    old_scroll.y + (cell.y - old_cursor.y) * pitch.y);
    } else {
        changed = SetCursor(cell, false);
    }

    if (scroll_mode == view_to_bottom)
        SetScrollXY(scroll_target_.x, (GetBuildColumnSize() - 1) * metrics_.pitch.y);
    else if (scroll_mode == view_to_top)
        SetScrollXY(scroll_target_.x, 0.0f);

    ScrollIntoView(GetCursorCell());
    if (warp)
        WarpPointerToCursor(true, true);
    return changed;
}

CMenu2::Stride CMenu2::StrideFrom(Axis axis, int n)
{
    Stride stride{axis, GetCursorCell(), Along(axis, metrics_.count), 0, n > 0 ? 1 : -1, 0};
    stride.start = Along(axis, stride.from);
    stride.target = stride.direction > 0 ? std::min(stride.start + n, stride.limit - 1)
                                         : std::max(stride.start + n, 0);
    return stride;
}

GridT CMenu2::Stride::At(int position) const
{
    GridT cell = from;
    Along(axis, cell) = position;
    return cell;
}

/// By `n` cells: the cell `n` away, held to the grid, or the nearest beyond it that can take the
/// cursor; failing those, the nearest between it and the cursor.
bool CMenu2::MoveBy(Axis axis, int n, Move move)
{
    if (n == 0)
        return false;
    const auto held = Hold();
    const Stride step = StrideFrom(axis, n);
    const int direction = step.direction;

    for (int p = step.target; p >= 0 && p < step.limit; p += direction)
        if (const auto changed = TryCursorAt(step.At(p), move.warp, move.scroll_along, keep_view))
            return *changed;
    for (int p = step.target - direction; (p - step.start) * direction > 0; p -= direction)
        if (const auto changed = TryCursorAt(step.At(p), move.warp, move.scroll_along, keep_view))
            return *changed;

    if (axis == Axis::y && move.edge_scroll)
        ScrollToEdge(axis, direction, move.warp);
    return false;
}

/// When only labels lie beyond the cursor, they are brought into view all the same.
bool CMenu2::ScrollToEdge(Axis axis, int direction, bool warp)
{
    RunPendingWork();
    const GridT at = cursor_;
    const std::deque<CMenu2Item>* column = FindColumn(at.x);
    if (!column || axis != Axis::y)
        return false;
    const int count = static_cast<int>(column->size());
    const auto all_skipped = [&](int from, int to) {
        for (int row = from; row < to; ++row)
            if (row >= count || !(*column)[row].Has(item_flag::skipped))
                return false;
        return true;
    };

    if (direction < 0) {
        if (!(scroll_target_.y > 0.0f) || !all_skipped(0, at.y))
            return false;
        SetScroll({scroll_target_.x, 0.0f});
    } else {
        if (!all_skipped(at.y + 1, count))
            return false;
        SetScrollXY(scroll_target_.x, (count - 1) * metrics_.pitch.y);
    }
    ScrollIntoView(at);
    if (warp)
        WarpPointerToCursor(true, true);
    return true;
}

/// As `MoveBy`, but past the edge the cursor comes round from the other side.
bool CMenu2::WrapBy(Axis axis, int n, Move move)
{
    if (!(axis == Axis::x ? wrap_x_ : wrap_y_))
        return MoveBy(axis, n, move);
    if (n == 0)
        return false;
    const auto held = Hold();
    const Stride step = StrideFrom(axis, n);
    const int direction = step.direction;

    // At the edge the target is the cursor's own cell, which would end the move there: the
    // cursor goes round instead.
    if ((step.target - step.start) * direction > 0)
        for (int p = step.target; p >= 0 && p < step.limit; p += direction)
            if (const auto changed =
                    TryCursorAt(step.At(p), move.warp, move.scroll_along, keep_view))
                return *changed;

    const int mode = axis == Axis::x ? keep_view : direction > 0 ? view_to_top : view_to_bottom;
    if (direction > 0) {
        for (int p = 0; p < step.start; ++p)
            if (const auto changed = TryCursorAt(step.At(p), move.warp, move.scroll_along, mode))
                return *changed;
    } else {
        for (int p = step.limit - 1; p > step.start; --p)
            if (const auto changed = TryCursorAt(step.At(p), move.warp, move.scroll_along, mode))
                return *changed;
    }
    return false;
}

bool CMenu2::StepVertical(int n, bool allow_wrap, Move move)
{
    return allow_wrap ? WrapBy(Axis::y, n, move) : MoveBy(Axis::y, n, move);
}

bool CMenu2::StepHorizontal(int n, bool allow_wrap, Move move)
{
    return allow_wrap ? WrapBy(Axis::x, n, move) : MoveBy(Axis::x, n, move);
}

// Scrolling

bool CMenu2::SetScroll(D3DXVECTOR2 requested)
{
    RunPendingMetrics();
    const D3DXVECTOR2 hidden = metrics_.hidden();
    const D3DXVECTOR2 held_in{CanScroll(Axis::x) ? std::clamp(requested.x, 0.0f, hidden.x) : 0.0f,
                              CanScroll(Axis::y) ? std::clamp(requested.y, 0.0f, hidden.y) : 0.0f};
    if (held_in == scroll_target_)
        return false;
    scroll_target_ = held_in;
    ApplyScroll();
    return true;
}

/// The view follows the requested offset, in whole cells where it snaps.
bool CMenu2::SnapScroll()
{
    const auto snapped = [](float offset, bool snap, float pitch) {
        return snap && pitch > 0.0f ? round_half_away(offset / pitch) * pitch
                                    : round_half_away(offset);
    };
    const D3DXVECTOR2 effective{snapped(scroll_target_.x, snap_x, metrics_.pitch.x),
                                snapped(scroll_target_.y, snap_y, metrics_.pitch.y)};
    if (effective == scroll_)
        return false;
    scroll_ = effective;
    change_flags |= view_dirty | cursor_dirty | decorations_changed;
    CWidgets::Instance().RequestPointerRecheck();
    return true;
}

void CMenu2::ApplyScroll()
{
    SnapScroll();
    if (on_scrolled) {
        const auto held = Hold();
        on_scrolled(*this, scroll_target_, scroll_);
    }
}

D3DXVECTOR2 CMenu2::GetScroll()
{
    RunPendingWork();
    return scroll_target_;
}

bool CMenu2::ScrollIntoView(GridT cell)
{
    RunPendingWork();
    RunPendingWork();
    const D3DXVECTOR2 corner = CellOrigin(cell);
    const D3DXVECTOR2 pitch = metrics_.pitch;
    const RECTF& cells = view_.cells;
    D3DXVECTOR2 target = scroll_target_;
    if (cells.left > corner.x + 1)
        target.x -= cells.left - corner.x;
    else if (cells.right < corner.x + pitch.x - 1)
        target.x -= cells.right - (corner.x + pitch.x);
    if (cells.top > corner.y + 1)
        target.y -= cells.top - corner.y;
    else if (cells.bottom < corner.y + pitch.y - 1)
        target.y -= cells.bottom - (corner.y + pitch.y);
    return SetScroll(target);
}

bool CMenu2::ScrollTowardsCentre(GridT cell, float margin)
{
    RunPendingWork();
    const D3DXVECTOR2 before = scroll_target_;
    ScrollIntoView(cell);
    const D3DXVECTOR2 settled = scroll_;

    const RECTF rect = GetCellRect(cell);
    const D3DXVECTOR2 view = metrics_.view;
    const auto direction = [margin](float edge, float room) {
        return edge < margin * room ? -0.5f : edge > (1 - margin) * room ? 0.5f : 0.0f;
    };
    const D3DXVECTOR2 towards{direction(rect.left - view_.cells.left, view.x),
                              direction(rect.top - view_.cells.top, view.y)};
    if (towards == D3DXVECTOR2())
        return scroll_target_ != before;

    const auto far_end = [&](float way, float content, float kept) {
        return way < 0 ? content : way > 0 ? 0.0f : kept;
    };
    SetScroll({far_end(towards.x, metrics_.content.x, settled.x),
               far_end(towards.y, metrics_.content.y, settled.y)});
    ScrollIntoView(cell);

    const D3DXVECTOR2 pitch = metrics_.pitch;
    const auto half_view = [](float way, float from, float room, float step) {
        if (way == 0 || step <= 0)
            return from;
        return std::trunc(round_half_away((from + way * room) / step) * step);
    };
    SetScroll({half_view(towards.x, settled.x, view.x, pitch.x),
               half_view(towards.y, settled.y, view.y, pitch.y)});
    ScrollIntoView(cell);
    return scroll_target_ != before;
}

GridT CMenu2::GetPageSize()
{
    if (page_size.x > 0 && page_size.y > 0)
        return page_size;
    RunPendingWork();
    const auto fits = [](int asked, float room, float pitch) {
        if (asked >= 1)
            return asked;
        return pitch > 0.0f ? std::max(real_to_int(room / pitch), 1) : 1;
    };
    return {fits(page_size.x, metrics_.view.x, metrics_.pitch.x),
            fits(page_size.y, metrics_.view.y, metrics_.pitch.y)};
}

} // namespace menu2
