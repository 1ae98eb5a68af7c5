// Where the grid menu's cells lie: sizes that work themselves out, the metrics, the view, hit
// tests and bringing the pointer to the cursor.

#include "ui/menu2/grid_menu.h"

#include "core/input/pointer_glide.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/font/font.h"
#include "platform/host/host.h"
#include "ui/menu2/widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace menu2 {
namespace {

/// A little under a pixel, so that a measured width does not lose its last pixel.
constexpr float kMeasureSlack = 0.9f;
/// The pointer stops this far inside the right edge of a wide cell.
constexpr float kWarpRightInset = 6.0f;

bool is_auto(float value)
{
    return value == kAuto;
}

int to_int(double value)
{
    return real_to_int(value);
}

/// The part of `rect` inside `bounds`, which may have no area.
RECTF clamped(RECTF rect, const RECTF& bounds)
{
    rect.left = std::clamp(rect.left, bounds.left, bounds.right);
    rect.right = std::clamp(rect.right, bounds.left, bounds.right);
    rect.top = std::clamp(rect.top, bounds.top, bounds.bottom);
    rect.bottom = std::clamp(rect.bottom, bounds.top, bounds.bottom);
    return rect;
}

} // namespace

int CMenu2::LineHeight() const
{
    const std::shared_ptr<D3DFont>& font = GetFont();
    if (!font)
        return 24;
    return to_int(round_add_half(std::abs(font->height()) * 1.2));
}

float CMenu2::MeasureWidth(const CMenu2Item& item, bool with_item_flags) const
{
    const std::shared_ptr<D3DFont>& font = GetFont();
    if (!font || item.text.empty())
        return 0.0f;
    const std::uint32_t flags = with_item_flags ? item.TextFlags(*font) : font->drawFlags;
    return static_cast<float>(font->Measure(item.text, flags).cx);
}

void CMenu2::ResolveAutoHeaders()
{
    D3DXVECTOR2 resolved = header_size_;
    if (is_auto(resolved.x)) {
        resolved.x = 0.0f;
        for (const CMenu2Item& header : row_headers_)
            resolved.x = std::max(resolved.x, MeasureWidth(header, true));
    }
    if (is_auto(resolved.y))
        resolved.y = AnyColumnHeadText() ? static_cast<float>(LineHeight()) : 0.0f;
    SetHeaderSizes(resolved.x, resolved.y);
}

/// The widest text and the tallest column, for a menu that takes the size of its content.
D3DXVECTOR2 CMenu2::MeasureContent() const
{
    float widest = 0.0f;
    std::size_t tallest = row_headers_.size();
    for (const Column& column : columns_) {
        for (const CMenu2Item& cell : column.cells)
            widest = std::max(widest, MeasureWidth(cell, true));
        if (!column.head.text.empty())
            widest = std::max(widest, MeasureWidth(column.head, false));
        tallest = std::max(tallest, column.cells.size());
    }
    const float line = static_cast<float>(LineHeight());
    return {std::trunc(widest + header_size_.x + kMeasureSlack),
            std::trunc(static_cast<float>(tallest) * line + header_size_.y + kMeasureSlack)};
}

void CMenu2::ResolveAutoSizes()
{
    if (is_auto(header_size_.x) || is_auto(header_size_.y))
        ResolveAutoHeaders();

    if (is_auto(size_.x) || is_auto(size_.y)) {
        const D3DXVECTOR2 content = MeasureContent();
        SetSize({is_auto(size_.x) ? content.x : size_.x, is_auto(size_.y) ? content.y : size_.y});
    }

    if (is_auto(params.x) || is_auto(params.y)) {
        const D3DXVECTOR2 screen = ScreenSize();
        const auto centred = [](float room, float length) {
            return std::trunc((room - length) * 0.5f + 0.5f);
        };
        SetPosition({is_auto(params.x) ? centred(screen.x, size_.x) : params.x,
                     is_auto(params.y) ? centred(screen.y, size_.y) : params.y});
    }
}

void CMenu2::RunPendingMetrics()
{
    for (int round = 0; round < 2 && (change_flags & metrics_dirty); ++round)
        UpdateMetrics();
}

void CMenu2::RunPendingWork()
{
    RunPendingMetrics();
    if (change_flags & (view_dirty | position_changed))
        UpdateLayout();
}

