#include "battle/logic/actions/summon_support.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/unit_list.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/deaths.h"
#include "battle/logic/log_names.h"
#include "battle/setup_steps.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/party.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <set>

namespace pellmar::battle::logic {
namespace {

namespace text_id {
enum : std::int32_t { joins = 93, sent_back = 238, joins_by = 243, joins_as = 248 };
}

template <class Engine>
const info::unitinf_t* const* pick_from(Engine& state, const weighted_table_t& table)
{
    if (table.entries.empty())
        return nullptr;
    double x = Xorshift::canonical(state) * table.total;
    for (const info::weighted_row_t& entry : table.entries) {
        if (entry.weight >= x)
            return &entry.row;
        x -= entry.weight;
    }
    return &table.entries.back().row;
}

/// Ends the hold condition of a unit that leaves, so that both ends show it.
void end_hold_for_leaving(act::action_t& presentation, unit_t& unit)
{
    if (!unit.hug && unit.held_by.expired())
        return;
    if (!unit.conditions().has(condition_id::hold))
        return;
    const std::vector<std::int32_t> before = unit.collect_conditions();
    std::vector<std::int32_t> after = before;
    std::erase(after, condition_id::hold);
    act::report_condition_change_suborders(presentation, unit, before, after, {}, 0, 0);
}

bool on_floor(const system_t& system, const unit_t& unit)
{
    return system.units.by_serial(unit.serial()) != nullptr;
}

} // namespace

horizontal_t valet_cell(unit_t& unit)
{
    const std::shared_ptr<unit::hug_t> record = unit.hug ? unit.hug : unit.held_by.lock();
    if (!record)
        return unit.position();
    record->refresh();
    return record->position;
}

double weighted_table_t::sum(const std::vector<info::weighted_row_t>& entries)
{
    double total = 0.0;
    for (const info::weighted_row_t& entry : entries)
        total += entry.weight;
    return total;
}

const info::unitinf_t* const* weighted_table_t::pick(xorshift32_t& state,
                                                     const weighted_table_t& table)
{
    return pick_from(state, table);
}

const info::unitinf_t* const* weighted_table_t::pick64(xorshift64_t& state,
                                                       const weighted_table_t& table)
{
    return pick_from(state, table);
}

act::valet_panel_t joined_valet_panel(const valet_unit_t& companion)
{
    return {.data_id = companion.info_id(),
            .level = companion.level(),
            .hp = companion.hp(),
            .max_hp = companion.max_hp(),
            .unit = companion.serial(),
            .order = companion.follow_key.order,
            .trailing = companion.follow_key.late};
}

unit_ptr leading_unit(const system_t& system)
{
    if (valet_ptr first = system.companions.first_companion(true))
        return first;
    player_ptr player = system.active_player();
    return player && player->is_alive() ? player : nullptr;
}

std::vector<unit_ptr> companions_on_field(const system_t& system, bool alive_only)
{
    std::vector<unit_ptr> out = system.companions.collect_companions(alive_only);
    std::erase_if(out, [&](const unit_ptr& unit) { return !on_floor(system, *unit); });
    return out;
}

void note_arrived(system_t& system, unit_t& unit, bool act_now)
{
    if (auto* npc = unit.as<npc_unit_t>()) {
        ai_t& ai = npc->get_ai();
        ai.shorten_conditions = true;
        if (!act_now)
            ai.acted = ai.has_moved = ai.sticky_wait = ai.sits_out = true;
    }
    system.queues.arrivals.push_back(unit.shared_self());
}

spawned_valet_t spawn_valet(system_t& system, std::int32_t id, std::int32_t skill,
                            horizontal_t near, horizontal_t cell, bool group)
{
    if (id == 0 || system.companions.find_unit(id, true) || !system.active_player() ||
        !info::find_unitinf(id))
        return {};
    auto token = std::make_shared<int>(0);
    horizontal_t anchor = near;
    if (!anchor.has_value()) {
        const unit_ptr leader = leading_unit(system);
        anchor = leader ? leader->position() : horizontal_t::none();
    }
    companion_request_t request{.facing_exact = true,
                                .cell = cell,
                                .hide_target = token,
                                .keep_hp = false,
                                .group = group};
    // One that was sent back earlier in the use is no longer on the floor, but still listed.
    if (const valet_ptr gone = system.companions.find_unit(id, false); gone && !gone->is_alive())
        gone->refresh_state();
    const spawned_companion_t made = spawn_companion(system, id, skill, anchor, 0, request);
    if (!made.companion)
        return {};
    note_arrived(system, *made.companion, false);
    return {std::move(token), made.companion};
}

valet_ptr summon_valet(action_t& action, target_states_t& records, std::int32_t id,
                       std::int32_t skill, horizontal_t near, horizontal_t cell,
                       std::int32_t text_kind, std::int32_t other, act::actor_state_t** record)
{
    spawned_valet_t made = spawn_valet(action.system, id, skill, near, cell, other == 1);
    if (!made.companion)
        return nullptr;
    valet_unit_t& companion = *made.companion;
    act::actor_state_t& state =
        *records.emplace_back(std::make_unique<act::actor_state_t>(companion.shared_self()));
    if (record)
        *record = &state;
    act::action_t& presentation = action.presentation;
    presentation.suborders.push_back(
        std::make_unique<act::discard_object_t<3>>(std::move(made.token)));
    auto panel = std::make_unique<act::add_valet_cockpit_so>();
    panel->panel = joined_valet_panel(companion);
    presentation.suborders.push_back(std::move(panel));
    act::push_show_log<3>(presentation, valet_join_text(text_kind, companion, other));
    return made.companion;
}

wstring_t valet_join_text(std::int32_t kind, const unit_t& companion, std::int32_t other)
{
    if (kind == 1 && other != 0 && other != 1) {
        bt_text_t text = bt_text_expand(text_id::joins_by);
        text.string(bt_name(other));
        return log_append_unit_name(text, companion).text();
    }
    if (kind == 2) {
        bt_text_t text = bt_text_expand(text_id::joins_as);
        bt_text_format(text, text_tag::str, bt_name(other));
        return log_append_unit_name(text, companion).text();
    }
    bt_text_t text = bt_text_expand(text_id::joins);
    return log_append_unit_name(text, companion).text();
}

void dismiss_valets(action_t& action, std::vector<unit_ptr>& units, bool quiet)
{
    act::action_t& presentation = action.presentation;
    for (unit_ptr& unit : units) {
        if (!unit)
            continue;
        act::subject_t& subject = find_or_add_subject(presentation, *unit);
        if (subject.hits == 1)
            continue;
        if (subject.hits == 0)
            subject.hits = 2;
        end_hold_for_leaving(presentation, *unit);
        unit->conditions_for_change().clear();
        // It leaves the floor without a defeat: no death pose, no line of its fall.
        subject.fate = removed_word;
        action.system.units.erase(unit->serial());
        clear_guest_conditions(*unit);
        unit->set_hp(0.0);
        if (!quiet)
            act::push_show_log<3>(presentation, unit_text(text_id::sent_back, *unit).text());
        act::collect_unit_with_partner(presentation, *unit);
        unit.reset();
    }
}

void clear_guest_conditions(unit_t& unit)
{
    // Each passive that marks a guest names the guest condition, whatever its own words hold.
    std::set<std::int32_t> ids;
    for (const info::passiveinf_t* passive [[maybe_unused]] : unit.passives(info::passive::summoned))
        ids.insert(condition_id::guest);
    for (const std::int32_t id : ids)
        unit.conditions_for_change().remove(id);
}

std::vector<unit_ptr>::iterator keep_guest_valets(std::vector<unit_ptr>::iterator first,
                                                  std::vector<unit_ptr>::iterator last)
{
    return std::stable_partition(first, last, [](const unit_ptr& unit) {
        const auto* companion = unit ? unit->as<valet_unit_t>() : nullptr;
        return companion && companion->is_alive() &&
               (companion->is_guest() || companion->has_passive(info::passive::summoned));
    });
}

data::level_state_t reference_level_state(const action_t& action, const unit_t& reference)
{
    if (action.row.params[2] != 0 && action.system.active_player())
        return data::player_record();
    if (const auto* companion = reference.as<valet_unit_t>())
        return companion->level_state();
    if (reference.is_player())
        return data::player_record();
    data::level_state_t state{1, 1, 0};
    state.set_level(reference.level(), data::uncapped_level);
    return state;
}

std::int32_t adopt_guest_level(std::int32_t id, const action_t& action, const unit_t& reference)
{
    data::valet_t* valet = data::ensure_valet_record(id).valet;
    if (!valet)
        return 0;
    const info::unitinf_t* row = info::find_unitinf(id);
    if (!row || !row->guest)
        return -1;
    valet->state.assign(reference_level_state(action, reference));
    return 1;
}

} // namespace pellmar::battle::logic
