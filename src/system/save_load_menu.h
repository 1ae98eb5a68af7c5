#pragma once

// The screen on which the player picks a save slot: to save into it, to load from it, to copy,
// exchange or delete saves, or, in its import form, to pick a save of another game. The slot list
// is this class's; what a chosen slot means is left to the screens derived from it.

#include "save/save_image.h"
#include "system/menu_stack.h"
#include "device/graphics/vertices.h"
#include "ui/menu2/cursor_appearance.h"
#include "ui/menu2/frame_appearance.h"
#include "ui/menu2/grid_menu.h"

#include <map>
#include "platform/basic_types.h"
#include <memory>
#include <optional>
#include <string>
#include <vector>

class D3DFont;
class D3DTexture;

/// The screen's geometry, worked out once from the display scale.
struct save_load_layout_t {
    float u = 1.25f; ///< A design unit in pixels.
    int tab_indent = 0;
    int tab_height = 0;
    int cell_width = 0;
    int cell_height = 0;
    int grid_width = 0;
    int grid_height = 0;
    int tab_width = 0;
    float panel_left = 0;
    float panel_top = 0;
    int picture_width = 0;
    int picture_height = 0;
    float picture_margin = 0;
    float picture_left = 0;
    int text_a = 0;
    int text_e = 0;
    int text_f = 0;
    std::array<int, 5> field_font_heights{};
    int menu_font_height = 0;
    int guidance_font_height = 0;
    D3DXVECTOR2 tab_row;
    D3DXVECTOR2 grid;
    D3DXVECTOR2 mode_tabs;
    D3DXVECTOR2 operations;
    D3DXVECTOR2 guidance;

    save_load_layout_t(double display_scale, int page_count, D3DXVECTOR2 offset);
};

namespace save_load_mode {
inline constexpr int load = 0;
inline constexpr int save = 1;
inline constexpr int import_source = 2;
} // namespace save_load_mode

/// Operation states of the screen.
namespace slot_operation {
inline constexpr int none = 0;
inline constexpr int copy_source = 1;
inline constexpr int move_source = 2;
inline constexpr int erase = 3;
inline constexpr int copy_destination = 4;
inline constexpr int move_destination = 5;
} // namespace slot_operation

/// One listed slot, kept until the list is read again.
struct slot_entry_t {
    bool exists = true; ///< False for a blank cell past the last slot of a page.
    bool has_data = false;
    bool selectable = false;
    int kind = 1; ///< 1 normal, 4 the quick slot, 5 the newest save.
    int slot = 0;
    std::array<std::u16string, 5> texts; ///< Number, title, caption, time, label.
    std::array<D3DXVECTOR2, 5> positions{};
    std::shared_ptr<D3DTexture> picture;
    bool picture_flag = false;
    std::shared_ptr<D3DTexture> label_image;
};

/// What a save or load screen is, fixed for its whole life.
class raw_save_load_menu_t {
protected:
    raw_save_load_menu_t(code_page_t code_page, bool first_kept, int mode, bool second_kept)
        : mode_(mode), writes_(mode == save_load_mode::save), first_kept_(first_kept),
          port_(mode == save_load_mode::import_source), code_page_(code_page),
          second_kept_(second_kept)
    {
    }

    int mode_;
    bool writes_;     ///< It saves into the slots.
    bool first_kept_; ///< The kept flags go unchanged to the screen that replaces this one.
    bool port_;       ///< It lists another game's saves.
    code_page_t code_page_; ///< Of old save headers; 0 for the language's.
    bool second_kept_;
};

class save_load_menu_t : public toplevel_menu_t, protected raw_save_load_menu_t {
public:
    class frame_appearance_t;
    class cursor_appearance_t;

    save_load_menu_t(bool group, code_page_t code_page, bool first_kept, int mode,
                     bool second_kept, int initial_page, int last_manual_page);
    ~save_load_menu_t() override;

    const save_load_menu_t* as_save_load() const override { return this; }
    void on_decide(menu2::CMenu2& menu, bool decided, const menu2::GridT* cell,
                   bool alternate) override;

    /// Makes the menus and shows the first page; `cursor` places the grid's cursor.
    virtual void build(const menu2::GridT* cursor);
    /// The slot was chosen; -1 for leaving the screen.
    virtual void execute(int slot) = 0;
    virtual std::u16string guidance_text() { return {}; }
    virtual bool get_slot_info(int slot, SlotInfo& out) = 0;
    virtual bool is_selectable(int slot, const SlotInfo& info) = 0;

