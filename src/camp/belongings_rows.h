#pragma once

#include "camp/packed_plugin.h"
#include "data/item/item_list.h"

#include <cstdint>
#include <memory>

namespace pellmar::camp {

/// A row of an item that lies at `index` of one of the party's lists.
class belongings_item_data_t : public item_data_t {
public:
    belongings_item_data_t(system_t* system, const data::item_t& item, data::item_store store,
                           std::int32_t index)
        : item_data_t(system, item), store(store), index(index)
    {
    }

    bool is_enabled() const override { return true; }
    std::int32_t bag_index() const override
    {
        return store == data::item_store::bag ? index : -1;
    }
    /// The list the row came from, as it is now.
    const data::item_list_t& list() const { return data::item_list(store); }

    data::item_store store;
    std::int32_t index;
};

/// A list over one of the party's lists (the bag unless told otherwise); number keys register
/// shortcuts.
class belongings_plugin_t : public packed_itemlike_plugin_t {
public:
    /// A list of the bag first lets the game appraise what the leader can tell at a glance.
    belongings_plugin_t(system_t& system, data::item_store store = data::item_store::bag);

    bool digit_registers_shortcut() const override { return true; }
    /// Taken for change each time, so that a save made since sees the new order.
    std::vector<data::item_t>* organized_row() override;

    data::item_store store;
};

/// The equipment that a list keeps the cursor on when automatic organizing re-sorts it: the piece
/// in one slot of a member, or a member's item by id. Nothing while the owner is 0.
struct item_marker_t {
    std::int32_t owner = 0;
    std::int32_t item_id = 0;
    std::int32_t slot = 3; ///< 0, 1 and 2 for weapon, armour and accessory; 3 by id.

    /// Remembers a worn weapon, armour or accessory; forgets for anything else.
    void remember(const data::item_t& item);
    bool empty() const { return owner == 0 || (item_id == 0 && slot == 3); }
    bool matches(const data::item_t& item) const;
};

/// Under "BtlSortMode" 3, the row of `widget` whose item the marker remembers, or -1. The marker
/// forgets in every case.
int take_marked_row(widget::menu::menu_t& widget, item_marker_t& marker);

/// A list whose rows remember the equipment chosen, so that a rebuild that sorts the list anew
/// puts the cursor back on it.
class marked_plugin_t : public belongings_plugin_t {
public:
    using belongings_plugin_t::belongings_plugin_t;

    void on_built(itemlike_menu_t& menu, widget::menu::menu_t& widget, std::int32_t x) override;
    int restore_cursor_row(itemlike_menu_t& menu, bool last, int wanted) const override;

    item_marker_t marker;
    /// Found by the last build; -1 for none.
    int marked_row = -1;
};

/// Where the facilities' lists of `width` stand: a little left of the screen's centre, at y 133.
position_t centred_list_position(int width);

} // namespace pellmar::camp
