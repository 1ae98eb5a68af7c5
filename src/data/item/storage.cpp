#include "data/item/party_items.h"
#include "data/state/game_state.h"
#include "data/state/script_hooks.h"
#include "data/state/script_values.h"

#include <algorithm>
#include <bit>

namespace pellmar::data {
namespace {

constexpr std::uint32_t no_unlock = 0x80000000;

bool is_worn_freely(const item_t& item)
{
    return item.is_worn() && !item.is_locked();
}

bool goes_to_storage(const item_t& item, storage_mode mode)
{
    switch (mode) {
    case storage_mode::none: return false;
    case storage_mode::auto_stored: return item.info && item.info->auto_stored;
    case storage_mode::all_but_worn: return !is_worn_freely(item);
    default: return true;
    }
}

/// Empties `bag` from its end, a piece at a time, into `storage` and `kept`. With `tested` it
/// stops at the first piece that is refused.
item_code sort_out(item_list_t& bag, item_list_t& storage, item_list_t& kept, storage_mode mode,
                   bool tested)
{
    while (!bag.empty()) {
        const std::size_t last = bag.size() - 1;
        if (bag[last].count < 0)
            return item_code::immovable;
        item_list_t& to = goes_to_storage(bag[last], mode) ? storage : kept;
        if (const item_code code = bag.can_move(last, to); tested && code != item_code::ok)
            return code;
        bag.move(last, to);
    }
    return item_code::ok;
}

/// Puts on again what was worn, or failing that the likest thing in the bag.
void equip_again(item_list_t& bag, std::vector<item_t> worn)
{
    using likeness_t = bool (*)(const item_t&, const item_t&);
    constexpr likeness_t likenesses[] = {
        [](const item_t& a, const item_t& b) {
            return a.refine == b.refine && a.appends == b.appends;
        },
        [](const item_t& a, const item_t& b) { return a.appends == b.appends; },
        [](const item_t& a, const item_t& b) { return a.refine == b.refine; },
    };
    for (const likeness_t is_like : likenesses) {
        std::erase_if(worn, [&](const item_t& before) {
            const auto found = std::ranges::find_if(bag, [&](const item_t& item) {
                return item.id == before.id && !item.is_worn() && is_like(item, before);
            });
            if (found != bag.end())
                bag.equip(found - bag.begin(), before.wearer);
            return found != bag.end();
        });
    }
}

std::uint32_t bought_expansions()
{
    return static_cast<std::uint32_t>(get_ivalue(ivalue::unlocks)) >> first_expansion_bit;
}

} // namespace

std::int32_t count_bag_entries(storage_mode mode)
{
    return static_cast<std::int32_t>(std::ranges::count_if(
        party_items(), [mode](const item_t& item) { return goes_to_storage(item, mode); }));
}

item_code can_store_all(storage_mode mode)
{
    if (mode == storage_mode::none)
        return item_code::ok;
    item_list_t bag = party_items();
    item_list_t storage = item_list(item_store::storage);
    item_list_t kept;
    return sort_out(bag, storage, kept, mode, true);
}

bool store_all(storage_mode mode)
{
    if (mode == storage_mode::none || party_items().empty())
        return true;
    item_list_t& bag = party_items_for_change();
    item_list_t& storage = item_list_for_change(item_store::storage);

    std::vector<item_t> worn;
    std::ranges::copy_if(bag, std::back_inserter(worn), [mode](const item_t& item) {
        return is_worn_freely(item) && !goes_to_storage(item, mode);
    });

    item_list_t kept;
    const bool emptied = sort_out(bag, storage, kept, mode, false) == item_code::ok;
    std::ranges::reverse(kept);
    bag.absorb(kept);
    storage.absorb(kept);
    for (const item_t& item : kept)
        item_list_for_change(item_store::delivery).add(item);
    equip_again(bag, std::move(worn));
    return emptied;
}

storage_settings_t storage_settings()
{
    storage_settings_t settings;
    settings.capacity = script_hooks::storage_step(0).value_or(storage_expansion_t{}).capacity;
    for (std::int32_t step = 1; step <= expansion_bit_count; ++step) {
        const auto expansion = script_hooks::storage_step(step);
        if (!expansion)
            break;
        settings.expansions.push_back(*expansion);
    }
    return settings;
}

void detail::initialise_storage(item_list_t& storage)
{
    storage.limit = std::max(storage_settings().capacity, 0);
}

std::int32_t next_expansion_index()
{
    const int bought = std::min(std::countr_one(bought_expansions()), expansion_bit_count);
    return std::cmp_less(bought, storage_settings().expansions.size()) ? bought : -1;
}

void recompute_storage_capacity()
{
    const storage_settings_t settings = storage_settings();
    std::int64_t capacity = settings.capacity;
    for (std::size_t step = 0; step < settings.expansions.size(); ++step) {
        if ((bought_expansions() >> step & 1) != 0)
            capacity += settings.expansions[step].capacity;
    }
    item_list_for_change(item_store::storage).limit = detail::clamp_to_limit(capacity, INT32_MAX);
}

std::uint32_t unlock_mask(const info::unitinf_t& row)
{
    if (!row.is_stackable_kind() || row.use == info::item_use::plain)
        return no_unlock;
    if (row.use != info::item_use::expand_storage)
        return row.unlock_bits;
    const std::int32_t next = next_expansion_index();
    return next >= 0 ? 1u << (first_expansion_bit + next) : 0;
}

} // namespace pellmar::data