    int mode() const { return mode_; }
    int current_page() const { return page_; }
    int operation() const { return operation_; }
    int page_count() const { return page_count_; }
    /// The entry of a slot as last listed; null when its page has not been shown.
    const slot_entry_t* entry(int slot) const;
    /// Where the basket for deleting a dragged save stands; empty without one.
    const RECT& bin_rect() const { return bin_rect_; }
    /// The grid of the page shown.
    menu2::CMenu2* page_grid() const;

    /// Chooses the operation; false when nothing changed.
    bool SetOperation(int state, bool reload, int keep);
    /// Shows a page; its grid, or null beyond the pages.
    menu2::CMenu2* ShowPage(int page);
    /// Whether the cell `at` of `page` holds a slot: the suspend page has fewer slots than cells.
    bool holds_slot(int page, menu2::GridT at) const;
    /// `cell` when it holds a slot of `page`, else the nearest cell that does.
    menu2::GridT slot_near(int page, menu2::GridT cell) const;
    /// Marks the newest saves; the page of the newest manual or suspend save.
    int FindNewestSlots();
    /// What a decision on a slot does, as the grid, a drop and the Delete key use it.
    void decide_slot(int slot);
    /// Backs out of the operation, or leaves the screen.
    void cancel();

protected:
    int pending_slot_ = -1;
    int last_manual_page_ = 0;
    bool mode_switch_available_ = false;

    void switch_mode();

private:
    slot_entry_t make_entry(int slot);
    void read_picture(slot_entry_t& entry);
    /// `text` cut to what the font of `field` shows within `room` pixels.
    std::u16string cut_to(int field, std::u16string text, float room) const;
    void place_texts(slot_entry_t& entry);
    void draw_entry(const menu2::CMenu2& grid, const menu2::CMenu2Item::SDrawParam& param,
                    bool dragged = false);
    void draw_picture(const slot_entry_t& entry, float left, float top, bool dragged,
                      bool greyed);
    void draw_header(const menu2::CMenu2& menu, bool mask_pass);
    void place_side_menus();
    /// The mode's header picture, at the display scale, and its top left corner.
    D3DXVECTOR2 header_size() const;
    D3DXVECTOR2 header_position() const;
    /// The page tabs and the operations, with the current ones marked.
    void draw_marked_item(const menu2::CMenu2& menu, const menu2::CMenu2Item::SDrawParam& param);
    menu2::Input_ID filter_input(menu2::CMenu2& menu, menu2::Input_ID id, bool repeat);
    menu2::Input_ID filter_tab_input(menu2::Input_ID id, bool repeat);
    menu2::Input_ID filter_wheel(menu2::Input_ID id, bool repeat);
    void decide_grid(menu2::CMenu2& grid, bool decided, const menu2::GridT* cell,
                     bool by_pointer);
    void decide_mode_tab(bool decided, const menu2::GridT* cell);
    void decide_operation(bool decided, const menu2::GridT* cell);
    void ask_delete(int slot, int back_to);
    /// Whether a copy or move of the picked slot to `slot` cannot be made; it then says so, and
    /// after a drag goes back to `after_drag`.
    bool refuses_destination(int slot, std::optional<int> after_drag);
    /// A copy or move of the picked slot to `slot`, which leaves the screen in `back_to` when it
    /// is made. A drop (`dragged`) leaves it there whatever comes of it: refused, declined or
    /// failed, the drag is over.
    void copy_to(int slot, int back_to, bool dragged = false);
    void move_to(int slot, int back_to, bool dragged = false);
    /// Once a frame: the shortcut keys, dragging, and standing back while a newer entry is open.
    void advance();
    void update_drag();
    void start_drag();
    void drop(POINT at);
    void draw_dragged(const menu2::CMenu2& grid);
    /// The slot under a point of the shown grid, or -1.
    int slot_at(POINT at);
    void read_shortcut_keys();
    void turn_page(int by, bool repeat, bool wrap = true);
    /// The page of the last page tab: after the manual pages, the automatic one and, except on an
    /// import screen, the suspend page.
    int last_tab_page() const;
    void switch_focus(menu2::CMenu2& from, bool next);

