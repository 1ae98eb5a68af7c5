#include "battle/logic/actions/cremation_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/look_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/lower.h"
#include "corex/numbers.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"

namespace pellmar::battle::logic {
namespace {

constexpr std::size_t value_param = 0;
constexpr std::size_t value2_param = 1;
constexpr std::size_t chance_real = 0;
constexpr std::size_t two_real = 1;
constexpr std::size_t three_real = 2;

/// Bits of the removal mask by the kind of object that they let go.
namespace removal_bit {
enum : std::int32_t { hide_targets = 0x2, traps = 0x8, fixtures = 0x10, items = 0x20 };
}

bool removable_kind(info::unit_kind kind, std::int32_t mask)
{
    using enum info::unit_kind;
    switch (kind) {
    case portal:
    case zone: return false;
    case trap: return (mask & removal_bit::traps) != 0;
    case fixture: return (mask & removal_bit::fixtures) != 0;
    case missile:
    case weapon:
    case armour:
    case accessory:
    case consumable:
    case goods: return (mask & removal_bit::items) != 0;
    default: return true;
    }
}

bool is_barrier(lower_t& object)
{
    return object.as<ltrap_t>() && object.row().trap == info::trap_kind::limited;
}

bool is_fuel(const data::item_t& item)
{
    return !item.is_equipment() && item.info && item.info->category_id == fuel_category &&
           item.count >= 1;
}

xorshift32_t fork_burn_stream()
{
    data::dungeon_state_for_change();
    return data::dungeon_stream(data::stream::burn).fork();
}

} // namespace

// cremation_t

std::int32_t cremation_t::burn_count()
{
    if (!Xorshift::bernoulli(engine, row.reals[chance_real]))
        return 0;
    if (row.params[value_param] != 0)
        return 1;
    const double two = row.reals[two_real];
    const double three = row.reals[three_real];
    const double sum = two + three;
    if (sum <= 0.0 || !Xorshift::bernoulli(engine, sum))
        return 1;
    return Xorshift::bernoulli(engine, three / sum) ? 3 : 2;
}

bool cremation_t::before_compute(target_states_t& targets)
{
    const unit_t* party_owner = nullptr;
    std::vector<enemy_unit_t*> enemy_owners;
    engine = fork_burn_stream();
    if (row.params[value_param] == 0) {
        for (const auto& target : targets) {
            if (auto* enemy = target->unit->as<enemy_unit_t>();
                enemy && !enemy->params().carried.empty())
                enemy_owners.push_back(enemy);
            else if (target->unit->is_player())
                party_owner = target->unit.get();
        }
    } else if (user.unit->is_player()) {
        party_owner = user.unit.get();
    }
    if (party_owner)
        burn_party_items(*party_owner);
    for (enemy_unit_t* enemy : enemy_owners)
        burn_carried_items(*enemy);
    return true;
}

void cremation_t::burn_party_items(const unit_t& owner)
{
    const std::int32_t n = burn_count();
    if (n <= 0)
        return;
    data::item_list_t& items = data::party_items_for_change();
    // The item of the bag that the player is using is spared when it is the last of its kind.
    const bool from_bag = user.unit->is_player() && context.item_index.has_value();
    burn_record_t burnt;
    for (std::int32_t k = 0; k < n; ++k) {
        std::vector<weighted_id_t> candidates;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (is_fuel(items[i]))
                candidates.push_back(
                    {static_cast<double>(items[i].count), static_cast<std::int32_t>(i)});
        }
        if (from_bag) {
            const auto used = static_cast<std::int32_t>(*context.item_index);
            std::erase_if(candidates, [&](const weighted_id_t& entry) {
                return entry.id == used && items[*context.item_index].id == context.item_id &&
                       entry.weight < 2.0;
            });
        }
        if (candidates.empty())
            break;
        const auto index = static_cast<std::size_t>(weighted_pick(engine, candidates));
        ++burnt[items[index].id];
        if (items[index].count > 1)
            --items[index].count;
        else
            items.items.erase(items.items.begin() + static_cast<std::ptrdiff_t>(index));
    }
    present_burnt(owner, burnt);
}

void cremation_t::burn_carried_items(enemy_unit_t& owner)
{
    const std::int32_t n = burn_count();
    std::deque<data::item_t>& carried = owner.params_for_change().carried;
    burn_record_t burnt;
    for (std::int32_t k = 0; k < n && !carried.empty(); ++k) {
        std::vector<weighted_id_t> candidates;
        for (std::size_t i = 0; i < carried.size(); ++i)
            candidates.push_back(
                {static_cast<double>(std::max(1, carried[i].count)), static_cast<std::int32_t>(i)});
        const auto index = static_cast<std::size_t>(weighted_pick(engine, candidates));
        ++burnt[carried[index].id];
        carried.erase(carried.begin() + static_cast<std::ptrdiff_t>(index));
    }
    present_burnt(owner, burnt);
}

void cremation_t::present_burnt(const unit_t& owner, const burn_record_t& burnt)
{
    for (const auto& [id, count] : burnt) {
        bt_text_t text = unit_text(91, owner);
        const wstring_t line = text.item(id).number(count).text();
        act::push_show_log<3>(presentation, line);
        act::push_show_log<6>(presentation, line);
        auto first = std::make_unique<act::burn_item_t<3>>();
        first->cell = owner.position();
        first->item = id;
        auto second = std::make_unique<act::burn_item_t<6>>();
        second->cell = owner.position();
        second->item = id;
        presentation.suborders.push_back(std::move(first));
        presentation.suborders.push_back(std::move(second));
    }
}

// remove_t

bool remove_t::before_compute(target_states_t&)
{
    const bool on_barrier = in_shelter(user);
    const std::int32_t mask = row.params[value_param];
    const unit_t& unit = *user.unit;
    std::vector<serial_t> removed;
    for (const lower_ptr& object : system.lowers.objects()) {
        if (!removable_kind(object->row().kind, mask))
            continue;
        const bool goes = on_barrier ? object->size() == 1 && unit.size() == 1 &&
                                           object->position() == unit.position()
                                     : !system.lowers.any_at(object->cell(), is_barrier);
        if (goes)
            removed.push_back(object->serial());
    }
    for (const serial_t serial : removed)
        system.lowers.erase_id(serial);
    if (!removed.empty())
        push_erase_actors(presentation, std::move(removed));
    if (const std::int32_t text_id = row.params[value2_param]; text_id != 0) {
        if (bt_text_t text = bt_text_expand(text_id); !text.empty())
            act::push_show_log<5>(presentation, text.text());
    }
    return true;
}

bool remove_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    if (subject.hits < 2 || (row.params[value_param] & removal_bit::hide_targets) == 0 ||
        !unit.is_alive() || unit.in_party() || unit.is_boss())
        return false;
    subject.hide_marker = no_int_value;
    auto hide = std::make_unique<act::hide_actor_t>();
    hide->unit = unit.serial();
    presentation.suborders.push_back(std::move(hide));
    return true;
}

void push_erase_actors(act::action_t& order, std::vector<serial_t> ids)
{
    auto erase = std::make_unique<act::erase_actors_t>();
    erase->units = std::move(ids);
    order.suborders.push_back(std::move(erase));
}

} // namespace pellmar::battle::logic
