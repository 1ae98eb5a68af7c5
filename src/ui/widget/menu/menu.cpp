#include "ui/widget/menu/menu.h"

#include "corex/format.h"
#include "ui/menu2/widgets.h"
#include "ui/widget/panels.h"

#include <cmath>

namespace pellmar::widget::menu {
namespace {

using menu2::CMenu2;
using menu2::CMenu2Item;
using menu2::Input_ID;
namespace item_flag = menu2::item_flag;

constexpr float design_centre_x = 640.0f;
constexpr float design_centre_y = 360.0f;
constexpr D3DCOLOR black_outline = 0xFF000000;
/// The flags of a caption: a centred line that is only there to be read.
constexpr std::uint32_t caption_flags = item_flag::label | item_flag::centre;

D3DCOLOR default_outline = 0;
int live_menus = 0;

/// Two columns of name and value page where a list would step sideways.
Input_ID map_two_column_input(Input_ID id, bool thumb_drag)
{
    if (thumb_drag)
        return Input_ID::none;
    switch (id) {
    case Input_ID::left:
    case Input_ID::page_left: return Input_ID::page_up;
    case Input_ID::right:
    case Input_ID::page_right: return Input_ID::page_down;
    case Input_ID::first_column: return Input_ID::top;
    case Input_ID::last_column: return Input_ID::bottom;
    default: return Input_ID::none;
    }
}

float or_centre(float coordinate, float centre)
{
    return std::isnan(coordinate) ? centre : coordinate;
}

} // namespace

void set_default_outline(D3DCOLOR colour)
{
    default_outline = colour;
}

int live_menu_count()
{
    return live_menus;
}

menu_t::menu_t(std::int32_t input_order, int font_size, bool two_columns, D3DXVECTOR2 position,
               float width, int rows_shown, alignment_t alignment)
    : inputter::node_t(input_order), raw_position(position), item_outline(default_outline),
      grid_(std::make_shared<CMenu2>()), two_columns_(two_columns), font_size_(font_size),
      rows_shown_(rows_shown), width_request_(width), width_(width)
{
    ++live_menus;
    position_ = {or_centre(position.x, design_centre_x), or_centre(position.y, design_centre_y)};
    align_ = alignment;
    configure_grid();
    if (two_columns_)
        configure_two_columns();
}

menu_t::~menu_t()
{
    // The grid may outlive the menu in someone else's hands; it must not call back into it.
    grid_->on_select = {};
    grid_->input_filter = {};
    grid_->input_map = {};
    grid_->on_cursor_moved = {};
    grid_->draw_item = CMenu2Item::CDefaultDraw{};
    grid_->pre_draw = {};
    grid_->post_draw = {};
    grid_->visible = false;
    --live_menus;
}

void menu_t::configure_grid()
{
    CMenu2& grid = *grid_;
    grid.visible = false;
    grid.warp_mode = menu2::WarpMode::none;
    grid.SetWrap(false, true);
    grid.decide_anywhere = false;
    grid.cancel_anywhere = true;
    if (auto* frame = dynamic_cast<menu2::CStandardFrameAppearance*>(grid.frame.get());
        frame && frame_box_flag)
        frame->backdrop_on = true;
    menu2::AttachLongCancel(grid.long_cancel, true);

    grid.input_filter = [this](CMenu2&, Input_ID id, bool repeat, bool by_pointer,
                               bool thumb_drag) {
        return defer_input({id, repeat, by_pointer}, thumb_drag);
    };
    grid.on_select = [this](CMenu2&, bool decide, const menu2::GridT* cell, bool by_pointer) {
        grid_events_.push_back({decide, cell ? cell->y : -1, by_pointer});
    };
    grid.pre_draw = [](const CMenu2&, bool) { return true; };
    grid.post_draw = [this](const CMenu2&, bool mask_pass) {
        if (!mask_pass)
            draw_buttons();
    };
    grid.draw_item = [this](const CMenu2&, const CMenu2Item::SDrawParam& param) {
        draw_item(param);
    };
}

void menu_t::configure_two_columns()
{
    CMenu2& grid = *grid_;
    if (grid.GetColumnCount() != 2)
        grid.SetColumnCount(2);
    if (const auto& cursor = grid.GetCursorAppearance()) {
        cursor->whole_row = true;
        cursor->OnStateChanged();
    }
    grid.input_map = [](CMenu2&, Input_ID id, bool, bool, bool thumb_drag) {
        return map_two_column_input(id, thumb_drag);
    };
    // The cursor rests on the value, so that the whole row lights up from its last cell.
    grid.on_cursor_moved = [](CMenu2& menu, const menu2::GridT& cursor) {
        const int last = menu.GetColumnCount() - 1;
        if (last > 0 && cursor.x != last)
            menu.SetCursorAt(last, cursor.y, true);
    };
}

void menu_t::attach_shared_widgets()
{
    menu2::CWidgets& widgets = menu2::CWidgets::Instance();
    if (!attach_token_) {
        std::weak_ptr<void>& shared = shared_attach_token();
        attach_token_ = shared.lock();
        if (!attach_token_)
            shared = attach_token_ = std::make_shared<int>(0);
        widgets.NewTopGroup(*grid_);
    }
    widgets.RaiseGroup(*grid_);
}

std::weak_ptr<void>& menu_t::shared_attach_token()
{
    static std::weak_ptr<void> token;
    return token;
}

std::u16string menu_t::framed(std::u16string_view text) const
{
    std::u16string result;
    result.reserve(text.size() + 2 * text_prefix.size());
    result.append(text_prefix.view()).append(text).append(text_prefix.view());
    return result;
}

void menu_t::append_entry(CMenu2Item name, CMenu2Item value, any::CAny data)
{
    user_data_.push_back(std::move(data));
    const int index = static_cast<int>(user_data_.size());

    name.SetOutline(item_outline);
    name.payload = index;
    if (name.text.find(piece_marker) != std::u16string::npos)
        name.flags |= has_pieces;
    else
        name.flags &= ~has_pieces;
    name.Touch();
    grid_->Append(std::move(name));

    if (two_columns_ && grid_->GetColumnCount() > 1) {
        value.SetOutline(item_outline);
        value.payload = index;
        value.Touch();
        const CMenu2::BuildColumnScope value_column(*grid_, 1);
        grid_->Append(std::move(value));
    }
}

void menu_t::add_item(std::u16string_view text, any::CAny data, D3DCOLOR colour,
                      std::uint32_t flags)
{
    append_entry({flags | item_flag::centre, framed(text), colour, {}}, {flags, {}, colour, {}},
                 std::move(data));
}

void menu_t::insert_item(int mode, std::u16string_view text, any::CAny data, D3DCOLOR colour,
                         std::uint32_t flags)
{
    if (mode == align::centre) {
        add_item(text, std::move(data), colour, flags);
        return;
    }
    const std::uint32_t name_flags = mode == align::right ? flags | item_flag::right : flags;
    append_entry({name_flags, framed(text), colour, {}}, {flags, {}, colour, {}},
                 std::move(data));
}

void menu_t::add_pair_item(std::u16string_view name, std::u16string_view value, any::CAny data,
                           D3DCOLOR colour, std::uint32_t name_flags, std::uint32_t value_flags)
{
    append_entry({name_flags, framed(name), colour, {}},
                 {value_flags | item_flag::right, framed(value), colour, {}}, std::move(data));
}

void menu_t::add_count_item(std::u16string_view name, any::CAny data)
{
    append_entry({0, framed(name), white, {}},
                 {item_flag::right, format_text(u"%d%s", -1, text_prefix), white, {}},
                 std::move(data));
}

void menu_t::clear_entries()
{
    for (int column = 0; column < grid_->GetColumnCount(); ++column) {
        const CMenu2::BuildColumnScope scope(*grid_, column);
        grid_->ClearBuildColumn();
    }
    user_data_.clear();
    ++placement_revision;
}

void menu_t::set_caption(std::u16string_view text, D3DCOLOR colour)
{
    set_heads({caption_flags, framed(text), colour, {}}, {caption_flags, {}, colour, {}});
}

/// A heading over each column: the left one starts where the names do, and the right one ends
/// where the values do.
void menu_t::set_caption(std::u16string_view text, std::u16string_view right_text,
                         D3DCOLOR colour)
{
    set_heads({item_flag::label, framed(text), colour, {}},
              {item_flag::label | item_flag::right, framed(right_text), colour, {}});
}

void menu_t::set_heads(CMenu2Item name, CMenu2Item value)
{
    const bool had_heads = grid_->AnyColumnHeadText();
    name.SetOutline(item_outline);
    grid_->SetColumnHead(std::move(name), 0);
    if (two_columns_) {
        value.SetOutline(item_outline);
        grid_->SetColumnHead(std::move(value), 1);
    }
    if (grid_->AnyColumnHeadText() != had_heads)
        ++placement_revision;
}

void menu_t::set_icon_image(const wstring_t& name)
{
    if (icon_cell_ == icon_cell && icon_image_ == name)
        return;
    icon_image_ = name;
    icon_cell_ = icon_cell;
    ++placement_revision;
    item_font_key_ = {};
    value_font_key_ = {};
}

void menu_t::reset_outlines()
{
    const auto outline_all = [](std::deque<CMenu2Item>& items) {
        for (CMenu2Item& item : items)
            item.SetOutline(black_outline);
    };
    for (int column = CMenu2::kRowHeaders; column < grid_->GetColumnCount(); ++column) {
        const CMenu2::BuildColumnScope scope(*grid_, column);
        if (grid_->GetBuildColumn() == column)
            outline_all(grid_->GetBuildItems());
    }
    if (grid_->AnyColumnHeadText())
        for (int column = 0; column < grid_->GetColumnCount(); ++column)
            if (CMenu2Item* head = grid_->GetColumnHeadAt(column))
                head->SetOutline(black_outline);
    grid_->Invalidate(CMenu2::cursor_dirty | CMenu2::cursor_size_dirty);
}

const any::CAny* menu_t::user_data_at(int index) const
{
    return user_data_of(grid_->GetItemAt(0, index));
}

const any::CAny* menu_t::user_data_of(const CMenu2Item* item) const
{
    if (!item || !item->payload.is_integer())
        return nullptr;
    const std::int64_t index = item->payload.integer64();
    if (index < 1 || index > static_cast<std::int64_t>(user_data_.size()))
        return nullptr;
    return &user_data_[static_cast<std::size_t>(index - 1)];
}

void menu_t::for_each_entry(const visitor_t& visitor)
{
    const CMenu2::BuildColumnScope names(*grid_, 0);
    for (int row = 0; row < grid_->GetBuildColumnSize(); ++row) {
        CMenu2Item* name = grid_->GetItemAt(0, row);
        const any::CAny* data = user_data_of(name);
        if (!data)
            continue;
        CMenu2Item* value = two_columns_ ? grid_->GetItemAt(1, row) : nullptr;
        if (!visitor(*data, *name, value))
            return;
    }
}

aux_button_t& menu_t::set_aux_button(slot_t slot, std::unique_ptr<aux_button_t::traits_t> traits,
                                     aux_button_t::images_t images, any::CAny data,
                                     std::optional<aux_button_t::hit_area_t> hit_area)
{
    auto& button = buttons_[static_cast<std::size_t>(slot)];
    button = std::make_unique<aux_button_t>(std::move(traits), images, std::move(data), hit_area);
    return *button;
}

aux_button_t& menu_t::set_close_button(any::CAny data)
{
    return set_aux_button(slot_t::close, std::make_unique<close_traits_t>(),
                          close_traits_t::images, std::move(data));
}

void menu_t::remove_button(slot_t slot)
{
    buttons_[static_cast<std::size_t>(slot)].reset();
}

aux_button_t* menu_t::button(slot_t slot) const
{
    return buttons_[static_cast<std::size_t>(slot)].get();
}

void menu_t::set_width(float width)
{
    width_request_ = width;
    ++placement_revision;
}

void menu_t::set_rows_shown(int rows)
{
    change(rows_shown_, rows, placement_revision);
}

void menu_t::set_line_percent(int percent)
{
    change(line_percent_, percent, placement_revision);
}

void menu_t::set_wide_font(bool wide)
{
    change(wide_font_, wide, placement_revision);
}

void menu_t::queue_input(Input_ID id, std::optional<int> cursor)
{
    script_inputs_.push_back({id, cursor});
}

} // namespace pellmar::widget::menu
