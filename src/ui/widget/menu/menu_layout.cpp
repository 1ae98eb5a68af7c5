// How a widget menu sizes and places its grid, and carries out the requests of its owner.

#include "corex/app_settings.h"
#include "corex/files/file_names.h"
#include "corex/numbers.h"
#include "device/font/font.h"
#include "ui/menu2/font_cache.h"
#include "ui/menu2/widgets.h"
#include "ui/widget/menu/menu.h"

#include <algorithm>
#include <cmath>

namespace pellmar::widget::menu {
namespace {

using menu2::CMenu2;

/// What the fonts of a menu draw with: icons take their room and are as light as the text.
constexpr std::uint32_t menu_draw_flags =
    D3DFont::kIconsAtEveryOffset | D3DFont::kGreyIcons | D3DFont::kMeasureIcons;
/// They only describe how the glyphs were made; a font draws without them.
constexpr std::uint32_t creation_bits = FontDesc::creation_flags;
/// The centring scroll keeps the cursor out of the outer quarters of the view.
constexpr float centring_margin = 0.25f;

int rounded(float value)
{
    return real_to_int(round_half_even(value));
}

void set_up_font(D3DFont& font, const std::shared_ptr<D3DFont_UserIcon>& icons)
{
    font.drawFlags = menu_draw_flags;
    font.userIcon = icons;
}

/// Transform tags only in a wide menu.
void apply_font_flags(D3DFont& font, bool wide)
{
    font.drawFlags = wide ? font.drawFlags | D3DFont::kTransformTags
                          : font.drawFlags & ~D3DFont::kTransformTags;
    font.drawFlags &= ~creation_bits;
}

float text_width(const D3DFont* font, const menu2::CMenu2Item* item)
{
    return font && item ? static_cast<float>(font->Measure(item->text, item->TextFlags(*font)).cx)
                        : 0.0f;
}

} // namespace

void menu_t::prepare(const draw::context_t& context)
{
    const bool moved = placement_.update(context);
    const bool placed_anew = seen_placement_.catch_up(placement_revision);
    const bool realigned = seen_content_.catch_up(content_revision);
    if (moved || placed_anew || realigned)
        lay_out(context);
    apply_requests();
    if (first_layout)
        finish_first_layout();
}

void menu_t::lay_out(const draw::context_t& context)
{
    const int pixel_size = std::max(1, rounded(font_size_ * placement_.scale.y));
    update_fonts(pixel_size);
    size_grid(pixel_size);
    grid_->ResolveAutoSizes();
    if (on_layout)
        on_layout(*grid_);
    width_ = grid_->GetSize().x;
    place_grid(context);
}

std::shared_ptr<D3DFont_UserIcon> menu_t::icon_sheet() const
{
    if (!icon_image_.empty())
        return std::make_shared<D3DFont_UserIcon>(
            CreateFileName(file_row::picture, icon_image_.view()), icon_cell_);
    // A sheet without a picture, shared by the menus of this icon size: the icons that the story
    // lends to every font stay out of the menus.
    std::shared_ptr<D3DFont_UserIcon>& shared = user_icons_by_size()[icon_cell_];
    if (!shared) {
        shared = std::make_shared<D3DFont_UserIcon>();
        shared->cellSize = icon_cell_;
    }
    return shared;
}

void menu_t::update_fonts(int pixel_size)
{
    const font_key_t item_key{pixel_size, item_role};
    const font_key_t value_key{pixel_size, value_role};
    const bool new_item_font = item_key != item_font_key_;
    const bool new_value_font = two_columns_ && value_key != value_font_key_;
    std::shared_ptr<D3DFont_UserIcon> icons;
    if (new_item_font || new_value_font)
        icons = icon_sheet();

    if (new_item_font) {
        grid_->SetFontSpec(pixel_size, item_role);
        if (const auto& font = grid_->GetFont())
            set_up_font(*font, icons);
        item_font_key_ = item_key;
    }
    if (new_value_font) {
        value_font_ = menu2::GetFont({.height = pixel_size, .role = value_role});
        if (value_font_)
            set_up_font(*value_font_, icons);
        value_font_key_ = value_key;
    }
    if (const auto& font = grid_->GetFont())
        apply_font_flags(*font, wide_font_);
    if (value_font_)
        apply_font_flags(*value_font_, wide_font_);
}

float menu_t::measure_pairs(int gap) const
{
    const D3DFont* name_font = grid_->GetFont().get();
    const D3DFont* value_font = value_font_ ? value_font_.get() : name_font;
    float widest = 0.0f;
    const auto measure = [&](const menu2::CMenu2Item* name, const menu2::CMenu2Item* value) {
        const float gap_between = name && value ? static_cast<float>(gap) : 0.0f;
        widest = std::max(widest, text_width(name_font, name) + gap_between +
                                      text_width(value_font, value));
    };
    for (int row = 0; row < grid_->GetMaxColumnLength(); ++row)
        measure(grid_->GetItemAt(0, row), grid_->GetItemAt(1, row));
    // The headings are measured as a pair like the entries: an empty heading over the values
    // still keeps the gap beside the caption.
    if (grid_->AnyColumnHeadText())
        measure(grid_->GetColumnHead(0), grid_->GetColumnHead(1));
    return widest;
}

void menu_t::size_grid(int pixel_size)
{
    CMenu2& grid = *grid_;
    const int row_height = line_percent_ * pixel_size / 100;
    const int rows = rows_shown_ < 0 ? grid.GetBuildColumnSize() : rows_shown_;
    if (rows == 1 && grid.show_scroll_bars) {
        grid.show_scroll_bars = false;
        grid.Invalidate(CMenu2::decorations_changed);
    }
    const bool heads = grid.AnyColumnHeadText();
    if (heads)
        grid.SetHeaderSizes(menu2::kAuto, static_cast<float>(row_height));
    const float height = static_cast<float>((heads ? row_height : 0) + rows * row_height);

    float width = menu2::kAuto;
    if (!std::isnan(width_request_)) {
        width = static_cast<float>(rounded(placement_.scale.x * width_request_));
        grid.SetCellSize({two_columns_ ? std::floor(width / 2) : std::floor(width),
                          static_cast<float>(row_height)});
    } else if (two_columns_) {
        width = measure_pairs(pixel_size / 2);
        grid.SetCellSize({std::floor(width * 0.5f), static_cast<float>(row_height)});
    } else {
        grid.SetCellSize({grid.GetCellSize().x, static_cast<float>(row_height)});
    }
    grid.SetSize({width, height});
}

void menu_t::place_grid(const draw::context_t& context)
{
    const D3DXVECTOR2 size = grid_->GetSize();
    D3DXVECTOR2 corner = transform_point(context, position());
    if (align().horizontal == align::centre)
        corner.x -= size.x * 0.5f;
    else if (align().horizontal == align::right)
        corner.x -= size.x;
    if (align().vertical == align::centre)
        corner.y -= size.y * 0.5f;
    else if (align().vertical == align::baseline || align().vertical == align::bottom)
        corner.y -= size.y;
    corner = round_point(corner);
    if (corner != grid_->GetPosition())
        grid_->SetPosition(corner);
    width_ = std::ceil(width_ / static_cast<float>(AppSettings.display_scale));
}

void menu_t::put_cursor(menu2::GridT cell)
{
    if (place_cursor)
        place_cursor(*grid_, cell);
    else
        grid_->SetCursorAt(cell.x, cell.y, true);
}

void menu_t::apply_requests()
{
    const auto then_into_view = [this] {
        if (pending_scroll_command == scroll_command_t::none)
            pending_scroll_command = scroll_command_t::into_view;
    };
    if (pending_scroll) {
        grid_->SetScrollXY(0.0f, static_cast<float>(rounded(*pending_scroll)));
        then_into_view();
        pending_scroll.reset();
    }
    if (pending_cursor) {
        // Beyond the end, so that the grid stops at the last entry.
        const int row = *pending_cursor < 0 ? build_column_size() - *pending_cursor
                                            : *pending_cursor;
        put_cursor({two_columns_ ? 1 : 0, row});
        then_into_view();
        pending_cursor.reset();
    }
    switch (std::exchange(pending_scroll_command, scroll_command_t::none)) {
    case scroll_command_t::into_view: grid_->ScrollIntoView(grid_->GetCursorCell()); break;
    case scroll_command_t::towards_centre:
        grid_->ScrollTowardsCentre(grid_->GetCursorCell(), centring_margin);
        break;
    case scroll_command_t::none: break;
    }
}

/// Now that the menu has a place, the pointer may be brought onto it.
void menu_t::finish_first_layout()
{
    first_layout = false;
    const int last = grid_->GetColumnCount() - 1;
    if (two_columns_ && last > 0) {
        const menu2::GridT cursor = grid_->GetCursorCell();
        if (cursor.x != last)
            put_cursor({last, cursor.y});
    }
    grid_->warp_mode = menu2::WarpMode::gentle;
    grid_->warp_always = false;
    menu2::CWidgets::Instance().RestartWarp();
}

int menu_t::visible_index()
{
    int index = grid_->GetCursorCell().y;
    if (pending_cursor)
        index = *pending_cursor < 0 ? build_column_size() - *pending_cursor : *pending_cursor;
    const float pitch = grid_->GetPitch().y;
    const int first_visible = pitch > 0.0f ? rounded(grid_->GetScroll().y / pitch) : 0;
    return index - first_visible;
}

float menu_t::scroll_position()
{
    return pending_scroll ? *pending_scroll : grid_->GetScroll().y;
}

void menu_t::renotify_cursor()
{
    if (grid_->on_cursor_moved)
        grid_->on_cursor_moved(*grid_, grid_->GetCursorCell());
}

} // namespace pellmar::widget::menu
