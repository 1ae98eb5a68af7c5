#include "data/item/item_list.h"

#include "data/state/game_data.h"

#include <algorithm>

namespace pellmar::data {
namespace {

bool is_valid(const item_t& item)
{
    if (item.empty() || !item.info || item.info->id != item.id)
        return false;
    return item.is_equipment() ? item.info->is_equipment()
                               : item.info->is_stackable_kind() && item.count > 0;
}

/// How many more pieces of `item` the entry takes.
std::int64_t room_in(const item_t& entry, const item_t& item)
{
    return entry.stacks_with(item) ? std::int64_t{entry.stack_limit()} - entry.count : 0;
}

/// One piece of an entry, as it arrives in another list.
item_t one_piece_of(item_t item)
{
    item.count = 1;
    item.wearer = 0;
    return item;
}

bool is_worn_by(const item_t& item, std::int32_t unit_id, info::unit_kind kind)
{
    return item.is_worn() && item.wearer == unit_id && item.kind() == kind;
}

template <class Test>
std::optional<std::size_t> find_entry(const item_list_t& list, Test test)
{
    const auto found = std::ranges::find_if(list, test);
    if (found == list.end())
        return std::nullopt;
    return found - list.begin();
}

} // namespace

bool item_list_t::contains(std::int32_t id) const
{
    return id != 0 && std::ranges::find(items, id, &item_t::id) != items.end();
}

std::optional<std::size_t> item_list_t::find_same(const item_t& item) const
{
    return find_entry(*this, [&](const item_t& entry) { return entry.same_item(item); });
}

item_code item_list_t::can_add(const item_t& item) const
{
    if (!is_valid(item))
        return item_code::invalid;
    if (has_room())
        return item_code::ok;

    std::int64_t room = 0;
    for (const item_t& entry : items)
        room += room_in(entry, item);
    return room >= item.count ? item_code::ok : item_code::full;
}

std::size_t item_list_t::add(item_t item)
{
    for (std::size_t index = 0; index < size() && item.count > 0; ++index) {
        const auto taken = static_cast<std::int32_t>(
            std::min<std::int64_t>(room_in(items[index], item), item.count));
        items[index].count += taken;
        item.count -= taken;
        if (item.count == 0)
            return index;
    }
    items.push_back(item);
    return size() - 1;
}

item_code item_list_t::can_erase(std::size_t index) const
{
    if (index >= size())
        return item_code::outside;
    return items[index].is_stuck() ? item_code::locked : item_code::ok;
}

bool item_list_t::erase(std::size_t index, bool whole)
{
    item_t& entry = items.at(index);
    if (!whole && !entry.is_equipment() && entry.count > 1) {
        --entry.count;
        return true;
    }
    // A worn piece that goes is taken off first even when it is locked, so that the views are
    // told it no longer counts towards its wearer's figures.
    unequip(index);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    return false;
}

std::int32_t item_list_t::discard(std::size_t index, std::int32_t count)
{
    item_t& entry = items.at(index);
    if (count < 1)
        return 0;
    const std::int32_t held = std::max(entry.count, 0);
    if (count < held) {
        entry.count -= count;
        return count;
    }
    erase(index, true);
    return held;
}

item_list_t::erased_t item_list_t::erase_by_id(std::int32_t id, std::int32_t count)
{
    const std::size_t size_before = size();
    std::int32_t pieces = 0;
    for (const bool worn_too : {false, true}) {
        for (std::size_t index = size(); id != 0 && pieces < count && index-- > 0;) {
            if (items[index].id == id && (worn_too || !items[index].is_worn()))
                pieces += discard(index, count - pieces);
        }
    }
    return {pieces, size() < size_before};
}

item_code item_list_t::can_move(std::size_t index, const item_list_t& to) const
{
    if (&to == this)
        return item_code::same_list;
    const item_code here = can_erase(index);
    return here != item_code::ok ? here : to.can_add(one_piece_of(items[index]));
}

item_list_t::moved_t item_list_t::move(std::size_t index, item_list_t& to, bool whole_stack)
{
    moved_t moved;
    do {
        moved.place = to.add(one_piece_of(items.at(index)));
        moved.remains = erase(index);
    } while (whole_stack && moved.remains && can_move(index, to) == item_code::ok);

    if (&to == this && !moved.remains && moved.place > index)
        --moved.place;
    return moved;
}

item_list_t::absorbed_t item_list_t::absorb(item_list_t& from)
{
    bool moved = false;
    for (std::size_t index = 0; index < from.size();) {
        const bool accepted = from.can_move(index, *this) == item_code::ok;
        if (!accepted || from.move(index, *this, true).remains)
            ++index;
        moved = moved || accepted;
    }
    return {moved, from.empty()};
}

item_list_t::absorbed_t item_list_t::try_absorb(const item_list_t& from) const
{
    if (&from == this)
        return {false, empty()};
    item_list_t source = from;
    return item_list_t(*this).absorb(source);
}

item_code item_list_t::can_equip(std::size_t index, std::int32_t unit_id) const
{
    const item_t* item = at(index);
    if (!item)
        return item_code::outside;
    if (const item_code check = item->equip_check(unit_id); check != item_code::ok)
        return check;

    const auto holds_the_slot = [&](const item_t& other) {
        return other.is_locked() && is_worn_by(other, unit_id, item->kind());
    };
    const bool locked = item->is_stuck() || std::ranges::any_of(items, holds_the_slot);
    return locked ? item_code::locked : item_code::ok;
}

equip_result item_list_t::equip(std::size_t index, std::int32_t unit_id, bool reveal,
                                const std::function<bool()>& resists)
{
    item_t& item = items.at(index);
    // Only equipment has a wearer: anything else asked to be put on is left as it is.
    if (!item.is_equipment() || item.wearer == unit_id)
        return equip_result::worn;

    for (item_t& other : items) {
        if (!other.is_locked() && is_worn_by(other, unit_id, item.kind()))
            other.wearer = 0;
    }
    item.wearer = unit_id;
    if (reveal)
        item.set_appraisal(appraisal::appraised);

    // The wearer's resistance counts the piece that has just gone on.
    bump_revision();
    const bool cursed = item.is_locked() || (item.info && item.info->cursed);
    const bool locks = reveal && cursed && !(resists && resists());
    item.set_flag(item_flag::locked, locks);
    return locks ? equip_result::locked_on : equip_result::worn;
}

item_code item_list_t::can_unequip(std::size_t index) const
{
    const item_t* item = at(index);
    return item && !item->is_equipment() ? item_code::unsuitable : can_erase(index);
}

void item_list_t::unequip(std::size_t index)
{
    if (item_t& item = items.at(index); item.is_worn()) {
        item.wearer = 0;
        bump_revision();
    }
}

std::optional<std::size_t> item_list_t::find_worn(std::int32_t unit_id, info::unit_kind kind) const
{
    return find_entry(*this, [=](const item_t& item) { return is_worn_by(item, unit_id, kind); });
}

const item_t* item_list_t::worn(std::int32_t unit_id, info::unit_kind kind) const
{
    return at(find_worn(unit_id, kind).value_or(size()));
}

} // namespace pellmar::data
