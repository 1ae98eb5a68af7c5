#include "data/info/tables.h"
#include "data/query/data_io.h"
#include "data/state/game_data.h"

namespace pellmar::data {
namespace {

using camp::result_id;

bool allows(item_code code, bool accept_locked)
{
    return code == item_code::ok || (accept_locked && code == item_code::locked);
}

/// The use of a bag entry; `plain` for anything that has none.
info::item_use use_of(const item_t* item)
{
    const bool has_use = item && item->info && !item->is_equipment();
    return has_use ? item->info->use : info::item_use::plain;
}

/// Whether it is a tool that works on equipment outside a battle too.
bool improves_equipment(const item_t* item)
{
    const info::item_use use = use_of(item);
    if (use != info::item_use::improve && use != info::item_use::improve_worn)
        return false;
    const info::skillinf_t* skill = info::find_skillinf(item->id);
    const info::action_type type = skill ? skill->type : info::action_type::none;
    return type == info::action_type::append ||
           (type == info::action_type::refine && use == info::item_use::improve_worn);
}

} // namespace

bool io_t::can_take_item(const item_t& item) const
{
    return !item.is_worn() && party_items().can_add(item) == item_code::ok;
}

result_id io_t::take_item(const item_t& item)
{
    if (!can_take_item(item))
        return result_id::refused;
    party_items_for_change().add(item);
    return result_id::close;
}

bool io_t::is_item_free(item_store store, std::int32_t index) const
{
    return item_list(store).can_erase(index) == item_code::ok;
}

camp::counted_result_t io_t::remove_items(item_store store, std::int32_t index, std::int32_t count)
{
    if (!item_list(store).at(index))
        return {};
    return {result_id::close, item_list_for_change(store).discard(index, count)};
}

bool io_t::can_adjust_count(item_store store, std::int32_t index, std::int32_t sign) const
{
    const item_t* item = item_list(store).at(index);
    return item && item->can_refine(sign);
}

camp::counted_result_t io_t::adjust_count(item_store store, std::int32_t index, std::int32_t delta)
{
    if (delta == 0)
        return {};
    if (!can_adjust_count(store, index, delta))
        return {result_id::close, 0};
    const std::int32_t applied = item_list_for_change(store)[index].add_refine(delta);
    bump_revision();
    return {result_id::close, applied};
}

bool io_t::can_move_item(item_store from, item_store to, std::int32_t index) const
{
    return item_list(from).can_move(index, item_list(to)) == item_code::ok;
}

result_id io_t::move_item(item_store from, item_store to, std::int32_t index, bool whole_stack)
{
    if (!item_list(from).at(index))
        return result_id::refused;
    item_list_for_change(from).move(index, item_list_for_change(to), whole_stack);
    return result_id::refresh;
}

bool io_t::can_use_item(std::int32_t index) const
{
    const item_t* item = party_items().at(index);
    return use_of(item) == info::item_use::summon || improves_equipment(item);
}

result_id io_t::use_item(std::int32_t index, input_t&, const item_t* second, const item_t* third)
{
    if (!second || !third || !improves_equipment(party_items().at(index)))
        return result_id::refused;
    const bool some_left = party_items_for_change().erase(index);
    return some_left ? result_id::refresh : result_id::close_to_submenu;
}

camp::equip_pair_t io_t::can_equip_item(std::int32_t index, bool accept_locked) const
{
    return {can_equip({member_id::first, index}, accept_locked),
            can_equip({member_id::second, index}, accept_locked)};
}

bool io_t::can_equip(const camp::equip_request_t& request, bool accept_locked) const
{
    return allows(party_items().can_equip(request.index, request.unit_id), accept_locked);
}

bool io_t::can_unequip(const camp::equip_request_t& request, bool accept_locked) const
{
    return allows(party_items().can_unequip(request.index), accept_locked);
}

// Equipping and taking off test what the menus test before offering them, so that a caller that
// did not ask (a stale shortcut, a script) cannot dress a member in what the member cannot wear,
// or wear two pieces of a kind beside a locked one.
result_id io_t::equip(const camp::equip_request_t& request, input_t&)
{
    if (!can_equip(request, false))
        return result_id::refused;
    equip_entry(request);
    return result_id::close;
}

result_id io_t::unequip(const camp::equip_request_t& request)
{
    if (!can_unequip(request, false))
        return result_id::refused;
    party_items_for_change().unequip(request.index);
    return result_id::close;
}

equip_result io_t::equip_entry(const camp::equip_request_t& request)
{
    return party_items_for_change().equip(request.index, request.unit_id, in_battle(),
                                          [&] { return member_has_passive_107(request.unit_id); });
}

} // namespace pellmar::data
