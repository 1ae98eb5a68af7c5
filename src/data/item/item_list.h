#pragma once

#include "data/item/item.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace pellmar::data {

enum class equip_result : std::int32_t { worn = 1, locked_on = 2 };

/// An ordered list of items with a limit on the number of entries. The `can_` tests take any
/// index. The actions need a valid one and do not test again: they go past the limit if asked to.
class item_list_t {
public:
    static constexpr std::int32_t no_limit = -1;

    std::vector<item_t> items;
    std::int32_t limit = no_limit;
    /// The entry picked last; the actions that take entries away start it over.
    std::size_t selected = 0;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    const item_t& operator[](std::size_t index) const { return items[index]; }
    item_t& operator[](std::size_t index) { return items[index]; }
    /// Null outside the list, where a negative index also lies.
    const item_t* at(std::size_t index) const { return index < size() ? &items[index] : nullptr; }

    bool has_room() const { return size() < static_cast<std::uint32_t>(limit); }
    bool contains(std::int32_t id) const;
    /// The first entry that is the `same_item`.
    std::optional<std::size_t> find_same(const item_t& item) const;

    item_code can_add(const item_t& item) const;
    /// Fills the stacks that take it and appends the rest. Returns the entry that got the last.
    std::size_t add(item_t item);

    item_code can_erase(std::size_t index) const;
    /// Takes one piece, or with `whole` the entry. True while the entry is still there.
    bool erase(std::size_t index, bool whole = false);
    /// Takes up to `count` pieces of an entry and returns how many.
    std::int32_t discard(std::size_t index, std::int32_t count);

    struct erased_t {
        std::int32_t pieces = 0;
        bool entry_removed = false;
    };
    /// Takes up to `count` pieces of an id, from the end of the list, and what is worn last.
    erased_t erase_by_id(std::int32_t id, std::int32_t count);

    /// Whether one piece of the entry can go to `to`.
    item_code can_move(std::size_t index, const item_list_t& to) const;

    struct moved_t {
        std::size_t place = 0; ///< The entry of the other list that took it.
        bool remains = false;  ///< Whether the entry here is still there.
    };
    /// Moves one piece; with `whole_stack`, more for as long as they fit.
    moved_t move(std::size_t index, item_list_t& to, bool whole_stack = false);

    struct absorbed_t {
        bool moved = false;   ///< Whether anything came over.
        bool emptied = false; ///< Whether everything did.
    };
    /// Takes all that it can of another list.
    absorbed_t absorb(item_list_t& from);
    /// What `absorb` would do.
    absorbed_t try_absorb(const item_list_t& from) const;

    item_code can_equip(std::size_t index, std::int32_t unit_id) const;
    /// Takes the unit's other unlocked piece of that kind off. With `reveal` the item becomes
    /// known, and a cursed one locks unless `resists` says so; without, it is unlocked.
    equip_result equip(std::size_t index, std::int32_t unit_id, bool reveal = false,
                       const std::function<bool()>& resists = {});
    item_code can_unequip(std::size_t index) const;
    void unequip(std::size_t index);

    /// The first piece of that kind that the unit wears.
    std::optional<std::size_t> find_worn(std::int32_t unit_id, info::unit_kind kind) const;
    const item_t* worn(std::int32_t unit_id, info::unit_kind kind) const;
};

/// The party's three lists. Scripts see these numbers.
enum class item_store : std::int32_t { bag = 1, storage = 2, delivery = 3 };

const item_list_t& item_list(item_store store);
item_list_t& item_list_for_change(item_store store);
inline const item_list_t& party_items()
{
    return item_list(item_store::bag);
}
inline item_list_t& party_items_for_change()
{
    return item_list_for_change(item_store::bag);
}

/// The ids of the items that an import had to leave behind.
const std::set<std::int32_t>& cannot_import_items();
std::set<std::int32_t>& cannot_import_items_for_change();

} // namespace pellmar::data
