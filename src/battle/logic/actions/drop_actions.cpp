#include "battle/logic/actions/drop_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/floor_items.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/placement.h"
#include "battle/logic/skill_use.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/npc_unit.h"
#include "corex/random.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/dungeon.h"
#include "data/state/game_data.h"
#include "data/state/script_values.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pellmar::battle::logic {
namespace {

constexpr std::size_t slot_mask_param = 0;
constexpr std::size_t rate_real = 0;
constexpr std::size_t low_count_param = 0;
constexpr std::size_t high_count_param = 1;
constexpr std::size_t quiet_param = 2; ///< 0: a guarded player shows as not affected.
constexpr std::size_t scatter_params[] = {1, 2};
constexpr std::size_t slot_count = 3;
/// The game value that tells the scripts that equipment was thrown off.
constexpr std::uint32_t equipment_dropped_value = 40;
/// The reaction of a player who lost items.
constexpr std::int32_t dropped_notice = 13;

info::unit_kind slot_kind(std::size_t slot)
{
    return static_cast<info::unit_kind>(static_cast<std::int32_t>(info::unit_kind::weapon) +
                                        static_cast<std::int32_t>(slot));
}

/// The entry that the unit wears in the slot, when it can be taken off.
std::optional<std::size_t> removable_worn(std::int32_t wearer, std::size_t slot)
{
    const data::item_list_t& items = data::party_items();
    const std::optional<std::size_t> index = items.find_worn(wearer, slot_kind(slot));
    if (index && items.can_unequip(*index) == data::item_code::ok)
        return index;
    return std::nullopt;
}

bool slot_selected(std::int32_t mask, std::size_t slot)
{
    return (mask & (1 << slot)) != 0;
}

void take_off(data::item_t& item)
{
    if (item.is_equipment() && item.wearer != 0) {
        item.wearer = 0;
        data::bump_revision();
    }
}

bool carried_loose(const data::item_t& item)
{
    return item.info && !item.is_worn();
}

bool is_fragile(const data::item_t& item)
{
    const info::unit_kind kind = item.kind();
    return kind >= info::unit_kind::missile && kind <= info::unit_kind::consumable &&
           item.info->category_id == fragile_category;
}

wstring_t item_line(std::int32_t text_id, const data::item_t& item)
{
    bt_text_t text = bt_text_expand(text_id);
    return data::item_display_name_count(text, item).text();
}

/// The name of an id in the blank and colour of its kind.
bt_text_t& name_by_id(bt_text_t& text, std::int32_t id)
{
    const auto top = static_cast<std::uint32_t>(id) >> 24;
    if (top == 1)
        return text.trap(id);
    if (top >= 2 && top <= 8)
        return text.item(id);
    if (top == 0x10 || top == 0x12)
        return text.skill(id);
    return top == 0 ? text.unit(id) : text;
}

act::item_drop_record_t& drop_record(act::action_t& order, const unit_t& unit)
{
    if (!order.item_drop) {
        order.item_drop = std::make_unique<act::item_drop_record_t>();
        order.item_drop->from = unit.centre();
        order.item_drop->area = unit.area();
    }
    return *order.item_drop;
}

/// One item on the floor, and what became of it.
struct dropped_t {
    std::int32_t broken = 0; ///< -k: k pieces of the stack broke; +k: it broke after k pieces.
    std::shared_ptr<litem_t> item;
    horizontal_t cell{};
    std::shared_ptr<const void> token;
};

/// Breaks up to `count` of the pieces that were dropped, the pieces drawn at random.
void break_pieces(system_t& system, std::vector<dropped_t>& dropped)
{
    std::vector<std::size_t> pieces;
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        const data::item_t& item = dropped[i].item->item;
        if (!item.info || !is_fragile(item))
            continue;
        const std::int32_t n = item.is_equipment() ? 1 : std::max(0, item.count);
        pieces.insert(pieces.end(), static_cast<std::size_t>(n), i);
    }
    if (pieces.empty())
        return;
    const std::uint32_t count = break_count(static_cast<std::uint32_t>(pieces.size()));
    if (count == 0)
        return;
    data::dungeon_state_for_change();
    xorshift32_t engine = data::dungeon_stream(data::stream::breakage).fork();
    Xorshift::shuffle(engine, pieces);
    for (std::size_t k = 0; k < count && k < pieces.size(); ++k) {
        dropped_t& record = dropped[pieces[k]];
        if (record.broken > 0)
            continue;
        data::item_t& item = record.item->item;
        if (!item.is_equipment() && item.count > 1) {
            --item.count;
            --record.broken;
        } else {
            system.lowers.erase_id(record.item->serial());
            record.broken = std::abs(record.broken) + 1;
        }
    }
}

