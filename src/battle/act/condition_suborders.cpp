// The hooks of a condition change, bound to suborders of the skill use that made it.

#include "battle/act/condition_suborders.h"

#include "battle/act/action.h"
#include "battle/act/condition_report.h"
#include "battle/act/rule_suborders.h"
#include "battle/interface/motion/warp.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"

#include <utility>

namespace pellmar::battle::act {

namespace {

/// A rules' timing -4..5 and the moment N of a line: N = timing + 4.
constexpr std::int32_t moment_offset = 4;
constexpr std::int32_t no_line_timing = 5;
/// Where a line of an unknown timing goes: the change of state.
constexpr std::int32_t fallback_moment = 4;

template <std::size_t... N>
void push_line_at(action_t& action, std::int32_t moment, const wstring_t& text,
                  std::index_sequence<N...>)
{
    ((moment == static_cast<std::int32_t>(N) ? (void)push_show_log<N>(action, text) : (void)0),
     ...);
}

logic::condition_hooks_t suborder_hooks(action_t& action, unit::unit_t& unit,
                                        const std::int32_t& default_timing)
{
    logic::condition_hooks_t hooks;
    hooks.on_condition_end = [&](const wstring_t& text, std::int32_t timing, bool) {
        push_log_by_timing(action, default_timing, text, timing);
    };
    hooks.on_sight = [&](bool) { logic::queue_view_refresh(unit); };
    hooks.on_hug = [&](unit::unit_t& partner, bool released) {
        make_end_hug_so(action, partner, released);
    };
    // A use goes on to its end; the unit's leaving is shown when the use's own step sees it.
    hooks.on_leave = [] { return false; };
    hooks.on_log = [&](const wstring_t& text) {
        if (!text.empty())
            make_log8_line(action, text);
    };
    hooks.on_passive = [&](std::int32_t kind, bool on) {
        auto shown = std::make_unique<set_pasive_so>();
        shown->unit = unit.serial();
        shown->kind = kind;
        shown->on = on;
        action.suborders.push_back(std::move(shown));
    };
    return hooks;
}

} // namespace

void push_log_by_timing(action_t& action, std::int32_t default_timing, const wstring_t& text,
                        std::int32_t timing)
{
    const std::int32_t effective = timing != 0 ? timing : default_timing;
    if (effective == no_line_timing)
        return;
    std::int32_t moment = effective + moment_offset;
    if (moment < 0 || moment > 8)
        moment = fallback_moment;
    push_line_at(action, moment, text, std::make_index_sequence<9>{});
}

void make_end_hug_so(action_t& action, unit::unit_t& partner, bool released)
{
    logic::queue_view_refresh(partner);
    if (!released) {
        // A unit that was grabbed stays where it is held: its warp does not bring it back.
        if (action.warp)
            action.warp->returns = false;
        return;
    }
    auto end = std::make_unique<end_hug_so>();
    end->partner = partner.serial();
    end->x = partner.area().x0;
    end->z = partner.area().z0;
    end->dir = partner.dir;
    action.suborders.push_back(std::move(end));
    for (subject_t& subject : action.subjects)
        if (subject.id == partner.serial())
            subject.shown_area = partner.area();
    if (action.user.id == partner.serial())
        action.user.shown_area = partner.area();
}

void report_condition_change_suborders(action_t& action, unit::unit_t& unit,
                                       const std::vector<std::int32_t>& before,
                                       const std::vector<std::int32_t>& after,
                                       const std::set<std::int32_t>& excluded,
                                       std::int32_t end_text_flag, std::int32_t default_timing)
{
    const logic::condition_hooks_t hooks = suborder_hooks(action, unit, default_timing);
    logic::report_condition_change(unit, before, after, excluded, end_text_flag, 0, hooks);
}

void remove_hug_and_report_suborders(action_t& action, unit::unit_t& unit)
{
    const data::condition_change_t removed = unit.conditions_for_change().remove(condition_id::hold);
    if (!removed.changed)
        return;
    report_condition_change_suborders(action, unit, removed.ids_before, unit.collect_conditions(),
                                      {condition_id::hold}, 0, 0);
}

void present_hold_release_log(action_t& action, unit::unit_t& unit)
{
    if (const unit_ptr partner = unit::hug_partner(unit))
        remove_hug_and_report_suborders(action, *partner);
    remove_hug_and_report_suborders(action, unit);
    if (auto* npc = unit.as<npc_unit_t>())
        npc->reaction_step_sub(action);
}

} // namespace pellmar::battle::act