CMenu2::Metrics CMenu2::ComputeMetrics() const
{
    Metrics m;
    m.count = {GetColumnCount(), GetMaxColumnLength()};

    float header_width = header_size_.x;
    float cell_width = 0.0f;
    if (header_width <= 0.0f || is_auto(header_width)) {
        const bool headers = std::ranges::any_of(
            row_headers_, [](const CMenu2Item& item) { return !item.text.empty(); });
        const int shares = m.count.x + (headers ? 1 : 0);
        cell_width = cell_size_.x > 0.0f ? cell_size_.x
                                         : std::max(size_.x / std::max(shares, 1), 1.0f);
        header_width = headers ? cell_width : 0.0f;
    } else {
        cell_width = cell_size_.x > 0.0f
                         ? cell_size_.x
                         : std::max(std::max(size_.x - header_width, 0.0f) / std::max(m.count.x, 1),
                                    1.0f);
    }

    const float cell_height = cell_size_.y > 0.0f && !is_auto(cell_size_.y)
                                  ? cell_size_.y
                                  : static_cast<float>(LineHeight());
    float head_height = header_size_.y;
    if (head_height <= 0.0f || is_auto(head_height))
        head_height = AnyColumnHeadText() ? cell_height : 0.0f;

    m.pitch = {cell_width, cell_height};
    m.header = {header_width, head_height};
    m.view = {std::max(size_.x - header_width, 0.0f), std::max(size_.y - head_height, 0.0f)};
    m.content = {std::max(static_cast<float>(std::max(m.count.x, 1)) * cell_width, m.view.x),
                 std::max(static_cast<float>(std::max(m.count.y, 1)) * cell_height, m.view.y)};
    return m;
}

bool CMenu2::CanScroll(Axis axis) const
{
    return std::trunc(Along(axis, metrics_.content) - Along(axis, metrics_.view)) > 0.0f;
}

void CMenu2::UpdateMetrics()
{
    change_flags &= ~metrics_dirty;
    const Metrics updated = ComputeMetrics();
    change_flags |= cursor_size_dirty;
    if (std::exchange(metrics_, updated) != updated)
        change_flags |= view_dirty | cursor_dirty | cursor_size_dirty | decorations_changed;
}

/// Where cell (0, 0) would lie with the present scroll.
D3DXVECTOR2 CMenu2::CellOrigin(GridT cell) const
{
    const D3DXVECTOR2 pos = params;
    return {size_.x - metrics_.view.x + pos.x - scroll_.x + cell.x * metrics_.pitch.x,
            size_.y - metrics_.view.y + pos.y - scroll_.y + cell.y * metrics_.pitch.y};
}

void CMenu2::UpdateLayout()
{
    if (change_flags & position_changed)
        change_flags |= decorations_changed;
    if (!SetScroll(scroll_target_))
        SnapScroll(); // The cells may have changed size under the same offset.
    change_flags &= ~(view_dirty | position_changed);

    const auto first = [](float offset, float pitch, int count) {
        const int index = pitch > 0.0f ? to_int(round_add_half(offset / pitch)) : 0;
        return std::min(index, count);
    };
    const GridT first_visible{first(scroll_.x, metrics_.pitch.x, metrics_.count.x),
                              first(scroll_.y, metrics_.pitch.y, metrics_.count.y)};
    const D3DXVECTOR2 origin = CellOrigin(first_visible);
    if (first_visible != view_.first_visible || origin != view_.origin)
        change_flags |= cursor_dirty;
    view_.first_visible = first_visible;
    view_.origin = origin;

    const D3DXVECTOR2 pos = params;
    const D3DXVECTOR2 header = metrics_.header;
    view_.cells = {pos.x + header.x, pos.y + header.y, pos.x + size_.x, pos.y + size_.y};
    view_.limit = {pos.x + header.x + metrics_.view.x - 1, pos.y + header.y + metrics_.view.y - 1};
    change_flags |= cursor_size_dirty;

    const D3DXVECTOR2 screen = ScreenSize();
    const RECT cells{to_int(std::max(0.0f, pos.x + header.x)),
                     to_int(std::max(0.0f, pos.y + header.y)),
                     to_int(std::min(pos.x + size_.x, screen.x)),
                     to_int(std::min(pos.y + size_.y, screen.y))};
    view_.cells_clip = cells;
    view_.row_headers_clip = {to_int(std::max(0.0f, pos.x)), cells.top,
                              to_int(std::min(pos.x + header.x, screen.x)), cells.bottom};
    view_.heads_clip = {cells.left, to_int(std::max(0.0f, pos.y)), cells.right,
                        to_int(std::min(pos.y + header.y, screen.y))};
}

void CMenu2::RefreshLayout()
{
    RunPendingWork();
    if (change_flags & cursor_dirty) {
        SetCursor(cursor_, false);
        change_flags &= ~cursor_dirty;
        UpdateCursorBox();
    }
}

