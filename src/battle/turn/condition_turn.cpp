// A turn's advance of a unit's conditions, and how it is shown.

#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/activation_roll.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/advance_conditions.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {

namespace {

/// What the player's advance did to the floor: markers, traps gone, and traps running low.
void show_floor_timers(const unit_t& player, const unit::advance_conditions_result_t& result,
                       order_list_t& orders, partner_t partner)
{
    if (result.markers_expired) {
        const marker_state_t& markers = player.system().general.markers;
        act::build_upd_marker(orders, player, markers.timed_mask(), result.old_marker_mask,
                              markers.combined, partner);
    }
    if (!result.removed_traps.empty())
        act::build_unit_removal(orders, player, result.removed_traps, partner);
    for (const lower_ptr& trap : result.counted_traps)
        act::push_footer(orders, *trap, partner);
}

/// The player's conditions that end on the companions too, when they end on the player.
void end_on_followers(system_t& system, const std::vector<std::int32_t>& reported,
                      order_list_t& orders, partner_t partner)
{
    for (const unit_ptr& unit : system.units) {
        if (!unit->is_companion())
            continue;
        std::optional<std::vector<std::int32_t>> before;
        for (const std::int32_t id : reported) {
            data::condition_change_t change = unit->conditions_for_change().remove(id);
            if (change.changed && !before)
                before = std::move(change.ids_before);
        }
        if (!before)
            continue;
        act::dispatch_unit_event(orders, *unit, *before, unit->collect_conditions(), partner, false,
                                 false);
        act::build_condition_icons(orders, *unit, partner);
    }
}

} // namespace

bool grant_condition(unit_t& unit, const info::conditioninf_t& condition, double turns)
{
    return add_condition_to_unit(nullptr, unit, condition, 0, static_cast<std::int32_t>(turns), 0)
        .added;
}

void advance_unit_conditions(unit_t& unit, order_list_t& orders, partner_t partner, bool skip)
{
    // A condition that the unit's passives keep on it comes back for its table's turns, less
    // one, so that it lasts through the turn it is given in.
    const auto keep_permanent = [&unit] {
        for_each_missing_permanent_condition(unit, [&](const info::conditioninf_t& condition) {
            add_condition_to_unit(nullptr, unit, condition, 0, duration_from_table, -1);
        });
    };
    keep_permanent();
    if (skip)
        return;
    begin_roll_stamp();
    const unit::advance_conditions_result_t result = unit.advance_conditions();
    // One that runs out is given again at once: the unit is never without it, and nothing tells
    // of an end that did not happen.
    keep_permanent();
    if (result.changed && result.before_ids != unit.collect_conditions()) {
        act::dispatch_unit_event(orders, unit, result.before_ids, unit.collect_conditions(),
                                 partner, false, true);
        act::build_condition_icons(orders, unit, partner);
    }
    if (unit.is_player())
        show_floor_timers(unit, result, orders, partner);
    if (unit.is_player() && !result.reported.empty())
        end_on_followers(unit.system(), result.reported, orders, partner);
}

} // namespace pellmar::battle::logic
