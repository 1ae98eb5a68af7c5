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
    belongings_plugin_t(system_t& system, data::item_store store = data::item_store::bag)
        : packed_itemlike_plugin_t(system, &data::item_list_for_change(store)), store(store)
    {
    }

    bool digit_registers_shortcut() const override { return true; }

    data::item_store store;
};

/// Where the facilities' lists of `width` stand: a little left of the screen's centre, at y 133.
position_t centred_list_position(int width);

} // namespace pellmar::camp
