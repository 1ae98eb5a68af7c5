#pragma once

#include "battle/act/order.h"
#include "battle/interface/types.h"
#include "battle/stratum/direction.h"
#include "battle/turn/turn_orders.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <vector>

// A change of a unit's conditions shown outside a skill use, in a turn or by the driver: the
// hooks of the report become orders of their own. Each order is bound to the pair of the unit
// and the one acting for it, or, without such, to the unit alone.

namespace pellmar::battle::act {

/// A line of the battle log.
class log_t : public toppable_t {
public:
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::uint64_t stamp = 0; ///< The `action_counter` when it was made.
    wstring_t text;
};

/// A passive display of a unit's actor goes on or off.
class set_passive_t : public toppable_t, public has_target_t {
public:
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t kind = 0;
    bool on = false;
    bool restart = false;
};

/// A hold has ended: the grabber drops to where the rules put it.
class end_hug_t : public toppable_t, public has_target_t {
public:
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::int32_t x = 0;
    std::int32_t z = 0;
    stratum::dir_t dir = stratum::dir::none;
};

/// A unit's condition badges, as its conditions now give them.
class actor_condition_t : public toppable_t, public has_target_t {
public:
    anchor_t issue(Interface::interface_t& face, const anchor_t& after) override;

    std::vector<Interface::aura_entry_t> modifiers; ///< Of its `condition_effect` passives.
    std::vector<std::int32_t> badges;              ///< The ids of its `badge` passives.
};

/// Binds an order to the pair of `unit` and `partner`, on the first driver; or else to `unit`
/// alone, on the second driver when `second` is set.
void bind_to(toppable_t& order, const unit::unit_t& unit, partner_t partner, bool second = true);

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
