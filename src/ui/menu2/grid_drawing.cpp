// How the grid menu draws: its frame and decorations, then the cursor box and the items that show.
// Only the cells in view are visited, so a long list costs no more than a short one.

#include "ui/menu2/grid_menu.h"

#include "device/font/font.h"
#include "device/graphics/guards.h"
#include "ui/menu2/drawing_state.h"

namespace menu2 {
namespace {

/// Half opaque is enough to mark the stencil; the soft edges of the frame do not.
constexpr std::uint32_t kFrameAlphaRef = 0x80;

} // namespace

void CMenu2::PrepareDraw()
{
    ResolveAutoSizes();
    UpdateDecorations();
}

void CMenu2::Draw(bool mask_pass)
{
    const auto held = Hold();
    if (pre_draw) {
        PrepareDraw();
        const texture_stage_guard texture;
        if (!pre_draw(*this, mask_pass))
            return;
    }
    PrepareDraw();
    {
        const render_state_guard alpha_ref(D3DRS_ALPHAREF, kFrameAlphaRef);
        DrawDecorations(mask_pass);
    }
    if (!mask_pass && GetFont())
        DrawContent();
    if (post_draw) {
        const texture_stage_guard texture;
        post_draw(*this, mask_pass);
    }
}

void CMenu2::DrawDecorations(bool mask_pass)
{
    if (show_frame && frame) {
        frame->backdrop_off = mask_pass;
        frame->RebuildAndDraw(frame_transform_);
    }
    if (!show_scroll_bars && !show_buttons)
        return;

    const FilterState filter(frame_scale_ == 1.0f ? D3DTEXF_POINT : D3DTEXF_LINEAR);
    if (show_scroll_bars)
        for (const Bar bar : {vertical_bar, horizontal_bar})
            if (bar_visible_[bar] && bars[bar].appearance)
                bars[bar].appearance->RebuildAndDraw(bars[bar].transform);
    if (show_buttons)
        for (const Button button : {left_button, right_button, up_button, down_button})
            if (button_visible_[button] && buttons[button].appearance)
                buttons[button].appearance->RebuildAndDraw(buttons[button].transform);
}

void CMenu2::DrawContent()
{
    const texture_stage_guard texture;
    ClipState clip(view_.cells_clip);
    DrawCursor();
    if (!draw_item)
        return;

    const render_state_guard states[] = {{D3DRS_ZWRITEENABLE, false},
                                         {D3DRS_ALPHATESTENABLE, true},
                                         {D3DRS_ALPHAFUNC, D3DCMP_GREATER},
                                         {D3DRS_ALPHAREF, 0}};
    const std::shared_ptr<D3DFont> font = font_; // Kept, should a handler change the menu's.
    CMenu2Item::SDrawParam param;
    param.font = font.get();
    param.state = GetItemState();
    param.clip = &clip;
    DrawCells(param);
    if (metrics_.header.x != 0 && metrics_.pitch.x > 0 &&
        view_.first_visible.y < static_cast<int>(row_headers_.size())) {
        clip.Retarget(view_.row_headers_clip);
        DrawRowHeaders(param);
    }
    if (metrics_.header.y != 0 && metrics_.pitch.y > 0) {
        clip.Retarget(view_.heads_clip);
        DrawColumnHeads(param);
    }
}

void CMenu2::DrawCursor()
{
    const GridT first = view_.first_visible;
    if (!cursor_drawn_ || cursor_.x < first.x || cursor_.y < first.y ||
        cursor_transform_.x >= view_.limit.x || cursor_transform_.y >= view_.limit.y)
        return;
    const bool whole_row = cursor_appearance_ && cursor_appearance_->whole_row;
    if (TakeChange(cursor_size_dirty) && cursor_appearance_) {
        cursor_size_ = {whole_row ? view_.limit.x - view_.origin.x : metrics_.pitch.x,
                        metrics_.pitch.y};
        cursor_appearance_->SetSize(cursor_size_);
    }
    if (!cursor_appearance_)
        return;
    STransform transform = cursor_transform_;
    if (whole_row)
        transform.x = view_.origin.x;
    cursor_appearance_->RebuildAndDraw(transform);
}

void CMenu2::DrawCells(CMenu2Item::SDrawParam param)
{
    const D3DXVECTOR2 pitch = metrics_.pitch;
    param.width = pitch.x;
    param.height = pitch.y;
    param.left = view_.origin.x;
    for (int c = view_.first_visible.x; c < GetColumnCount() && param.left < view_.limit.x;
         ++c, param.left += pitch.x) {
        param.top = view_.origin.y;
        // A handler may change the content, so the column is looked up for every cell.
        const auto column_size = [&] {
            return c < GetColumnCount() ? static_cast<int>(columns_[c].cells.size()) : 0;
        };
        for (int k = view_.first_visible.y; k < column_size() && param.top < view_.limit.y;
             ++k, param.top += pitch.y) {
            param.x = c;
            param.y = k;
            param.item = &columns_[c].cells[k];
            param.clip->Apply();
            draw_item(*this, param);
        }
    }
}

void CMenu2::DrawRowHeaders(CMenu2Item::SDrawParam param)
{
    param.x = kRowHeaders;
    param.y = 0;
    param.left = params.x;
    param.top = view_.origin.y;
    param.width = metrics_.header.x;
    param.height = metrics_.pitch.y;
    for (int j = view_.first_visible.y;
         j < static_cast<int>(row_headers_.size()) && param.top < view_.limit.y;
         ++j, ++param.y, param.top += metrics_.pitch.y) {
        param.item = &row_headers_[j];
        param.clip->Apply();
        draw_item(*this, param);
    }
}

void CMenu2::DrawColumnHeads(CMenu2Item::SDrawParam param)
{
    param.x = 0;
    param.y = -1;
    param.left = view_.origin.x;
    param.top = params.y;
    param.width = metrics_.pitch.x;
    param.height = metrics_.header.y;
    for (int c = view_.first_visible.x; c < GetColumnCount() && param.left < view_.limit.x;
         ++c, ++param.x, param.left += metrics_.pitch.x) {
        param.item = &columns_[c].head;
        param.clip->Apply();
        draw_item(*this, param);
    }
}

} // namespace menu2
