// How a widget menu draws: its grid, the texts of its entries and the buttons on its frame.

#include "corex/app_settings.h"
#include "device/font/font.h"
#include "ui/menu2/drawing_state.h"
#include "ui/widget/menu/menu.h"

#include <limits>

namespace pellmar::widget::menu {
namespace {

using menu2::CMenu2Item;

/// Captions and row headers draw their icons in their own colours.
constexpr std::uint32_t plain_heading_bits = FontDesc::creation_flags | D3DFont::kGreyIcons;

std::uint32_t alignment_of(const CMenu2Item& item)
{
    return item.flags & menu2::item_flag::alignment;
}

} // namespace

void menu_t::draw(const draw::context_t& /*context*/)
{
    grid_->visible = true;
    if (!shared_attach_token().expired())
        return; // The registry draws every grid over the screen.
    {
        const menu2::DrawingState state(false);
        if (grid_->IsVisible())
            grid_->DrawMarked(false);
    }
    grid_->visible = false;
}

void menu_t::draw_item(const CMenu2Item::SDrawParam& param)
{
    if (!param.item)
        return;
    const bool value_cell = two_columns_ && param.x != 0 && value_font_;
    if (!value_cell) {
        draw_pieces(param);
        return;
    }
    CMenu2Item& item = *param.item;
    DrawItemText(param, *value_font_, item.colours[param.state], item.outline, value_offset,
                 item.text, alignment_of(item), item.GetLayoutCache());
}

/// A name is drawn in pieces that lie over one another where the first one stands, each after the
/// first behind the menu's prefix. That lines the second pieces of a list up like a column.
void menu_t::draw_pieces(const CMenu2Item::SDrawParam& param)
{
    D3DFont* font = param.font;
    if (!font)
        return;
    CMenu2Item& item = *param.item;
    const bool heading = param.x < 0 || param.y < 0;
    const std::uint32_t saved_flags = font->drawFlags;
    if (heading)
        font->drawFlags &= ~plain_heading_bits;

    const D3DCOLOR colour = item.colours[param.state];
    if (!item.Has(has_pieces)) {
        DrawItemText(param, *font, colour, item.outline, {}, item.text, alignment_of(item),
                     item.GetLayoutCache());
    } else {
        const std::u16string_view text = item.text;
        std::size_t start = 0;
        for (bool first = true; start <= text.size(); first = false) {
            const std::size_t end = std::min(text.find(piece_marker, start), text.size());
            const std::u16string_view piece = text.substr(start, end - start);
            piece_buffer_.assign(first ? std::u16string_view{} : text_prefix.view());
            piece_buffer_.append(piece);
            DrawItemText(param, *font, colour, item.outline, {}, piece_buffer_, alignment_of(item),
                         item.GetLayoutCache());
            start = end + 1;
        }
    }
    if (heading)
        font->drawFlags = saved_flags & ~FontDesc::creation_flags;
}

void menu_t::draw_buttons()
{
    const bool shown = grid_->IsGroupHead() && grid_->IsInTopGroup();
    const RECTF cells = grid_->GetCellsRect();
    const D3DXVECTOR2 pitch = grid_->GetPitch();
    const frame_geometry_t frame{
        .cells = cells,
        .top = grid_->AnyColumnHeadText() ? cells.top - pitch.y
                                          : std::numeric_limits<float>::quiet_NaN(),
        .row_unit = {font_size_ * 0.5f * static_cast<float>(AppSettings.display_scale), pitch.y}};
    for (const slot_t slot : {slot_t::left, slot_t::right, slot_t::close}) {
        aux_button_t* shown_button = button(slot);
        if (!shown_button)
            continue;
        if (shown)
            shown_button->draw(frame);
        else
            shown_button->hide();
    }
}

} // namespace pellmar::widget::menu
