#include "data/item/party_items.h"

#include "data/state/game_data.h"
#include "data/state/game_state.h"
#include "data/state/script_hooks.h"

#include <algorithm>

namespace pellmar::data {
namespace {

using detail::game_state;

constexpr std::int32_t smallest_bag = 3;

detail::lazy_record_t<item_list_t>& record_of(item_store store)
{
    if (store == item_store::bag)
        return game_state().bag;
    return store == item_store::storage ? game_state().storage : game_state().delivery;
}

void erase_from_bag_if(const std::function<bool(const item_t&)>& goes)
{
    item_list_t& bag = party_items_for_change();
    for (std::size_t index = bag.size(); index-- > 0;) {
        if (bag[index].info && goes(bag[index]))
            bag.erase(index, true);
    }
}

} // namespace

void detail::initialise_bag(item_list_t& bag)
{
    bag.limit = std::max(script_hooks::initial_bag_limit().value_or(0), smallest_bag);
}

const item_list_t& item_list(item_store store)
{
    return record_of(store).get();
}

item_list_t& item_list_for_change(item_store store)
{
    return record_of(store).for_change();
}

const std::set<std::int32_t>& cannot_import_items()
{
    return game_state().not_imported.get();
}

std::set<std::int32_t>& cannot_import_items_for_change()
{
    return game_state().not_imported.for_change();
}

bool remove_items(std::int32_t id, std::int32_t count)
{
    return party_items_for_change().erase_by_id(id, count).pieces > 0;
}

void set_item_appraised(std::int32_t id)
{
    for (item_t& item : party_items_for_change()) {
        if (item.id == id)
            item.set_appraisal(appraisal::appraised);
    }
}

void apply_item_knowledge(item_t& item)
{
    if (item.needs_appraisal() && has_dungeon_state() &&
        dungeon_state().known_items.contains(item.id))
        item.set_appraisal(appraisal::appraised);
}

void reset_item_marks()
{
    for (item_t& item : party_items_for_change()) {
        item.set_appraisal(appraisal::appraised);
        if (!item.is_equipment())
            continue;
        item.set_flag(item_flag::locked, false);
        if (!exist_map().contains(item.wearer))
            item.wearer = 0;
    }
    if (has_dungeon_state() && !dungeon_state().known_items.empty())
        dungeon_state_for_change().known_items.clear();
    bump_revision();
}

void erase_dungeon_items()
{
    erase_from_bag_if([](const item_t& item) { return item.info->dungeon_only; });
}

bool lose_items(bool worn_too)
{
    if (latest_result().is_sacrifice())
        return false;
    erase_from_bag_if([worn_too](const item_t& item) {
        return item.info->lost_on_defeat && (worn_too || !item.is_worn());
    });
    return true;
}

equipment_key_t equipment_key(std::int32_t unit_id)
{
    equipment_key_t key{};
    for (const item_t& item : party_items()) {
        if (item.is_worn() && item.wearer == unit_id && item.info && item.info->is_equipment())
            key[item.info->equipment_slot()] = item.id;
    }
    return key;
}

bool sign_pattern_match(const equipment_key_t& values, const equipment_key_t& pattern)
{
    return std::ranges::equal(values, pattern, [](std::int64_t value, std::int64_t wanted) {
        return wanted == 0 || (wanted > 0 ? value == wanted : value != -wanted);
    });
}

} // namespace pellmar::data
