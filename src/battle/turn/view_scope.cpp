// A refresh of the view, turned into the orders that show it.

#include "battle/act/flow_orders.h"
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

act::view_subject_t subject_of(const unit_t& unit)
{
    return {unit.serial(), {}};
}

void push_discards(order_list_t& orders, const act::view_subject_t& subject,
                   act::order_flags_t flags, std::vector<std::shared_ptr<void>>&& discards)
{
    if (discards.empty())
        return;
    auto discard = std::make_shared<act::discard_t>(std::move(discards));
    discard->target = subject.units.empty() ? subject.unit : 0;
    discard->targets = subject.units;
    discard->chain = flags.chain;
    discard->second = flags.second;
    orders.push_back(std::move(discard));
    discards.clear();
}

void push_hides(order_list_t& orders, const act::view_subject_t& subject,
                act::order_flags_t flags, bool hides_flag, scoped_t& scope)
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

/// The markers, when they are to be sent again. The ones that were shown are only ever
/// forgotten here: nothing records the ones that are sent.
void push_marks(order_list_t& orders, const act::view_subject_t& subject,
                act::order_flags_t flags, bool force, scoped_t& scope)
{
    std::set<serial_t>& shown = scope.marker_state->shown_markers;
    if (scope.marked.empty())
        shown.clear();
    else if (force || !same_marks(shown, scope.marked))
        scope.dirty = true;
    if (scope.dirty) {
        scope.dirty = false;
        act::push_markers(orders, subject, flags, std::exchange(scope.marked, {}));
    }
    scope.marked.clear();
}

/// A sight refresh's flush: hides, discards, the radar's blind view and its markers.
void flush_sight(order_list_t& orders, const act::view_subject_t& subject, bool flag, bool blind,
                 bool force, scoped_t& scope)
{
    const act::order_flags_t flags = sight_flags(flag);
    push_hides(orders, subject, flags, flag, scope);
    push_discards(orders, subject, {true, false}, std::move(scope.discards));
    const marker_mode_t mode = blind ? marker_mode_t::blind : marker_mode_t::seeing;
    if (scope.marker_state->marker_mode != mode) {
        scope.marker_state->marker_mode = mode;
        act::push_marker_blind(orders, subject, flags, blind);
    }
    push_marks(orders, subject, flags, force, scope);
}

} // namespace

void flush_sight_scope(order_list_t& orders, const unit_t& subject, bool flag, bool blind,
                       bool force, scoped_t&& scope)
{
    flush_sight(orders, subject_of(subject), flag, blind, force, scope);
}

void build_turn_end_scope(scoped_t&& scope, order_list_t& orders, std::vector<serial_t> units,
                          std::int32_t flag, std::int32_t sight_mode, std::int32_t force)
{
    // The sight mode is the radar's own: 1 for a blind sight, 2 for a seeing one.
    flush_sight(orders, {0, std::move(units)}, flag != 0, sight_mode == 1, force != 0, scope);
}

void flush_move_scope(order_list_t& orders, const unit_t& subject, scoped_t&& scope)
{
    const act::order_flags_t flags{false, true};
    const act::view_subject_t who = subject_of(subject);
    push_hides(orders, who, flags, false, scope);
    push_discards(orders, who, flags, std::move(scope.discards));
    scope.marker_state->marker_mode = marker_mode_t::none;
    push_marks(orders, who, flags, false, scope);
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
