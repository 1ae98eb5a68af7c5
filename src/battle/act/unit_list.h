#pragma once

#include "battle/act/order.h"
#include "battle/fwd.h"

#include <map>

// The units that an order of a use shows beside its user and its subjects.

namespace pellmar::battle::act {

/// Adds `unit`, and the other unit of its hold, to the units that the order shows: once each,
/// and none that is already its user or one of its subjects. A companion or an enemy among them
/// no longer counts as shown and has its visibility brought up to date within the order.
void collect_unit_with_partner(action_t& order, unit::unit_t& unit);

/// The units of a list of orders: those that have left the battle while the list was made, with
/// what they carried. The list keeps them until it is let go; the order itself shows nothing.
class held_units_t : public base_t {
public:
    void enqueue(sequence_t&) override {}

    std::map<serial_t, unit_ptr> units; ///< By serial, each once.
};

/// The unit list of `orders`, appended to it the first time it is asked for.
held_units_t& order_list_units(order_list_t& orders);

/// Adds `unit` and the grabber that it carries to the unit list of `orders`. A companion or an
/// enemy among them no longer counts as shown and has its visibility brought up to date, with
/// `reference` as the one who looks.
void collect_unit_with_dependents(order_list_t& orders, unit::unit_t& unit,
                                  const unit::unit_t* reference);

} // namespace pellmar::battle::act
