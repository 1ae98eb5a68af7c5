// A boss that leaves takes its reservations with it; once no boss that keeps its group stands,
// every reservation comes due and the whole group leaves the floor.

#include "battle/act/action.h"
#include "battle/act/defeat_rules.h"
#include "battle/act/flow_orders.h"
#include "battle/act/order_makers.h"
#include "battle/act/state_change.h"
#include "battle/floor_items.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/cremation_actions.h"
#include "battle/logic/actions/reserved_units.h"
#include "battle/logic/deaths.h"
#include "battle/logic/floor_cleanup.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "data/info/ids.h"
#include "data/state/dungeon.h"

#include <algorithm>

namespace pellmar::battle::logic {
namespace {

/// The delay after which an item taken from a departing unit shows.
constexpr double carried_item_appearance = 0.25;

/// Takes the reservations that `take` accepts out of the record, in its order, and hands each
/// to `fire` once it is out: what it does may reserve anew.
template <class Take, class Fire>
void fire_taken(const Take& take, const Fire& fire)
{
    auto& reservations = data::dung2_for_change().reservations;
    std::vector<data::reserve_t> due;
    for (auto entry = reservations.begin(); entry != reservations.end();) {
        if (!take(entry->second)) {
            ++entry;
            continue;
        }
        due.push_back(entry->second);
        entry = reservations.erase(entry);
    }
    for (const data::reserve_t& reserve : due)
        fire(reserve);
}

void fire_in_use(const data::reserve_t& reserve, act::action_t& order)
{
    if (reserve.kind == data::reserve_kind::removal) {
        if (!order.system)
            return;
        removed_objects_t removed = remove_floor_objects(*order.system, reserve.object_id);
        if (removed.found)
            push_erase_actors(order, std::move(removed.serials));
    } else if (reserve.kind == data::reserve_kind::comeback) {
        return_reserved_unit(reserve, order);
    }
}

/// The units that leave with their group: all of the hostile side, in the map's order.
unit_list_t group_members(const system_t& battle)
{
    unit_list_t members;
    for (const unit_ptr& unit : battle.units)
        if (unit->is_hostile())
            members.push_back(unit);
    return members;
}

/// Keeps an item's handle until its actor has shown.
using keep_handle_t = std::function<void(const unit_t&, std::shared_ptr<void>&&)>;

/// A sink that hears of items alone: the items that a departing unit carried.
act::defeat_sink_t item_sink(keep_handle_t keep)
{
    act::defeat_sink_t sink;
    sink.experience = [](const unit_t&, const unit_t&, std::int32_t) {};
    sink.counter = [](std::int32_t, const unit_t&, std::int32_t) {};
    sink.money = [](const unit_t&, std::int32_t) {};
    sink.dp = [](std::int32_t) {};
    sink.valet_turn = [](std::int32_t, std::int32_t, std::int32_t) {};
    sink.level = [](const unit_t&, const unit_t&, const info::level_result_t&, std::int32_t,
                    bool) {};
    sink.item = [keep = std::move(keep)](const unit_t& unit, const std::shared_ptr<litem_t>& item,
                                         const Interface::node_ptr& push,
                                         std::shared_ptr<void>&& handle) {
        if (item && push)
            make_item_actor(unit.system(), push, *item, handle, carried_item_appearance);
        keep(unit, std::move(handle));
    };
    sink.conditions = [](const unit_t&, unit_t&, std::vector<const info::conditioninf_t*>,
                         const std::vector<std::int32_t>&, const std::vector<std::int32_t>&) {};
    sink.darkens = [] {};
    return sink;
}

act::defeat_sink_t item_sink(act::action_t& order)
{
    return item_sink([&order](const unit_t&, std::shared_ptr<void>&& handle) {
        act::make_discard_object7(order, std::move(handle));
    });
}

act::defeat_sink_t item_sink(order_list_t& orders)
{
    return item_sink([&orders](const unit_t& unit, std::shared_ptr<void>&& handle) {
        auto discard =
            std::make_shared<act::discard_t>(std::vector<std::shared_ptr<void>>{std::move(handle)});
        discard->target = unit.serial();
        discard->second = false;
        orders.push_back(std::move(discard));
    });
}

/// What a departing enemy carried goes to the floor beside it.
void drop_carried(unit_t& unit, const act::defeat_sink_t& sink)
{
    auto* enemy = unit.as<enemy_unit_t>();
    if (!enemy)
        return;
    for (const data::item_t& item : enemy->take_all_carried())
        if (item.id != 0)
            act::present_put_item(*enemy, item, act::put_kind::carried, sink);
}

} // namespace

void fire_reservation_on_turn(system_t& battle, const data::reserve_t& reserve,
                              order_list_t& orders, const unit_t* source)
{
    if (reserve.kind == data::reserve_kind::removal)
        present_object_removal(reserve, orders, battle, source);
    else if (reserve.kind == data::reserve_kind::comeback)
        return_reserved_units(reserve, orders, battle, nullptr, source);
}

void fire_reservations_of(const std::set<serial_t>& owners, act::action_t& order)
{
    fire_taken([&](const data::reserve_t& r) { return owners.contains(r.owner_serial); },
               [&](const data::reserve_t& r) { fire_in_use(r, order); });
}

void fire_all_reservations(act::action_t& order)
{
    fire_taken([](const data::reserve_t&) { return true; },
               [&](const data::reserve_t& r) { fire_in_use(r, order); });
}

void fire_reservations_on_turn(system_t& battle, order_list_t& orders,
                               const std::set<serial_t>& owners)
{
    fire_taken([&](const data::reserve_t& r) { return owners.contains(r.owner_serial); },
               [&](const data::reserve_t& r) { fire_reservation_on_turn(battle, r, orders, nullptr); });
}

void fire_all_reservations_on_turn(system_t& battle, order_list_t& orders, const unit_t* source)
{
    fire_taken([](const data::reserve_t&) { return true; },
               [&](const data::reserve_t& r) { fire_reservation_on_turn(battle, r, orders, source); });
}

void resolve_departures(act::action_t& order, unit_t& user, const std::set<serial_t>& departed,
                        const departure_death_t& record)
{
    system_t& battle = user.system();
    if (flagged_unit_alive(battle)) {
        fire_reservations_of(departed, order);
        return;
    }
    fire_all_reservations(order);
    if (std::vector<serial_t> removed = take_kind4_floor_objects(battle); !removed.empty())
        push_erase_actors(order, std::move(removed));

    const act::defeat_sink_t sink = item_sink(order);
    for (const unit_ptr& unit : group_members(battle)) {
        const bool struck = std::ranges::any_of(
            order.subjects, [&](const act::subject_t& s) { return s.id == unit->serial(); });
        act::subject_t& subject = find_or_add_subject(order, *unit);
        // One that only leaves with its group was not aimed at: it shows no miss as it goes,
        // and nobody calls one out.
        if (!struck)
            subject.quiet = true;
        subject.fate = removed_word;
        unit->conditions_for_change().remove(condition_id::fleeting);
        auto hide = std::make_unique<act::dead_to_hide_like_so>();
        hide->unit = unit->serial();
        hide->data_id = unit->info_id();
        hide->with_motion = true;
        order.suborders.push_back(std::move(hide));
        record(order, subject, subject.fate, subject.fate2, user, *unit);
        drop_carried(*unit, sink);
    }
    push_show_dark_so(battle, order);
}

void resolve_departures_on_turn(order_list_t& orders, unit_t& unit,
                                const std::set<serial_t>& departed, double time)
{
    system_t& battle = unit.system();
    if (flagged_unit_alive(battle)) {
        fire_reservations_on_turn(battle, orders, departed);
        return;
    }
    fire_all_reservations_on_turn(battle, orders, &unit);
    remove_kind4_floor_objects(battle, orders);

    const act::defeat_sink_t sink = item_sink(orders);
    serial_t hugger = 0;
    for (const unit_ptr& member : group_members(battle)) {
        if (member->has_condition(condition_id::fleeting)) {
            member->conditions_for_change().remove(condition_id::fleeting);
            if (hugger == 0)
                hugger = member->serial();
        }
        battle.units.erase(member->serial());
        auto hide = std::make_shared<act::dead_to_hide_like_t>();
        hide->unit = member->serial();
        hide->data_id = member->info_id();
        hide->no_change = true;
        hide->delay = time;
        if (hugger == 0) {
            hide->target = member->serial();
            hide->mode = 1;
        } else {
            hide->targets = {member->serial(), hugger};
            hide->mode = 2;
        }
        orders.push_back(std::move(hide));
        drop_carried(*member, sink);
    }
    push_show_dark(battle, orders, true);
}

} // namespace pellmar::battle::logic