    int page_count_;
    int page_ = -1;
    int newest_slot_ = -1;
    int newest_automatic_slot_ = -1;
    int operation_ = slot_operation::none;
    int operation_source_ = -1;
    /// The slot that a copy waits to overwrite until the player answers.
    int pending_destination_ = -1;
    save_load_layout_t layout_;
    std::shared_ptr<D3DFont> menu_font_;
    std::array<std::shared_ptr<D3DFont>, 5> field_fonts_;
    std::shared_ptr<D3DFont> guidance_font_;
    std::shared_ptr<D3DTexture> header_image_;
    std::shared_ptr<D3DTexture> new_image_;
    std::shared_ptr<D3DTexture> quick_image_;
    std::shared_ptr<D3DTexture> empty_image_;
    std::vector<std::shared_ptr<menu2::CMenu2>> grids_;
    std::map<int, slot_entry_t> entries_;
    std::shared_ptr<menu2::CMenu2> header_; ///< The panel, behind the tabs and the slots.
    std::shared_ptr<menu2::CMenu2> mode_tabs_;
    std::shared_ptr<menu2::CMenu2> operations_;
    std::array<bool, 12> keys_held_{};
    bool menus_active_ = true;
    struct drag_t {
        bool pending = false;
        bool active = false;
        POINT press{};
        int source = -1;
        int base_state = 0; ///< The operation to go back to.
        D3DXVECTOR2 grab;   ///< From the pointer to the corner of the dragged cell.
        bool over_bin = false;
    } drag_;
    /// A click that ends a drag decides nothing.
    bool drag_just_ended_ = false;
    /// When the last delete question was answered: the second click of a quick pair on its
    /// answer falls on the slot below and asks nothing.
    double delete_answered_at_ = -1.0;
    std::shared_ptr<D3DTexture> bin_image_;
    RECT bin_rect_{};
    std::u16string guidance_;
};

/// The frame of the panel, ruled between the slots and between the page tabs.
class save_load_menu_t::frame_appearance_t final : public menu2::CStandardFrameAppearance {
public:
    /// `tab_count` page tabs; the lines are blue on a screen that saves, red otherwise.
    frame_appearance_t(const save_load_layout_t& layout, int tab_count, bool writes);

    void Draw(const menu2::STransform& transform) override;

    /// Pairs of ends, in pixels of the screen.
    const std::vector<pellmar::graphic::tl_vertex_t>& lines() const { return lines_; }

private:
    std::vector<pellmar::graphic::tl_vertex_t> lines_;
};

/// The cursor of a page of slots: the standard one, laid on the centres of the cell's pixels.
class save_load_menu_t::cursor_appearance_t final : public menu2::CStandardCursorAppearance {
public:
    void Rebuild() override;
};

/// The base of the save and load screens.
class save_load_menu2_t : public save_load_menu_t {
public:
    using save_load_menu_t::save_load_menu_t;
    bool get_slot_info(int slot, SlotInfo& out) override;
};

class save_menu_t final : public save_load_menu2_t {
public:
    using save_load_menu2_t::save_load_menu2_t;
    void execute(int slot) override;
    bool is_selectable(int slot, const SlotInfo& info) override;
};

class load_menu_t final : public save_load_menu2_t {
public:
    using save_load_menu2_t::save_load_menu2_t;
    void execute(int slot) override;
    bool is_selectable(int slot, const SlotInfo& info) override;
};

/// The base of the import screens.
class port_menu_t : public save_load_menu_t {
public:
    using save_load_menu_t::save_load_menu_t;
};

/// An import screen. The import screens share one `port_menu_t` between their parts.
class import_menu_t : public virtual port_menu_t {
public:
    using port_menu_t::port_menu_t;
    ~import_menu_t() override;
};

/// The part of an import screen that lists the saves of the other game's folder.
class fellow_menu_t : public virtual port_menu_t {
public:
    using port_menu_t::port_menu_t;
    bool get_slot_info(int slot, SlotInfo& out) override;
};

/// Picks a save of the import source and hands its slot to the script in "Result".
class direct_import_menu_t final : public import_menu_t, public fellow_menu_t {
public:
    direct_import_menu_t(code_page_t code_page);
    ~direct_import_menu_t() override;

    void build(const menu2::GridT* cursor) override;
    void execute(int slot) override;
    std::u16string guidance_text() override;
    bool get_slot_info(int slot, SlotInfo& out) override { return fellow_menu_t::get_slot_info(slot, out); }
    bool is_selectable(int slot, const SlotInfo& info) override;

private:
    std::shared_ptr<variable_writer_t> result_;
};

/// The screens, made and built; the caller pushes them.
std::shared_ptr<save_load_menu_t> make_save_menu(bool group, bool first_kept, bool second_kept,
                                                 int initial_page = -1, int last_manual_page = 0,
                                                 const menu2::GridT* cursor = nullptr);
std::shared_ptr<save_load_menu_t> make_load_menu(bool group, bool first_kept,
                                                 int initial_page = -1, int last_manual_page = 0,
                                                 const menu2::GridT* cursor = nullptr,
                                                 bool second_kept = false);
