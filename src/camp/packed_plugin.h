#pragma once

#include "camp/itemlike.h"
#include "ui/widget/menu/frame_button.h"

#include <cstdint>
#include <memory>

namespace pellmar::data {
class item_list_t;
}

namespace pellmar::camp {

class itemlike_menu_t;

/// The paging of a list of entries, ten to a page.
class paged_item_plugin_t {
public:
    static constexpr std::uint32_t page_size = 10;

    /// The entries of the shown page, [first, last).
    struct span_t {
        std::size_t first = 0;
        std::size_t last = 0;
    };

    /// Counts the pages for `count` entries, clamps the page into them, and answers its entries;
    /// every entry when paging is off.
    span_t page_span(std::size_t count);
    /// Turns by `direction`: round the ends, or stopping there with `clamp`. False for 0.
    bool step_page(int direction, bool clamp);

    std::uint32_t page = 0;
    std::uint32_t page_total = 1;
    bool paged = true;
    /// The timing of the arrows, handed from a list to the one built after it, so that an arrow
    /// held through a turn of the page goes on repeating.
    std::weak_ptr<widget::menu::button_storage_t> back_arrow;
    std::weak_ptr<widget::menu::button_storage_t> on_arrow;
};

/// The plugin of every list that shows an item list of the game: ten items a page with the page
/// in the subtitle, and organizing of the list. A derived plugin makes the rows.
class packed_itemlike_plugin_t : public organizable_t,
                                 public paged_item_plugin_t,
                                 public virtual itemlike_plugin_t {
public:
    packed_itemlike_plugin_t(system_t& system, data::item_list_t* list);

    /// The row of the item at `index` of the whole list.
    virtual std::unique_ptr<itemlike_data_t> make_row(const data::item_t& item,
                                                      std::int32_t index) = 0;

    int row_count() const override;
    wstring_t subtitle() const override;
    wstring_t special_row_text() const override { return u"{00}{00}"; }
    void populate(widget::menu::menu_t& widget, itemlike_menu_t& menu) override;
    bool rebuild_on_switch(const itemlike_menu_t& menu) const override;
    bool is_paged() const override { return paged; }
    int current_page() const override { return static_cast<int>(page); }
    int page_count() const override { return static_cast<int>(page_total); }
    bool turn_page(int direction, bool clamp) override;
    void on_build(bool show_organize_row) override { organize_row_shown = show_organize_row; }
    int restore_cursor_row(itemlike_menu_t& menu, bool last, int wanted) const override;

    bool organize_suppressed() const override { return false; }
    std::vector<data::item_t>* organized_row() override;
    void organize() override;

    /// "NAME COUNT/CAPACITY" with the menu text `id`.
    wstring_t count_caption(text_id id) const;

    system_t* system;
    data::item_list_t* list;
    bool organize_row_shown = true;
    std::weak_ptr<itemlike_menu_t> menu;
};

/// Shows the page arrows on `widget` while the list has more than one page, else removes them.
void update_page_arrows(widget::menu::menu_t& widget, paged_item_plugin_t& paging);

/// The row that the cursor should rest on: the wanted row when it is an item row or the organize
/// row, else none (-1); with `last`, the last item row, or none without one. Rows that the cursor
/// passes over are never chosen.
int find_item_row(widget::menu::menu_t& widget, bool last, int wanted);

/// The sale list's row search: the wanted row when it is an enabled item row or the organize row,
/// else the last enabled item row; with `last`, that last row. -1 without such rows.
int find_item_row_or_last(widget::menu::menu_t& widget, bool last, int wanted);

} // namespace pellmar::camp
