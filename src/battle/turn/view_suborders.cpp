// A refresh of the view inside a skill use, turned into suborders at the use's moments.

#include "battle/act/action.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/log_record.h"
#include "battle/turn/turn_steps.h"

#include <algorithm>
#include <utility>

namespace pellmar::battle::logic {

bool scoped_t::take_marker_mode(marker_mode_t mode)
{
    if (marker_state->marker_mode == mode)
        return false;
    marker_state->marker_mode = mode;
    return true;
}

bool scoped_t::marks_due(bool force)
{
    std::set<serial_t>& shown = marker_state->shown_markers;
    if (marked.empty())
        shown.clear();
    else if (force || shown.size() != marked.size() || !std::ranges::equal(shown, marked))
        dirty = true;
    return std::exchange(dirty, false);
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
    if (!scope.discards.empty())
        action.suborders.push_back(std::make_unique<discard_objects_t<timing_kind::state_change>>(
            std::exchange(scope.discards, {})));
    // A refresh after a move forgets the kind of view, and so the next one always sends it.
    // The switch sent follows the new view: a change to a seeing view turns the markers' blind
    // switch off, where always sending it on would hide every marker from a player who sees
    // again until the turn's own flush put it right.
    if (scope.take_marker_mode(mode) && mode != logic::marker_mode_t::none) {
        auto blind = std::make_unique<marker_blind_so>();
        blind->blind = mode == logic::marker_mode_t::blind;
        action.suborders.push_back(std::move(blind));
    }
    if (scope.marks_due(force_marker)) {
        auto markers = std::make_unique<marker_so>();
        markers->units = std::exchange(scope.marked, {});
        markers->at_impact = scope.markers_at_impact;
        action.suborders.push_back(std::move(markers));
    }
    scope.marked.clear();
}

} // namespace pellmar::battle::act
