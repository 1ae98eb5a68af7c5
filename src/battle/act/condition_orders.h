#pragma once

#include "battle/act/look_orders.h"
#include "battle/act/order.h"
#include "battle/interface/types.h"
#include "battle/stratum/direction.h"
#include "battle/turn/turn_orders.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <set>
#include <vector>

// A change of a unit's conditions shown outside a skill use, in a turn or by the driver: the
// hooks of the report become orders of their own. Each order is bound to the pair of the unit
// and the one acting for it, or, without such, to the unit alone.

namespace pellmar::battle::act {

/// Binds an order to the pair of `unit` and `partner`, on the first driver; or else to `unit`
/// alone, on the second driver when `second` is set.
void bind_to(toppable_t& order, const unit::unit_t& unit, partner_t partner, bool second = true);

/// Binds an order to the pair of `acting` and then `unit`, on the first driver; or else to `unit`
/// alone, on the second driver when `second` is set. The form of the orders that show a change
/// of `unit` made on `acting`'s behalf.
void bind_for_acting(toppable_t& order, const unit::unit_t& unit, partner_t acting,
                     bool second = true);

/// The badges over the actor of `target`, bound to the pair of `subject` and `partner`, or to
/// `subject` alone.
std::shared_ptr<actor_condition_t> make_actor_condition(partner_t partner, serial_t target,
                                                       std::vector<std::int32_t> ids,
                                                       std::vector<Interface::aura_entry_t> entries,
                                                       const unit::unit_t& subject);

/// Reports the change of `unit`'s conditions as orders of their own, bound to the pair of `unit`
/// and `partner`, or to `unit` alone. Ends of conditions in `excluded` are not told.
void report_condition_change_orders(order_list_t& orders, unit::unit_t& unit,
                                    const std::vector<std::int32_t>& before,
                                    const std::vector<std::int32_t>& after,
                                    const std::set<std::int32_t>& excluded, partner_t partner,
                                    std::int32_t end_text_flag, std::int32_t removal_mode);

/// Ends `unit`'s part in a hold: its hold condition goes, and the change is shown, all but the
/// hold's own end line. Nothing when it had none.
void remove_hug_and_report(order_list_t& orders, partner_t partner, unit::unit_t& unit);
/// Ends the hold that `unit` is part of, its partner's end first; an npc unit then shows itself
/// again if it is hiding no more.
void present_hold_release(order_list_t& orders, partner_t partner, unit::unit_t& unit);

/// A log line of `unit` and its partner; the action counter stays as it is.
std::shared_ptr<log_t> build_unit_pair_log(const unit::unit_t& unit, partner_t partner,
                                           const wstring_t& text);

} // namespace pellmar::battle::act
