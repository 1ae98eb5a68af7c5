#pragma once

#include "core/nodes/inputter.h"
#include "corex/basic_string.h"
#include "ui/menu2/grid_menu.h"
#include "ui/widget/drawing.h"
#include "ui/widget/menu/frame_button.h"

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

struct D3DFont_UserIcon;

namespace pellmar::widget::menu {

/// As a coordinate, the middle of the screen; as a width, that of the widest entry.
inline constexpr float automatic = std::numeric_limits<float>::quiet_NaN();
inline constexpr int all_rows = -1;

/// The outline colour that new menus give their entries; 0 for none.
void set_default_outline(D3DCOLOR colour);
int live_menu_count();

/// The list menu of the camp, the battle and the system screens: a grid menu that is placed in
/// design units like any other widget, and that takes its turn among a core's input nodes. Make it
/// with `std::make_shared`, and enter it as both a draw node and an input node.
class menu_t : public widget::node_t,
               public inputter::node_t,
               public std::enable_shared_from_this<menu_t>,
               public writable_position_t<menu_t, D3DXVECTOR2>,
               public writable_align_t<menu_t> {
public:
    using aux_button_t = menu::aux_button_t;
    using close_traits_t = menu::close_traits_t;
    using left_traits_t = menu::left_traits_t;
    using right_traits_t = menu::right_traits_t;

    enum class slot_t { close, left, right };
    enum class scroll_command_t { none, into_view, towards_centre };

    /// Each callback answers whether it used the input. The item is the entry's name item; it and
    /// the user data are null where there is no entry.
    using select_handler_t = std::function<bool(const inputter::state_t&, menu2::CMenu2Item*,
                                                const any::CAny*, bool by_pointer)>;
    using button_handler_t = std::function<bool(const inputter::state_t&, menu2::CMenu2Item*,
                                                const any::CAny*, bool repeating, bool by_pointer)>;
    using visitor_t =
        std::function<bool(const any::CAny&, menu2::CMenu2Item& name, menu2::CMenu2Item* value)>;

    static constexpr D3DCOLOR white = 0xFFFFFFFF;
    /// In an entry's name it starts a piece that is drawn over the ones before it.
    static constexpr char16_t piece_marker = u'`';

    /// With `two_columns` every entry has a name and a value. An alignment of -1 puts the left or
    /// top edge at `position`, 0 the middle and 1 the far edge.
    menu_t(std::int32_t input_order, int font_size, bool two_columns,
           D3DXVECTOR2 position = {automatic, automatic}, float width = automatic,
           int rows_shown = all_rows, alignment_t alignment = {});
    ~menu_t() override;

    /// Puts the menu in a group of its own above all others. While any attached menu lives, the
    /// widget registry draws every widget menu, over the rest of the screen.
    void attach_shared_widgets();

    // Entries. Their texts get `text_prefix` on both sides.

    void append_entry(menu2::CMenu2Item name, menu2::CMenu2Item value, any::CAny data);
    /// A centred entry.
    void add_item(std::u16string_view text, any::CAny data = {}, D3DCOLOR colour = white,
                  std::uint32_t flags = 0);
    /// `mode` is an alignment: -1 left, 0 centre, 1 right.
    void insert_item(int mode, std::u16string_view text, any::CAny data = {},
                     D3DCOLOR colour = white, std::uint32_t flags = 0);
    void add_pair_item(std::u16string_view name, std::u16string_view value, any::CAny data = {},
                       D3DCOLOR colour = white, std::uint32_t name_flags = 0,
                       std::uint32_t value_flags = 0);
    /// An entry whose count is still to be written: its value reads -1.
    void add_count_item(std::u16string_view name, any::CAny data);
    /// Removes the entries, and keeps the caption.
    void clear_entries();

    void set_caption(std::u16string_view text, D3DCOLOR colour = white);
    /// A caption with a second text at its right end, for a menu of two columns.
    void set_caption(std::u16string_view text, std::u16string_view right_text, D3DCOLOR colour);
    /// The picture that icon codes in the texts are cut from.
    void set_icon_image(const wstring_t& name);
    /// Outlines every text in black.
    void reset_outlines();

    const any::CAny* user_data_at(int index) const;
    const any::CAny* user_data_of(const menu2::CMenu2Item* item) const;
    int build_column_size() const { return grid_->GetBuildColumnSize(); }
    /// Visits the entries in order until the visitor answers false.
    void for_each_entry(const visitor_t& visitor);

    // Frame buttons

    aux_button_t& set_aux_button(slot_t slot, std::unique_ptr<aux_button_t::traits_t> traits,
                                 aux_button_t::images_t images, any::CAny data = {},
                                 std::optional<aux_button_t::hit_area_t> hit_area = {});
    /// A click on it reaches `on_cancel` with `data`.
    aux_button_t& set_close_button(any::CAny data = {});
    void remove_button(slot_t slot);
    aux_button_t* button(slot_t slot) const;

    // Layout

    /// In design units, as of the last layout. The menu's rectangle, which starts at its position
    /// and is this wide, holds its frame: the rows stand inside the frame's border.
    float width() const { return width_; }
    void set_width(float width);
    void set_rows_shown(int rows);
    void set_line_percent(int percent);
    int line_height() const { return font_size_ * line_percent_ / 100; }
    /// Lets the texts use transform tags.
    void set_wide_font(bool wide);
    /// Lays the menu out again, as entries that were added to a shown menu may need.
    void request_layout() { ++placement_revision; }

    // The cursor and queued inputs

    /// The cursor's row, counted from the first that shows.
    int visible_index();
    float scroll_position();
    /// Calls the grid's `on_cursor_moved` again.
    void renotify_cursor();
    /// Makes an input as if the player had, after moving the cursor to the entry `cursor`.
    void queue_input(menu2::Input_ID id, std::optional<int> cursor = {});
    /// Decides on the first entry.
    void queue_decide() { queue_input(menu2::Input_ID::decide, 0); }
    void queue_cancel() { queue_input(menu2::Input_ID::cancel); }

    menu2::CMenu2& grid() const { return *grid_; }
    const std::shared_ptr<menu2::CMenu2>& shared_grid() const { return grid_; }

    void prepare(const draw::context_t& context) override;
    void draw(const draw::context_t& context) override;
    void on_input(const inputter::state_t& state) override;

    /// Sees each input before the grid does, and may rewrite it.
    std::function<bool(const inputter::state_t&, menu2::CMenu2&, menu2::Input_ID&, bool& repeat,
                       bool& by_pointer)>
        input_hook;
    std::function<void(menu2::CMenu2&)> on_layout;
    /// Stands in for the menu when it would put the cursor on a cell.
    std::function<void(menu2::CMenu2&, const menu2::GridT&)> place_cursor;
    select_handler_t on_decide;
    select_handler_t on_cancel;
    button_handler_t on_left;
    button_handler_t on_right;

    // Requests, which the next `prepare` carries out and clears.

    std::optional<int> pending_cursor; ///< An entry; any negative number is the last.
    std::optional<float> pending_scroll;
    scroll_command_t pending_scroll_command = scroll_command_t::none;
    /// Lets the pointer be moved onto the menu. Clear it to leave the pointer alone.
    bool first_layout = true;

    /// The cursor look the menu asks for: 18 the standard one, 19 the one of the lists that move
    /// things between stores. The grid draws both alike.
    std::int32_t cursor_style = 18;

    const D3DXVECTOR2 raw_position; ///< As it was given, perhaps `automatic`.
    font_role_t item_role = font_role_t::accent;
    font_role_t value_role = font_role_t::text;
    wstring_t text_prefix = u"  ";
    D3DCOLOR item_outline; ///< For the entries that are added from now on.
    D3DXVECTOR2 value_offset;

private:
    struct input_t {
        menu2::Input_ID id;
        bool repeat = false;
        bool by_pointer = false;
    };

    struct script_input_t {
        menu2::Input_ID id;
        std::optional<int> cursor;
    };

    struct grid_event_t {
        bool decided;
        int row; ///< -1 without a cell.
        bool by_pointer;
    };

    /// What a font in use was made for.
    struct font_key_t {
        int pixel_size = 0;
        font_role_t role{};

        bool operator==(const font_key_t&) const = default;
    };

    // menu.cpp
    /// While any menu holds it, the registry draws every grid in its own pass.
    static std::weak_ptr<void>& shared_attach_token();
    void configure_grid();
    void configure_two_columns();
    std::u16string framed(std::u16string_view text) const;
    void set_heads(menu2::CMenu2Item name, menu2::CMenu2Item value);

    // menu_layout.cpp
    void lay_out(const draw::context_t& context);
    void update_fonts(int pixel_size);
    std::shared_ptr<D3DFont_UserIcon> icon_sheet() const;
    void size_grid(int pixel_size);
    float measure_pairs(int gap) const;
    void place_grid(const draw::context_t& context);
    void apply_requests();
    void finish_first_layout();
    void put_cursor(menu2::GridT cell);

    // menu_input.cpp
    menu2::Input_ID defer_input(input_t input, bool thumb_drag);
    void update_buttons(const inputter::state_t& state);
    void release_buttons(const inputter::state_t& state);
    void advance_script();
    bool replay_inputs(const inputter::state_t& state);
    bool deliver_events(const inputter::state_t& state);

    // menu_drawing.cpp
    void draw_item(const menu2::CMenu2Item::SDrawParam& param);
    void draw_pieces(const menu2::CMenu2Item::SDrawParam& param);
    void draw_buttons();

    /// The flag of a name item whose text holds a `piece_marker`.
    static constexpr std::uint32_t has_pieces = 0x40000000;
    /// The size of the icons in the texts, once an icon sheet has been chosen.
    static constexpr int icon_cell = 20;

    const std::shared_ptr<menu2::CMenu2> grid_;
    const bool two_columns_;
    const int font_size_;
    int line_percent_ = 120;
    int rows_shown_;
    float width_request_;
    float width_;
    bool wide_font_ = false;
    wstring_t icon_image_;
    int icon_cell_ = 0;

    /// An item's payload is its entry's place here, counted from 1.
    std::deque<any::CAny> user_data_;
    std::array<std::unique_ptr<aux_button_t>, 3> buttons_; ///< By `slot_t`.
    std::shared_ptr<void> attach_token_;

    std::deque<input_t> pending_inputs_;
    std::deque<script_input_t> script_inputs_;
    std::deque<grid_event_t> grid_events_;

    seen_t seen_placement_;
    seen_t seen_content_; ///< For the alignment.
    placement_t placement_;
    font_key_t item_font_key_;
    font_key_t value_font_key_;
    std::shared_ptr<D3DFont> value_font_;
    std::u16string piece_buffer_; ///< Kept, so that drawing allocates nothing.
};

} // namespace pellmar::widget::menu
