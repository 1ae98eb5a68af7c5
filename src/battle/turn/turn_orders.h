#pragma once

#include "battle/fwd.h"

#include <string>

// The presentation that the turn steps ask for, order by order. The rules decide what is shown
// and with which values; these make the orders that show it.

namespace pellmar::battle::act {

/// Whom a line or an order is told of together with its unit; null for none. With one, the
/// order names both units, the unit first.
using partner_t = const unit::unit_t*;

/// The serials that an order names: the unit's alone, or the unit's and the partner's.
std::vector<serial_t> make_unit_id_pair(const unit::unit_t& unit, partner_t partner);

// Conditions and badges

/// A unit's conditions have changed from `before` to `after`: the log lines and effects of it.
void dispatch_unit_event(order_list_t& orders, unit::unit_t& unit, const std::vector<std::int32_t>& before,
                         const std::vector<std::int32_t>& after, partner_t partner,
                         bool first_flag, bool second_flag);
/// The badges over a unit's actor, as its conditions and passives now give them.
void build_actor_condition_order(order_list_t& orders, unit::unit_t& unit, partner_t partner);

// The floor

/// The radar's markers, from the mask that was in force to the one that is.
void build_upd_marker(order_list_t& orders, std::uint32_t old_mask, std::uint32_t new_mask,
                      partner_t partner);
/// Objects that have left the floor lose their actors.
void build_unit_removal(order_list_t& orders, const lower_list_t& objects, partner_t partner);
/// The line under a floor object's actor, with what it now has left.
void push_footer(order_list_t& orders, const unit::lower_t& object, partner_t partner);

// Hiding and showing a watchful unit

/// Hides it to `value`. With an observer, the order belongs to the observer, and waits for its
/// actor when `busy`.
void push_hide(order_list_t& orders, const unit::npc_unit_t& unit, const token_t& token, double value,
               const unit::unit_t* observer, bool busy);
/// Shows it again, and lets the hiding go a moment later.
void push_show(order_list_t& orders, const unit::npc_unit_t& unit, const token_t& token);
/// The same as parts of a skill's presentation.
void push_hides_so(action_t& action, const unit::npc_unit_t& unit, const token_t& token, double value);
void push_shows_so(action_t& action, const unit::npc_unit_t& unit, const token_t& token, bool with_wait);

} // namespace pellmar::battle::act