wstring_t break_line(const dropped_t& record)
{
    const std::int32_t pieces = std::abs(record.broken);
    bt_text_t text = bt_text_expand(pieces == 1 ? 250 : 251);
    name_by_id(text, record.item->item.id);
    return text.number(pieces).text();
}

} // namespace

// drop_or_unequip_t

int drop_or_unequip_t::spared(const act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    if (!unit.is_player())
        return 1;
    const std::int32_t mask = row.params[slot_mask_param];
    bool offers = false;
    for (std::size_t slot = 0; slot < slot_count && !offers; ++slot)
        offers = slot_selected(mask, slot) && removable_worn(unit.base_id(), slot);
    if (!offers)
        return 1;
    return roll_hit_once(unit.serial(),
                         [&] {
                             const float rate = row.reals[rate_real];
                             if (std::isnan(rate))
                                 return true;
                             data::dungeon_state_for_change();
                             const auto which = target.special == 0
                                                    ? data::stream::equipment_party
                                                    : data::stream::equipment_others;
                             return Xorshift::bernoulli(data::dungeon_stream(which), rate);
                         })
               ? 0
               : 1;
}

bool drop_or_unequip_t::is_hit(act::actor_state_t& target)
{
    return spared(target) == 0;
}

// unequip_t

bool unequip_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (subject.hits < 2 || !is_hit(target) || !unit.is_player())
        return false;
    data::party_items_for_change().selected = 0;
    std::vector<wstring_t> lines;
    for (std::size_t slot = 0; slot < slot_count; ++slot) {
        if (!slot_selected(row.params[slot_mask_param], slot))
            continue;
        const std::optional<std::size_t> index = removable_worn(unit.base_id(), slot);
        if (!index)
            continue;
        data::item_t& item = data::party_items_for_change()[*index];
        if (wstring_t line = item_line(233, item); !line.empty())
            lines.push_back(std::move(line));
        take_off(item);
    }
    if (lines.empty())
        return false;
    unit.drop_caches();
    for (wstring_t& line : lines)
        act::push_show_log<4>(presentation, std::move(line));
    return true;
}

// drop_equip_t

bool drop_equip_t::before_compute(target_states_t& targets)
{
    const auto found =
        std::ranges::find_if(targets, [](const auto& target) { return target->unit->is_player(); });
    if (found == targets.end() || !is_hit(**found))
        return true;
    unit_t& unit = *(*found)->unit;
    const std::int32_t mask = row.params[slot_mask_param];
    const bool at_feet = row.params[scatter_params[0]] == 0 && row.params[scatter_params[1]] == 0;

    struct spot_t {
        horizontal_t cell;
        std::int32_t ring = 0;
    };
    std::optional<std::vector<spot_t>> spots;
    const auto build_spots = [&] {
        std::vector<spot_t> list;
        if (at_feet) {
            list.push_back({unit.position(), 1});
            return list;
        }
        const horizontal_t origin = unit.position();
        for (std::int32_t z = 1; z < system.floor->height(); ++z) {
            for (std::int32_t x = 1; x < system.floor->width(); ++x) {
                const std::int32_t d = std::max(std::abs(x - origin.x), std::abs(z - origin.z));
                const std::int32_t ring = d == 0 ? 4 : d <= 3 ? d : 5;
                list.push_back({{x, z}, ring});
            }
        }
        if (auto* npc = user.unit->as<unit::npc_unit_t>()) {
            xorshift64_t engine = npc->get_ai().order_stream;
            Xorshift::shuffle(engine, list);
        }
        std::ranges::stable_sort(list, {}, &spot_t::ring);
        return list;
    };

    struct thrown_t {
        std::shared_ptr<litem_t> item;
        horizontal_t cell;
        std::shared_ptr<const void> token;
    };
    std::vector<thrown_t> thrown;
    std::vector<wstring_t> lines;
    data::item_list_t& items = data::party_items_for_change();
    items.selected = 0;
    for (std::size_t i = items.size(); i-- > 0;) {
        data::item_t& item = items[i];
        if (!item.is_equipment() || item.wearer != unit.base_id() || !item.info ||
            !item.info->is_equipment() || item.is_locked() ||
            !slot_selected(mask, item.info->equipment_slot()))
            continue;
        if (!spots)
            spots = build_spots();
        const placement_t rules = placement_t::of(system, *item.info);
        for (auto spot = spots->begin(); spot != spots->end(); ++spot) {
            horizontal_t cell = spot->cell;
            if (at_feet) {
                const place_result_t place = find_free_place(unit.position(), unit.dir, rules);
                if (!place.found)
                    continue;
                cell = place.position;
            } else if (!can_place_at(rules, cell)) {
                continue;
            }
            take_off(item);
            auto token = std::make_shared<int>();
            const put_item_t put =
                put_item(system, *item.info, cell, drop_mode::as_it_is, item, token);
            if (put.item) {
                thrown.push_back({put.item, cell, token});
                lines.push_back(item_line(226, item));
                items.items.erase(items.items.begin() + static_cast<std::ptrdiff_t>(i));
                spots->erase(spot);
            }
            break;
        }
    }
    if (thrown.empty())
        return true;
    act::item_drop_record_t& record = drop_record(presentation, unit);
    for (thrown_t& entry : thrown)
        record.flights.push_back({entry.item, entry.cell, entry.token});
    unit.drop_caches();
    for (wstring_t& line : lines)
        if (!line.empty())
            act::push_show_log<4>(presentation, std::move(line));
    data::set_ivalue(equipment_dropped_value, 1);
    return true;
}

