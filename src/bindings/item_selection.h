#pragma once

#include "data/item/item_list.h"

#include <optional>

namespace bindings {

/// The one item that scripts are working on: an entry of a list, or one that belongs to none.
/// An entry that its list no longer has counts as no item.
class item_selection_t {
public:
    struct place_t {
        pellmar::data::item_store store;
        std::size_t index;
    };

    void select(place_t place);
    void hold(const pellmar::data::item_t& item);
    void clear() { *this = {}; }

    /// Null when there is none.
    const pellmar::data::item_t* item() const;
    pellmar::data::item_t* item_for_change();

    bool is_made() const { return made_.has_value(); }
    /// Where the entry is; nothing for a made item or none.
    std::optional<place_t> place() const { return item() ? place_ : std::nullopt; }
    /// Where the entry was selected, whether or not it is still there.
    const std::optional<place_t>& chosen_place() const { return place_; }

private:
    std::optional<place_t> place_;
    std::optional<pellmar::data::item_t> made_;
};

/// It lasts as long as the program and is not saved.
item_selection_t& item_selection();

} // namespace bindings
