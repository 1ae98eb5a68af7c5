#pragma once

#include "battle/act/look_orders.h"
#include "battle/unit/unit.h"

#include <memory>

// The orders with which a unit comes onto the floor or leaves it outside a skill.

namespace pellmar::battle::logic {

/// Binds an order to the reference unit, or to nobody.
template <class Order>
std::shared_ptr<Order> owned_order(const unit_t* reference)
{
    auto order = std::make_shared<Order>(act::placement_t::none(reference == nullptr));
    if (reference)
        order->target = reference->serial();
    return order;
}

/// The part of kind `kind` played over the unit's area.
inline std::shared_ptr<act::singly_od> part_order(const unit_t& unit, std::int32_t kind,
                                                  const unit_t* reference)
{
    auto part = owned_order<act::singly_od>(reference);
    part->number = kind;
    part->unit = unit.serial();
    part->origin = unit.area();
    part->target_area = unit.area();
    return part;
}

} // namespace pellmar::battle::logic