void CMenu2::UpdateCursorBox()
{
    const D3DXVECTOR2 place{
        (cursor_.x - view_.first_visible.x) * metrics_.pitch.x + view_.origin.x,
        (cursor_.y - view_.first_visible.y) * metrics_.pitch.y + view_.origin.y};
    cursor_transform_.x = place.x;
    cursor_transform_.y = place.y;

    const CMenu2Item* item = GetItem(cursor_);
    cursor_drawn_ = show_cursor && item && !item->Has(item_flag::no_cursor_box);

    if (!cursor_appearance_)
        return;
    CCursorAppearance& look = *cursor_appearance_;
    const bool steady = !(IsInTopGroup() && focused_);
    const int state = !IsInTopGroup() ? 2 : focused_ ? 0 : 1;
    if (std::exchange(look.steady, steady) != steady)
        look.OnStateChanged();
    if (std::exchange(look.state, state) != state)
        look.OnStateChanged();
    look.OnStateChanged();
}

D3DXVECTOR2 CMenu2::GetPitch()
{
    RunPendingMetrics();
    return metrics_.pitch;
}

RECTF CMenu2::GetCellRect(GridT cell)
{
    RunPendingWork();
    const D3DXVECTOR2 corner = CellOrigin(cell);
    return {corner.x, corner.y, corner.x + metrics_.pitch.x, corner.y + metrics_.pitch.y};
}

RECTF CMenu2::GetCellRectClipped(GridT cell)
{
    return clamped(GetCellRect(cell), view_.cells);
}

RECTF CMenu2::GetCellsRect()
{
    RunPendingWork();
    return view_.cells;
}

std::optional<Hit> CMenu2::HitCell(D3DXVECTOR2 point)
{
    if (!Contains(view_.cells, point) || metrics_.pitch.x <= 0 || metrics_.pitch.y <= 0)
        return {};
    // Rounded down, not toward zero: when the scroll has cut more than half of a cell off, the
    // origin lies inside the view, and the sliver before it still belongs to that cell.
    const D3DXVECTOR2 into = point - view_.origin;
    const GridT cell{to_int(std::floor(into.x / metrics_.pitch.x)) + view_.first_visible.x,
                     to_int(std::floor(into.y / metrics_.pitch.y)) + view_.first_visible.y};
    if (cell.x < 0 || cell.y < 0 || cell.x >= metrics_.count.x || cell.y >= metrics_.count.y)
        return {};
    if (hit_filter) {
        const auto held = Hold();
        if (!hit_filter(*this, cell, GetCellRect(cell), point))
            return {};
    }
    return Hit{cell.x, cell.y};
}

std::optional<Hit> CMenu2::HitDecoration(D3DXVECTOR2 point)
{
    UpdateDecorations();
    for (int i = 0; i < 4; ++i) {
        const auto& button = buttons[i];
        if (button_visible_[i] && button.appearance &&
            button.appearance->HitTest(point, button.transform))
            return Hit{Hit::button, i};
    }
    for (int b = 0; b < 2; ++b) {
        const auto& bar = bars[b];
        if (!bar_visible_[b] || !bar.appearance)
            continue;
        if (bar.appearance->HitThumb(point, bar.transform))
            return Hit{Hit::thumb, b};
        if (bar.appearance->HitAfterThumb(point, bar.transform))
            return Hit{Hit::after_thumb, b};
        if (bar.appearance->HitBeforeThumb(point, bar.transform))
            return Hit{Hit::before_thumb, b};
    }
    return {};
}

Hit CMenu2::HitTest(D3DXVECTOR2 point, bool anywhere)
{
    if (PointerGlide.is_running()) {
        // The pointer is on its way to a menu; what it passes over does not count.
        CWidgets::Instance().RequestPointerRecheck();
        return {};
    }
    RunPendingWork();
    if (const auto cell = HitCell(point))
        return *cell;
    if (const auto decoration = HitDecoration(point))
        return *decoration;
    return {anywhere ? Hit::anywhere : Hit::nothing, 0};
}

void CMenu2::WarpPointerToCursor(bool immediate, bool force)
{
    if (!force && !AppSettings.CursorAutoMove)
        return;
    ResolveAutoSizes();
    RefreshLayout();

    const RECTF cells = view_.cells;
    RECTF r = GetCellRectClipped(cursor_);
    if (r.right <= r.left) {
        r.left = cells.left;
        r.right = std::min(cells.left + metrics_.pitch.x, cells.right);
    }
    if (r.bottom <= r.top) {
        r.top = cells.top;
        r.bottom = std::min(cells.top + metrics_.pitch.y, cells.bottom);
    }

    // Near the lower right corner of the cursor's cell, where it hides little of the text.
    const POINT target{
        to_int(std::max(r.left + (r.right - r.left) * 0.5f, r.right - kWarpRightInset)),
        std::min(to_int(r.bottom - 1), std::max(to_int(r.bottom - 3),
                                                to_int(r.top + (r.bottom - r.top) * 0.5f)))};
    if (immediate || !AppSettings.CursorAutoMove) {
        PointerGlide.stop();
        if (platform::has_host())
            platform::host().set_pointer_position(target);
    } else {
        PointerGlide.start(target);
    }
    warp_mode = WarpMode::none;
}

} // namespace menu2
