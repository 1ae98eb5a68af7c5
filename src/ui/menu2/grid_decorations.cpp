// Which scroll bars and arrow buttons a grid menu shows, and where they stand around its frame.

#include "ui/menu2/grid_menu.h"

#include "corex/numbers.h"
#include "ui/menu2/frame_resources.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace menu2 {
namespace {

/// The largest value of a scroll bar; its thumb goes from 0 to this.
constexpr int kBarRange = 1000;

float nearest(float value)
{
    return round_half_away(value);
}

/// Puts a decoration where it is drawn.
void place(STransform& transform, float x, float y, float scale)
{
    transform.x = x;
    transform.y = y;
    transform.scale = scale;
}

} // namespace

void CMenu2::UpdateDecorations()
{
    RunPendingWork();
    RefreshLayout();
    if (TakeChange(frame_changed))
        PlaceFrame();
    if (!(change_flags & decorations_changed))
        return;

    ChooseDecorations();
    const float bar_width = MeasureBar(vertical_bar);
    const float bar_height = MeasureBar(horizontal_bar);
    if (bar_visible_[vertical_bar] && bars[vertical_bar].appearance)
        PlaceBar(vertical_bar, bar_width);
    if (bar_visible_[horizontal_bar] && bars[horizontal_bar].appearance)
        PlaceBar(horizontal_bar, bar_height);
    const D3DXVECTOR2 clearance(bar_width / 2, bar_height / 2);
    for (const Button button : {up_button, down_button, left_button, right_button})
        PlaceButton(button, clearance);
    change_flags &= ~decorations_changed;
}

void CMenu2::PlaceFrame()
{
    const float scale = frame ? frame->scale : 1.0f;
    if (show_frame && frame) {
        frame->SetSize(size_);
        frame_transform_.x = nearest(params.x);
        frame_transform_.y = nearest(params.y);
    }
    if (std::exchange(frame_scale_, scale) != scale)
        change_flags |= decorations_changed;
}

void CMenu2::ChooseDecorations()
{
    const bool any_cell = std::ranges::any_of(
        columns_, [](const Column& column) { return !column.cells.empty(); });
    const bool vertical = metrics_.view.y > 0 && any_cell;
    const bool horizontal = metrics_.view.x > 0 && (vertical || GetColumnCount() > 1);
    const bool scroll_x = CanScroll(Axis::x);
    const bool scroll_y = CanScroll(Axis::y);

    bar_visible_[vertical_bar] = show_scroll_bars && vertical && scroll_y;
    bar_visible_[horizontal_bar] = show_scroll_bars && horizontal && scroll_x;

    button_visible_ = {};
    if (!IsInTopGroup() || !show_buttons)
        return;
    const D3DXVECTOR2 hidden = metrics_.hidden();
    bool left = horizontal && scroll_x && scroll_.x >= 1;
    bool right = horizontal && scroll_x && hidden.x - scroll_.x >= 1;
    bool up = vertical && scroll_y && scroll_.y >= 1;
    bool down = vertical && scroll_y && hidden.y - scroll_.y >= 1;
    // Where the cursor goes round, there is always a way on.
    if (wrap_x_ && (left || right))
        left = right = true;
    if (wrap_y_ && (up || down))
        up = down = true;
    button_visible_[up_button] = up;
    button_visible_[left_button] = left;
    button_visible_[down_button] = down;
    button_visible_[right_button] = right;
}

/// The bar's thickness as it is drawn; 0 when it is not shown.
float CMenu2::MeasureBar(Bar bar)
{
    const auto& decoration = bars[bar];
    if (!bar_visible_[bar] || !decoration.appearance)
        return 0.0f;
    const STransform measuring{0.0f, 0.0f, frame_scale_, 1.0f};
    const RECTF rect = decoration.appearance->GetBarRect(measuring);
    return bar == vertical_bar ? rect.right - rect.left : rect.bottom - rect.top;
}

