// The battle's query interface: what an item of the bag, or one under the player, allows now.
// None of these change anything.

#include "battle/driver/io.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/placement.h"
#include "battle/logic/targeting.h"
#include "battle/stratum/passages.h"
#include "battle/system.h"
#include "battle/unit/eligibility.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"

#include <algorithm>
#include <optional>

namespace pellmar::battle {
namespace {

namespace skill_id {
enum : std::int32_t {
    plain_item = 0x10000030,
    weapon_hit = 0x10000031,
    armour_hit = 0x10000032,
    accessory_hit = 0x10000033,
    missile_hit = 0x10000034,
    medicine_hit = 0x10000035,
    talisman_base = 0x10000040,
    strong_offset = 0x30,
};
}

const data::item_t* bag_entry(std::int32_t index)
{
    return index < 0 ? nullptr : data::party_items().at(static_cast<std::size_t>(index));
}

/// Inside the bag, not stuck on its wearer, and with a row.
const data::item_t* movable_entry(std::int32_t index)
{
    const data::item_t* entry = bag_entry(index);
    return entry && !entry->is_stuck() && entry->info ? entry : nullptr;
}

/// The item helps whom it hits, and is not used by throwing it.
///
/// Whether it helps is read from the use's own aim (a use against opponents harms), not from the
/// mark that the use is an item's own skill: every food and scroll carries that mark, also the
/// dusts and biscuits that work against foes, and taking it for help would call a throw of those
/// into a friend safe and find no target for them among foes.
bool helps_where_used(const info::skillinf_t& use, const data::item_t& entry)
{
    return !data::effect_entry_is_active(use) && !(entry.info && entry.info->used_by_throwing());
}

/// Bag item `index` sent off by the action of a throw mode, and the skill it is used by.
struct item_action_t {
    const info::skillinf_t& action;
    const data::item_t& entry;
    const info::skillinf_t& use;
};

/// Empty when there is no player, the mode has no action, or the item may not leave the bag.
std::optional<item_action_t> item_action(const unit_t* player, std::int32_t index,
                                         camp::throw_mode mode)
{
    const info::skillinf_t* action = action_skill_for_mode(static_cast<std::int32_t>(mode));
    const data::item_t* entry = bag_entry(index);
    if (!action || !player || !entry || data::party_items().can_erase(index) != data::item_code::ok)
        return std::nullopt;
    const info::skillinf_t* use = item_use_skill(player, entry->id);
    if (!use)
        return std::nullopt;
    return item_action_t{*action, *entry, *use};
}

/// The floor item that is `item` itself: the same id, class, count and values.
unit::lower_grid_index_t::test_t lower_is_item_exact(const data::item_t& item)
{
    return [&item](lower_t& object) {
        const litem_t* lying = object.as<litem_t>();
        return lying && lying->item.same_stack(item);
    };
}

/// A floor item of the same kind as `item`, whatever its count.
unit::lower_grid_index_t::test_t lower_is_item_loose(const data::item_t& item)
{
    return [&item](lower_t& object) {
        const litem_t* lying = object.as<litem_t>();
        return lying && lying->item.same_item(item);
    };
}

/// A trap whose row in force is `row`.
unit::lower_grid_index_t::test_t lower_is_trap_row(const info::unitinf_t* row)
{
    return [row](lower_t& object) { return object.as<ltrap_t>() && &object.row() == row; };
}

/// The room that the player stands in; none in a passage, or before the floor is there.
std::int32_t room_of(const unit_t& player)
{
    const auto& floor = player.system().floor;
    return floor ? floor->room_of_cell(player.position()) : stratum::no_room;
}

} // namespace

const info::skillinf_t* action_skill_for_mode(std::int32_t mode)
{
    constexpr std::int32_t by_mode[] = {0x1000002B, 0x10000020, 0x10000029, 0x1000002A};
    if (mode < -1 || mode > 2)
        return nullptr;
    return info::find_skillinf(by_mode[mode + 1]);
}

const info::skillinf_t* item_use_skill(const unit_t* user, std::int32_t item_id)
{
    const info::unitinf_t* row = info::find_unitinf(item_id);
    std::int32_t base = skill_id::plain_item;
    using kind = info::unit_kind;
    if (row) {
        switch (row->kind) {
        case kind::missile: base = skill_id::missile_hit; break;
        case kind::weapon: base = skill_id::weapon_hit; break;
        case kind::armour: base = skill_id::armour_hit; break;
        case kind::accessory: base = skill_id::accessory_hit; break;
        case kind::consumable:
            if (row->category_id == category_id::food || row->category_id == category_id::scroll) {
                if (const info::skillinf_t* own = info::find_skillinf(item_id))
                    return own;
            } else if (row->category_id == category_id::medicine) {
                base = skill_id::medicine_hit;
            } else if (row->category_id == category_id::talisman) {
                base =
                    static_cast<std::int32_t>((static_cast<std::uint32_t>(item_id) & 0xFFBFu) |
                                              static_cast<std::uint32_t>(skill_id::talisman_base));
            }
            break;
        default: break;
        }
    }
    if (user && user->has_passive(info::passive::strong_throw)) {
        if (const info::skillinf_t* strong = info::find_skillinf(base + skill_id::strong_offset))
            return strong;
    }
    const info::skillinf_t* found = info::find_skillinf(base);
    return found ? found : info::find_skillinf(skill_id::plain_item);
}

bool io_t::battle_query_73(std::int32_t index) const
{
    return movable_entry(index) != nullptr;
}

camp::item_usability_t io_t::item_use_state(std::int32_t index) const
{
    using usability = camp::item_usability_t;
    // Callers pass indices of the bag, but an index outside it would read past
    // the inventory: it answers 0, as an entry that cannot be used.
    const data::item_t* entry = bag_entry(index);
    if (!entry || (entry->info && (entry->info->kind < info::unit_kind::missile ||
                                   entry->info->kind > info::unit_kind::consumable)))
        return usability::never;
    const info::skillinf_t* skill = info::find_skillinf(entry->id);
    const player_ptr player = this->player();
    if (!skill || !player || !data::party_items().contains(skill->id))
        return usability::never;
    return battle::can_use_skill(*player, *skill) ? usability::usable : usability::not_now;
}

bool io_t::can_use_item(std::int32_t index) const
{
    return item_use_state(index) == camp::item_usability_t::usable;
}

bool io_t::item_mode_possible(std::int32_t index, bool strict) const
{
    const data::item_t* entry = bag_entry(index);
    if (!entry || entry->is_stuck() || !entry->info || !entry->info->throwable)
        return false;
    if (strict && !entry->info->used_by_throwing())
        return false;
    const player_ptr player = this->player();
    return player && throw_allowed(*player);
}

bool io_t::battle_query_59(std::int32_t index) const
{
    const data::item_t* entry = movable_entry(index);
    const player_ptr player = this->player();
    if (!entry || !player)
        return false;
    const logic::placement_t rules = logic::placement_t::of(*instance(), *entry->info);
    return logic::find_free_place(player->position(), player->dir, rules).found;
}

bool io_t::item_mode_applicable(std::int32_t index, camp::throw_mode mode) const
{
    const player_ptr player = this->player();
    const std::optional<item_action_t> item = item_action(player.get(), index, mode);
    if (!item)
        return false;
    if (helps_where_used(item->use, item->entry))
        return true;
    logic::target_set_t set = logic::preview_skill(item->action, *player, player->dir);
    if (set.groups.empty())
        return true;
    const bool blind_rule = player->has_passive(info::passive::blind);
    const std::int32_t room = room_of(*player);
    const unit::sight_t sight = player->sight();
    auto first = set.groups.begin();
    auto last = set.groups.end();
    if (mode == camp::throw_mode::toss) {
        first = std::ranges::min_element(set.groups, {}, [&](const logic::target_group_t& g) {
            return logic::area_distance(g.aim, player->area());
        });
        last = first + 1;
    }
    for (auto group = first; group != last; ++group) {
        for (const unit_ptr& unit : group->units) {
            if (unit && unit->in_party() &&
                (!blind_rule || logic::in_room_or_range(*player, *unit, room, sight)))
                return false;
        }
    }
    return true;
}

bool io_t::item_mode_reaches(std::int32_t index, camp::throw_mode mode) const
{
    const player_ptr player = this->player();
    const std::optional<item_action_t> item = item_action(player.get(), index, mode);
    if (!item)
        return false;
    const logic::target_set_t set = logic::preview_skill(item->action, *player, player->dir);
    const std::int32_t room = room_of(*player);
    const unit::sight_t sight = player->sight();
    const auto seen = [&](const unit_t& unit) {
        return logic::in_room_or_range(*player, unit, room, sight);
    };
    const bool helpful = helps_where_used(item->use, item->entry);
    const bool blind_rule = player->has_passive(info::passive::blind);
    for (const logic::target_group_t& group : set.groups) {
        for (const unit_ptr& unit : group.units) {
            if (!unit)
                continue;
            if (helpful && unit->in_party() && (!blind_rule || seen(*unit)))
                return true;
            if (!helpful && unit->is_hostile() && seen(*unit))
                return true;
        }
    }
    return false;
}

// Under the player

std::shared_ptr<litem_t> io_t::find_floor_item_underfoot(const item_t& item) const
{
    const player_ptr player = this->player();
    if (!player)
        return {};
    const unit::lower_grid_index_t& lowers = instance()->lowers;
    for (const auto& test : {lower_is_item_exact(item), lower_is_item_loose(item)}) {
        const lower_list_t found = lowers.lowers_in_area(player->area(), test);
        if (!found.empty())
            return std::static_pointer_cast<litem_t>(found.front());
    }
    return {};
}

std::shared_ptr<ltrap_t> io_t::find_trap_underfoot(const info::unitinf_t* row) const
{
    const player_ptr player = this->player();
    if (!player || !row)
        return {};
    const lower_list_t found =
        instance()->lowers.lowers_in_area(player->area(), lower_is_trap_row(row));
    return found.empty() ? nullptr : std::static_pointer_cast<ltrap_t>(found.front());
}

bool io_t::battle_query_75(const info::unitinf_t* row) const
{
    return find_trap_underfoot(row) != nullptr;
}

bool io_t::battle_query_69(const item_t& item) const
{
    const player_ptr player = this->player();
    if (!player || (item.info && (item.info->kind < info::unit_kind::missile ||
                                  item.info->kind > info::unit_kind::consumable)))
        return false;
    const info::skillinf_t* skill = info::find_skillinf(item.id);
    return skill && battle::can_use_skill(*player, *skill);
}

bool io_t::battle_query_70(const item_t& item) const
{
    const player_ptr player = this->player();
    return player && item.info && item.info->throwable && throw_allowed(*player);
}

} // namespace pellmar::battle
