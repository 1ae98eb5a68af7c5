#include "battle/act/unit_list.h"

#include "battle/act/action.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"

#include <algorithm>

namespace pellmar::battle::act {
namespace {

void collect_one(action_t& order, const unit::unit_t& unit)
{
    const serial_t id = unit.serial();
    if (order.user.id == id)
        return;
    if (std::ranges::any_of(order.subjects, [id](const subject_t& s) { return s.id == id; }))
        return;
    order.others.try_emplace(static_cast<std::int32_t>(id), unit);
}

} // namespace

void collect_unit_with_partner(action_t& order, unit::unit_t& unit)
{
    const unit_ptr partner = unit::hug_partner(unit);
    for (unit::unit_t* one : {&unit, partner.get()}) {
        if (!one)
            continue;
        collect_one(order, *one);
        if (auto* npc = one->as<npc_unit_t>()) {
            npc->shown = false;
            npc->reaction_step_sub(order);
        }
    }
}

held_units_t& order_list_units(order_list_t& orders)
{
    for (const auto& order : orders)
        if (auto* held = dynamic_cast<held_units_t*>(order.get()))
            return *held;
    auto held = std::make_shared<held_units_t>();
    held_units_t& list = *held;
    orders.push_back(std::move(held));
    return list;
}

void collect_unit_with_dependents(order_list_t& orders, unit::unit_t& unit,
                                  const unit::unit_t* reference)
{
    const unit_ptr carried = unit::carried_unit(unit);
    for (unit::unit_t* one : {&unit, carried.get()}) {
        if (!one)
            continue;
        order_list_units(orders).units.try_emplace(one->serial(), one->shared_self());
        if (auto* npc = one->as<npc_unit_t>()) {
            npc->shown = false;
            npc->reaction_step(orders, true, reference);
        }
    }
}

} // namespace pellmar::battle::act