// drop_items_t

bool drop_items_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (subject.hits < 2 || !unit.is_alive() || unit.row().scenery || !unit.is_player())
        return false;
    if (unit.has_passive(info::passive::theft_guard)) {
        if (row.params[quiet_param] == 0)
            subject.hits = 1;
        return false;
    }
    data::item_list_t& items = data::party_items_for_change();
    items.selected = 0;
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    data::dungeon_state_for_change();
    Xorshift::shuffle(data::dungeon_stream(data::stream::drop), order);

    const std::int32_t low = row.params[low_count_param];
    const std::int32_t high = row.params[high_count_param];
    std::int32_t count = low < high ? low + random_int_in_range(0, high - low) : low;
    const bool limited = count >= 1;

    std::vector<dropped_t> dropped;
    std::vector<bool> gone(items.size(), false);
    for (const std::size_t index : order) {
        if (limited && count <= 0)
            break;
        const data::item_t& item = items[index];
        if (!carried_loose(item))
            continue;
        auto token = std::make_shared<int>();
        const placement_t rules = placement_t::of(system, *item.info);
        const place_result_t place = find_place_near(unit.position(), unit.dir, rules);
        if (place.found) {
            const put_item_t put =
                put_item(system, *item.info, place.position, drop_mode::as_it_is, item, token);
            if (put.item) {
                dropped.push_back({0, put.item, place.position, token});
                --count;
            }
        }
        // What finds no place on the floor is lost as well.
        gone[index] = true;
    }
    for (std::size_t i = items.size(); i-- > 0;)
        if (gone[i])
            items.items.erase(items.items.begin() + static_cast<std::ptrdiff_t>(i));

    if ((row.params[quiet_param] == 0 || context.scripted) && unit.row().voiced &&
        (presentation.option_bits & use_flag::announce) != 0)
        subject.voice_codes.push_back(dropped_notice);
    if (dropped.empty())
        return true;

    break_pieces(system, dropped);
    act::item_drop_record_t& record = drop_record(presentation, unit);
    for (const dropped_t& entry : dropped) {
        act::item_flight_t flight{entry.item, entry.cell, entry.token};
        if (entry.broken != 0) {
            flight.kind =
                entry.broken < 0 ? act::item_flight_t::partly_broken : act::item_flight_t::broken;
            flight.line = break_line(entry);
        }
        record.flights.push_back(std::move(flight));
    }
    unit.drop_caches();
    if (const bt_text_t line = bt_text_expand(109); !line.empty())
        act::push_show_log<4>(presentation, line.text());
    return true;
}

std::int32_t drop_items_usage_test(const unit_t&, const unit_t& target)
{
    const bool suits = target.is_alive() && !target.row().scenery && target.is_player() &&
                       std::ranges::any_of(data::party_items(), carried_loose);
    return suits ? 0 : 2;
}

worth drop_items_worth(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    return static_cast<worth>(drop_items_usage_test(user, target));
}

} // namespace pellmar::battle::logic
