// The hooks of a condition change, bound to suborders of the skill use that made it.

#include "battle/act/condition_suborders.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_report.h"
#include "battle/act/actor_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/passive_queries.h"
#include "data/state/status.h"
#include "battle/interface/motion/warp.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"

#include <utility>

namespace pellmar::battle::act {

namespace {

/// How long the player's old partner takes to fade when the player changes forms.
constexpr double companion_fade = 0.5;
/// The auras that a change of form switches: the mutant's, and the proximity aura.
constexpr std::int32_t proximity_aura = 2;
constexpr std::int32_t mutant_aura = 5;
/// The default timing of the uses whose changes of look show at their very start.
constexpr std::int32_t at_start_timing = -4;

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

void push_change_aura_so(action_t& action, const unit::unit_t& unit, std::int32_t aura, bool on)
{
    const Interface::aura_param_t size = aura_size(unit);
    auto shown = std::make_unique<change_aura_so>();
    shown->unit = unit.serial();
    shown->aura = aura;
    shown->aura_a = size.a;
    shown->aura_b = size.b;
    shown->on = on;
    action.suborders.push_back(std::move(shown));
}

logic::condition_hooks_t suborder_hooks(action_t& action, unit::unit_t& unit,
                                        const std::int32_t& default_timing)
{
    logic::condition_hooks_t hooks;
    hooks.on_appearance = [&](std::int32_t shape, float mutant_scale, float shrink_scale,
                              bool mutant_shown, bool quiet, Interface::marker_kind_t marker,
                              const footer_value_t& footer) {
        build_show_hp_tp(action, unit, default_timing,
                         {shape, mutant_scale, shrink_scale, mutant_shown, quiet, marker}, footer);
    };
    hooks.on_aura = [&](bool on) { push_change_aura_so(action, unit, proximity_aura, on); };
    hooks.on_form_swap = [&](bogey_ptr&&, std::shared_ptr<void>&& holder,
                             bogey_ptr&& old_companion) {
        if (old_companion) {
            auto gone = std::make_unique<erase_actor_t>();
            gone->unit = old_companion->serial();
            gone->fade = companion_fade;
            action.suborders.push_back(std::move(gone));
        }
        if (holder)
            action.suborders.push_back(
                std::make_unique<discard_object_t<timing_kind::impact>>(std::move(holder)));
    };
    hooks.on_disguise = [&](bool) { build_actor_condition_so(action, unit, 0); };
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

void build_show_hp_tp(action_t& action, const unit::unit_t& unit, std::int32_t default_timing,
                      const look_change_t& look, const footer_value_t& footer)
{
    auto hp = std::make_unique<show_hp_t>();
    hp->flags = unit.flags.bits;
    hp->unit = unit.serial();
    // Capped, as every gauge reads them: an unhurt enemy holds the largest double.
    hp->hp = unit.capped_value();
    hp->max_hp = unit.max_hp();
    hp->pinch = unit.is_in_pinch();
    action.suborders.push_back(std::move(hp));

    auto shown = std::make_unique<modify_actor_s>();
    shown->unit = unit.serial();
    shown->area = unit.area();
    shown->shape = look.shape;
    shown->shape_a = look.mutant_scale;
    shown->shape_b = look.shrink_scale;
    shown->shape_flag = look.mutant_shown;
    shown->quiet = look.quiet;
    shown->marker = look.marker;
    shown->footer = footer;
    shown->now = default_timing == at_start_timing;
    action.suborders.push_back(std::move(shown));

    push_change_aura_so(action, unit, mutant_aura, look.mutant_shown);

    if (unit.is_player()) {
        auto tp = std::make_unique<show_tp_t>();
        tp->unit = unit.serial();
        tp->tp = data::party_hunger();
        tp->max_tp = data::party_hunger_max();
        tp->restart = true;
        action.suborders.push_back(std::move(tp));
    }
}

void build_actor_condition_so(action_t& action, const unit::unit_t& unit, std::int32_t mode)
{
    auto badges = std::make_unique<actor_condition_so>();
    badges->unit = unit.serial();
    badges->at_t3 = mode == 2;
    badges->badges = badge_ids(unit);
    badges->modifiers = condition_auras(unit);
    action.suborders.push_back(std::move(badges));
}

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
    end->unit = partner.serial();
    end->cell = partner.area().first();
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

void report_subject_condition_change(action_t& action, actor_state_t& subject,
                                     const std::vector<std::int32_t>& before,
                                     const std::vector<std::int32_t>& after,
                                     const std::set<std::int32_t>& excluded,
                                     std::int32_t default_timing)
{
    subject.changed = true;
    report_condition_change_suborders(action, *subject.unit, before, after, excluded, 0,
                                      default_timing);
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
    if (auto* npc = unit.as<npc_unit_t>()) {
        npc->shown = false;
        npc->reaction_step_sub(action);
    }
}

} // namespace pellmar::battle::act
