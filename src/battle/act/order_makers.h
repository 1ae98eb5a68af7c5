#pragma once

#include "battle/act/look_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/stat_orders.h"
#include "battle/act/state_change.h"
#include "battle/turn/turn_orders.h"
#include "corex/random.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The small orders that the builders of levels, DP and defeats share, each with its binding, and
// the walks over the companions that are still on the floor.

namespace pellmar::battle::act {

/// A companion's turn values changed. With a partner the order goes with the pair.
std::shared_ptr<change_valet_turn_t> make_change_valet_turn(const unit::unit_t& unit,
                                                            partner_t partner, std::int32_t race,
                                                            std::int32_t count,
                                                            std::int32_t value);
/// A line of the log that waits for no unit, stamped with the present action.
std::unique_ptr<log_t> make_log_order(const wstring_t& text);
/// The same after the nodes of `unit` so far, on the main driver.
std::unique_ptr<log_t> make_unit_log(const unit::unit_t& unit, const wstring_t& text);

/// The level show of `target`; with an acting unit it goes with the pair of `owner` and the acting
/// unit, else with `owner` on the second driver. `pinch` is 1 when the target is in a pinch.
std::shared_ptr<change_lv_t> make_change_lv(const unit::unit_t& owner, partner_t acting,
                                            const unit::unit_t& target, std::int32_t level,
                                            double hp, double max_hp, std::int32_t kind,
                                            bool flag, std::int32_t pinch);
/// A "btSingly" effect onto `area` for `value`; bound to the pair with an acting unit, and then
/// at once, else to the unit a second on.
std::shared_ptr<singly_od> make_singly_od(const unit::unit_t& unit, partner_t acting,
                                          std::int32_t kind, serial_t value,
                                          const stratum::grid_rect_t& area);
/// Takes the actor of `removed` away after the nodes of `unit`, on the second driver.
std::unique_ptr<del_unit_actor_t> make_del_unit_actor(const unit::unit_t& unit, serial_t removed,
                                                      double delay);
/// Keeps `holder` until the end of the action.
void make_discard_object7(action_t& action, std::shared_ptr<void> holder);

// The companions on the floor

/// Every companion flashes, as a part of the action.
void flash_live_units_so(system_t& system, action_t& action);
/// The same as orders of their own.
void flash_live_units(system_t& system, order_list_t& orders);
/// Whether a living companion is there only while the party has DP.
bool any_dp_bound_unit(system_t& system);
void each_dp_bound_unit(system_t& system, const std::function<void(const npc_ptr&)>& visit);
/// The living companions flash with the action; the action notes which they are.
void collect_live_serials(system_t& system, action_t& action);

// Choices and cells

struct weighted_entry_t {
    double weight = 0.0;
    std::uint64_t value = 0;
};

/// One entry, by weight, from a draw of `stream`. Null for no entries, after the draw.
const std::uint64_t* weighted_pick(xorshift32_t& stream, const std::vector<weighted_entry_t>& entries,
                                   double total);

/// Cell indices as grid positions; an index past the floor gives the no-value pair.
std::vector<horizontal_t>& cells_to_grid(std::deque<std::int32_t>::const_iterator first,
                                         std::deque<std::int32_t>::const_iterator last,
                                         std::vector<horizontal_t>& out);

/// The cockpit's scope display of `unit`, while `subject` lives. A `kept` one waits for the
/// unit's nodes of the main driver.
void build_scope(order_list_t& orders, const unit::unit_t& unit, std::int32_t value,
                 const std::shared_ptr<const void>& subject, bool kept);

} // namespace pellmar::battle::act