void CMenu2::PlaceBar(Bar bar, float thickness)
{
    auto& decoration = bars[bar];
    CScrollBarAppearance& look = *decoration.appearance;
    const Axis axis = bar == vertical_bar ? Axis::y : Axis::x;
    const FrameMetrics& metrics = GetFrameMetrics();
    const float s = frame_scale_;
    const float unscale = s != 0.0f ? 1.0f / s : std::numeric_limits<float>::infinity();

    if (change_flags & kBarChanged[bar]) {
        const float view = Along(axis, metrics_.view);
        const float content = Along(axis, metrics_.content);
        const float length = std::trunc((view - thickness) * unscale);
        bool changed = look.dirty || look.length != length;
        look.length = length;
        if (changed || look.range_min != 0 || look.range_max != kBarRange) {
            changed = look.dirty = true;
            look.SetRange(0, kBarRange);
        }
        const float fraction = std::clamp(content > 0 ? view / content : 0.0f, 0.0f, 1.0f);
        if (changed || look.thumb_fraction != fraction) {
            look.thumb_fraction = fraction;
            changed = look.dirty = true;
        }
        const float hidden = content - view;
        const int value = std::clamp(
            real_to_int(hidden > 0 ? Along(axis, scroll_) * kBarRange / hidden : 0.0f),
            look.range_min, look.range_max);
        if (changed || look.value != value) {
            look.value = value;
            look.dirty = true;
        }

        // Across the bar, it stands outside the menu's edge; along it, below the headings.
        const D3DXVECTOR2 room = size_;
        float across = Along(axis == Axis::y ? Axis::x : Axis::y, room) + thickness +
                       metrics.bar_distance * s;
        const bool mirrored = bar == vertical_bar ? bars_mirrored_x : bars_mirrored_y;
        if (mirrored)
            across = Along(axis == Axis::y ? Axis::x : Axis::y, room) - across;
        const float along = (Along(axis, room) - view) + std::trunc(thickness / 2) +
                            metrics.bar_shift * s;
        const D3DXVECTOR2 pos = params;
        if (bar == vertical_bar)
            place(decoration.transform, nearest(pos.x + across + decoration.offset.x + 0.5f),
                  nearest(pos.y + along + decoration.offset.y), s);
        else
            place(decoration.transform, nearest(pos.x + along + decoration.offset.x),
                  nearest(pos.y + across + decoration.offset.y + 0.5f), s);
    }
    look.RebuildIfDirty();
}

void CMenu2::PlaceButton(Button button, D3DXVECTOR2 bar_clearance)
{
    auto& decoration = buttons[button];
    if (!button_visible_[button] || !(change_flags & kButtonChanged[button]) ||
        !decoration.appearance)
        return;
    const FrameMetrics& metrics = GetFrameMetrics();
    const float s = frame_scale_;
    const STransform measuring{0.0f, 0.0f, s, 1.0f};
    const RECTF rect = decoration.appearance->GetRect(measuring);
    const float bw = rect.right - rect.left;
    const float bh = rect.bottom - rect.top;
    const float mx = std::trunc(size_.x / 2);
    const float my = std::trunc(size_.y / 2);
    const D3DXVECTOR2 pos = params + decoration.offset;

    D3DXVECTOR2 at;
    switch (button) {
    case up_button:
        at = {pos.x + metrics.up_button.x * s + mx, pos.y + metrics.up_button.y * s - bh / 2};
        break;
    case down_button:
        at = {pos.x + metrics.down_button.x * s + mx,
              size_.y + pos.y + metrics.down_button.y * s + bh / 2 + bar_clearance.y};
        break;
    case left_button:
        at = {pos.x + metrics.left_button.x * s - bw / 2 + bar_clearance.x,
              pos.y + metrics.left_button.y * s + my};
        break;
    case right_button:
        at = {size_.x + pos.x + metrics.right_button.x * s + bw / 2 + bar_clearance.x,
              pos.y + metrics.right_button.y * s + my};
        break;
    }
    place(decoration.transform, nearest(at.x), nearest(at.y), s);
    decoration.appearance->RebuildIfDirty();
}

bool CMenu2::IsBarVisible(Bar bar)
{
    UpdateDecorations();
    return bar_visible_[bar];
}

bool CMenu2::IsButtonVisible(Button button)
{
    UpdateDecorations();
    return button_visible_[button];
}

} // namespace menu2
