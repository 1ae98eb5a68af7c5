// The bag, the storage and the deliveries. An action does not repeat the test that goes with it.

#include "bindings/families.h"
#include "bindings/item_selection.h"
#include "data/item/party_items.h"

namespace bindings {
namespace {

using namespace pellmar::data;
using enum item_store;

/// The answer of a test that needs an entry of a list.
template <class Test>
item_code test_entry(Test test)
{
    if (const auto& place = item_selection().chosen_place())
        return test(place->store, place->index);
    return item_selection().is_made() ? item_code::wrong_list : item_code::nothing_selected;
}

template <item_store To>
item_code dat_can_add()
{
    if (item_selection().is_made()) {
        const item_t& item = *item_selection().item();
        return item.is_worn() ? item_code::invalid : item_list(To).can_add(item);
    }
    return test_entry([](item_store from, std::size_t index) {
        return item_list(from).can_move(index, item_list(To));
    });
}

template <item_store To>
bool dat_add()
{
    item_selection_t& selection = item_selection();
    if (!selection.item()) {
        selection.clear();
        return false;
    }
    item_list_t& to = item_list_for_change(To);
    const auto from = selection.place();
    selection.select({To, from ? item_list_for_change(from->store).move(from->index, to).place
                               : to.add(*selection.item())});
    return true;
}

item_code can_erase()
{
    return test_entry(
        [](item_store store, std::size_t index) { return item_list(store).can_erase(index); });
}

/// True while some of the entry is left.
bool erase_selected()
{
    const auto place = item_selection().place();
    const bool remains = place && item_list_for_change(place->store).erase(place->index);
    if (!remains)
        item_selection().clear();
    return remains;
}

/// True only when a whole entry went.
bool erase_by_id(int id, int count)
{
    item_selection().clear();
    return party_items_for_change().erase_by_id(id, count).entry_removed;
}

void leave_dungeon_items()
{
    const std::size_t before = party_items().size();
    erase_dungeon_items();
    if (party_items().size() < before)
        item_selection().clear();
}

void lose_on_defeat(bool worn_too)
{
    if (lose_items(worn_too))
        item_selection().clear();
}

item_code can_equip(int unit)
{
    return test_entry([unit](item_store store, std::size_t index) {
        return store == bag ? party_items().can_equip(index, unit) : item_code::wrong_list;
    });
}

bool equip(int unit)
{
    const auto place = item_selection().place();
    if (!place || place->store != bag)
        return false;
    party_items_for_change().equip(place->index, unit);
    return true;
}

item_code can_unequip()
{
    return test_entry(
        [](item_store store, std::size_t index) { return item_list(store).can_unequip(index); });
}

bool unequip()
{
    const auto place = item_selection().place();
    if (place)
        item_list_for_change(place->store).unequip(place->index);
    return place.has_value();
}

void bind_counts(script::Binder& bind)
{
    bind("DAT_GetItemLimit", [] { return item_list(bag).limit; });
    bind("DAT_GetStorageLimit", [] { return item_list(storage).limit; });
    bind("DAT_SetItemLimit", [](int limit) { item_list_for_change(bag).limit = limit; });
    bind("DAT_SetStorageLimit", [](int limit) { item_list_for_change(storage).limit = limit; });
    bind("_DAT_GetItemCount", count_bag_entries);
    bind("DAT_GetStorageCount", [] { return item_list(storage).size(); });
    bind("DAT_GetDeliveryCount", [] { return item_list(delivery).size(); });
    bind("DAT_HasItem", [](int id) { return item_list(bag).contains(id); });
    bind("DAT_HasStorage", [](int id) { return item_list(storage).contains(id); });
    bind("DAT_HasDelivery", [](int id) { return item_list(delivery).contains(id); });
}

void bind_adding(script::Binder& bind)
{
    bind("DAT_CanAddItem", dat_can_add<bag>);
    bind("DAT_AddItem", dat_add<bag>);
    bind("DAT_CanAddStorage", dat_can_add<storage>);
    bind("DAT_AddStorage", dat_add<storage>);
    bind("DAT_CanAddDelivery", dat_can_add<delivery>);
    bind("DAT_AddDelivery", dat_add<delivery>);
    bind("DAT_CanAllStorage", can_store_all);
    bind("DAT_AllStorage", store_all);
}

void bind_erasing(script::Binder& bind)
{
    bind("DAT_CanEraseItem", can_erase);
    bind("DAT_EraseItem", erase_selected);
    bind("DAT_EraseItem2", erase_by_id);
    bind("DAT_EraseItemDungeon", leave_dungeon_items);
    bind("DAT_LostItem", lose_on_defeat);
}

void bind_equipment(script::Binder& bind)
{
    bind("DAT_CanEquip", can_equip);
    bind("DAT_Equip", equip);
    bind("DAT_CanUnequip", can_unequip);
    bind("DAT_Unequip", unequip);
}

} // namespace

void bind_item_lists(script::Binder& bind)
{
    bind_counts(bind);
    bind_adding(bind);
    bind_erasing(bind);
    bind_equipment(bind);
}

} // namespace bindings
