// A refresh of the view, turned into the orders that show it.

#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/flow_orders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/log_record.h"
#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {

namespace {

/// The player's sight refresh runs from the driver with `flag`, and then chains its orders.
act::order_flags_t sight_flags(bool flag)
{
    return flag ? act::order_flags_t{true, false} : act::order_flags_t{false, true};
}

void push_discards(order_list_t& orders, const unit_t& subject, act::order_flags_t flags,
                   std::vector<std::shared_ptr<void>>&& discards)
{
    if (discards.empty())
        return;
    auto discard = std::make_shared<act::discard_t>(std::move(discards));
    discard->target = subject.serial();
    discard->chain = flags.chain;
    discard->second = flags.second;
    orders.push_back(std::move(discard));
    discards.clear();
}

void push_hides(order_list_t& orders, const unit_t& subject, act::order_flags_t flags,
                bool hides_flag, scoped_t& scope)
{
    if (scope.hides.empty())
        return;
    act::push_hides(orders, subject, std::move(scope.hides), flags, hides_flag);
    scope.hides.clear();
}

bool same_marks(const std::set<serial_t>& shown, const std::set<serial_t>& marked)
{
    return shown.size() == marked.size() && std::ranges::equal(shown, marked);
}

/// Whether the markers are to be sent again; clears the wish. The ones that were shown are only
/// ever forgotten here: nothing records the ones that are sent.
bool marks_due(scoped_t& scope, bool force)
{
    std::set<serial_t>& shown = scope.marker_state->shown_markers;
    if (scope.marked.empty())
        shown.clear();
    else if (force || !same_marks(shown, scope.marked))
        scope.dirty = true;
    return std::exchange(scope.dirty, false);
}

void push_marks(order_list_t& orders, const unit_t& subject, act::order_flags_t flags, bool force,
                scoped_t& scope)
{
    if (marks_due(scope, force))
        act::push_markers(orders, subject, flags, std::exchange(scope.marked, {}));
    scope.marked.clear();
}

/// Takes up the kind of view that the markers are now set for; true when it is a new one.
bool take_marker_mode(scoped_t& scope, marker_mode_t mode)
{
    if (scope.marker_state->marker_mode == mode)
        return false;
    scope.marker_state->marker_mode = mode;
    return true;
}

} // namespace

void flush_sight_scope(order_list_t& orders, const unit_t& subject, bool flag, bool blind,
                       bool force, scoped_t&& scope)
{
    const act::order_flags_t flags = sight_flags(flag);
    push_hides(orders, subject, flags, flag, scope);
    push_discards(orders, subject, {true, false}, std::move(scope.discards));
    if (take_marker_mode(scope, blind ? marker_mode_t::blind : marker_mode_t::seeing))
        act::push_marker_blind(orders, subject, flags, blind);
    push_marks(orders, subject, flags, force, scope);
}

void flush_move_scope(order_list_t& orders, const unit_t& subject, scoped_t&& scope)
{
    const act::order_flags_t flags{false, true};
    push_hides(orders, subject, flags, false, scope);
    push_discards(orders, subject, flags, std::move(scope.discards));
    take_marker_mode(scope, marker_mode_t::none);
    push_marks(orders, subject, flags, false, scope);
}

void refresh_all_condition_displays(system_t& system, order_list_t& orders)
{
    reset_shared_append_conditions(system);
    for (const unit_ptr& unit : system.units) {
        unit->drop_caches();
        act::push_unit_badges(orders, *unit);
    }
}

} // namespace pellmar::battle::logic

namespace pellmar::battle::act {

void build_discard_objects(action_t& action, logic::scoped_t& scope, bool hide_flag,
                           logic::marker_mode_t mode, bool force_marker)
{
    if (!scope.hides.empty()) {
        auto hides = std::make_unique<hides_so<timing_kind::impact_end>>();
        for (hide_entry_t& hide : scope.hides)
            hides->entries.emplace_back(hide.unit, hide.value, std::move(hide.token));
        hides->option_a = hide_flag;
        hides->priority = -1;
        action.suborders.push_back(std::move(hides));
        scope.hides.clear();
    }
    if (!scope.discards.empty()) {
        action.suborders.push_back(std::make_unique<discard_objects_t<timing_kind::state_change>>(
            std::exchange(scope.discards, {})));
    }
    // A refresh after a move forgets the kind of view, and so the next one always sends it.
    if (logic::take_marker_mode(scope, mode) && mode != logic::marker_mode_t::none) {
        auto blind = std::make_unique<marker_blind_so>();
        blind->blind = mode == logic::marker_mode_t::blind;
        action.suborders.push_back(std::move(blind));
    }
    // The record has no moment of its own for the markers: they change with the rest of the
    // view, after the impact.
    if (logic::marks_due(scope, force_marker)) {
        auto markers = std::make_unique<marker_so>();
        markers->units = std::exchange(scope.marked, {});
        action.suborders.push_back(std::move(markers));
    }
    scope.marked.clear();
}

} // namespace pellmar::battle::act
