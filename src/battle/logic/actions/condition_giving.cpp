#include "battle/logic/actions/condition_giving.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <limits>
#include <set>

namespace pellmar::battle::logic {
namespace {

constexpr std::int32_t unlimited = std::numeric_limits<std::int32_t>::max();
/// A bound of the duration table that stands for "never ends".
constexpr std::int16_t open_bound = 0x7FFF;
/// The equipment that wear and tear works on.
constexpr info::unit_kind worn_kind = info::unit_kind::weapon;

std::int32_t saturated(std::int64_t value)
{
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), unlimited));
}

/// Wear and tear takes a weapon's refining down to minus the limit of refining, and no further.
std::int32_t wear_floor()
{
    return -btconfig_int(config::entry::refine_limit, 99);
}

int duration_class(const unit_t& target, const info::conditioninf_t& row)
{
    const int base = target.flags.unit_class();
    if (base == unit_class::enemy && row.longer_on_boss_floors &&
        target.system().floor_info.kind() == info::floor_kind::boss)
        return unit_class::boss;
    return base;
}

std::int32_t table_duration(const unit_t& target, const info::conditioninf_t& row,
                            std::int32_t index)
{
    const auto& range = row.durations[std::clamp(index, 0, 1)][duration_class(target, row)];
    const auto bound = [](std::int16_t v) { return v == open_bound ? unlimited : v; };
    const std::int32_t low = bound(range.min);
    const std::int32_t high = bound(range.max);
    if (low == high)
        return low;
    return Xorshift::uniform_int(duration_engine(), std::min(low, high), std::max(low, high));
}

/// A condition from no one counts as from neither the party nor its companions.
bool counts_as_giver_side(const unit_t* giver, const unit_t& target)
{
    if (giver && giver->is_player())
        return target.is_player();
    if (giver && giver->is_companion())
        return target.is_companion();
    return target.is_hostile();
}

std::int32_t adjusted_duration(const unit_t* giver, const unit_t& target,
                               const info::conditioninf_t& row, std::int32_t duration,
                               std::int32_t bonus)
{
    if (row.never_ticks)
        return duration;
    std::int64_t turns = duration;
    if (turns >= 1 && bonus != 0)
        turns = std::max<std::int64_t>(1, turns + bonus);
    turns += counts_as_giver_side(giver, target) ? row.same_side_turns : row.other_side_turns;
    if (row.id == condition_id::slow && !target.is_player())
        turns *= 2;
    return saturated(turns);
}

void remember_giver(const unit_t& giver, const unit_t& target, std::int32_t id)
{
    data::condition_giver_t* slot = nullptr;
    if (id == condition_id::poison)
        slot = &data::dungeon_state_for_change().poison_giver;
    else if (id == condition_id::hold && target.is_player())
        slot = &data::dungeon_state_for_change().hold_giver;
    if (slot)
        *slot = {giver.base_id(), giver.flags.bits};
}

void remove_displaced(unit_t& target, const info::conditioninf_t& row)
{
    data::condition_table_t& table = target.conditions_for_change();
    for (const std::int32_t id : row.removed_ids)
        if (id != 0)
            table.remove(id);
    if (row.cleanses_warded && target.has_passive(info::passive::ward))
        table.remove_curable();
    if (row.ends_lurking)
        table.remove(condition_id::lurking);
}

/// What a condition's log line says, and what it makes the target cry out.
struct line_entry_t {
    std::int32_t id;
    std::int32_t text;
    char group; ///< 'A' gives a kind, 'C' a mark, 'B' neither.
    std::int32_t kind;
};

constexpr line_entry_t line_table[] = {
    {condition_id::poison, 25, 'A', 18},       {condition_id::paralysis, 28, 'A', 19},
    {condition_id::confusion, 31, 'A', 20},    {condition_id::sleep, 34, 'A', 21},
    {condition_id::silence, 37, 'B', 0},       {condition_id::blindness, 40, 'A', 23},
    {condition_id::hold, 157, 'B', 0},         {condition_id::slow, 43, 'A', 25},
    {condition_id::haste, 46, 'C', 0},         {condition_id::attack_up, 51, 'C', 0},
    {condition_id::attack_down, 60, 'B', 0},   {condition_id::defence_up, 54, 'C', 0},
    {condition_id::defence_down, 62, 'B', 0},  {condition_id::magic_up, 57, 'C', 0},
    {condition_id::magic_down, 64, 'B', 0},    {condition_id::seal, 66, 'B', 0},
    {condition_id::polymorph, 77, 'B', 0},     {condition_id::focus, 48, 'C', 0},
    {condition_id::attack_drained, 60, 'B', 0}, {condition_id::magic_drained, 64, 'B', 0},
    {condition_id::barrier, 174, 'C', 0},      {condition_id::regeneration, 69, 'C', 0},
    {condition_id::frailty, 192, 'B', 0},      {condition_id::frenzy, 195, 'C', 0},
    {condition_id::fear, 80, 'B', 0},          {condition_id::mirror, 230, 'C', 0},
    {condition_id::form_swap, 271, 'B', 0},    {condition_id::shrink, 277, 'C', 0},
    {condition_id::keen, 280, 'C', 0},
};

/// The same-side mark of a condition line.
constexpr std::int32_t same_side_mark = 39;

bool same_side_for_marks(unit_flags_t a, unit_flags_t b)
{
    const auto low = [](unit_flags_t f) { return (f.bits & 0xFF) != 0; };
    const auto second = [](unit_flags_t f) { return (f.bits & 0xFF00) != 0; };
    return low(a) == low(b) || second(a) == second(b);
}

bool wear_equipment(action_t& action, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    data::item_list_t& items = data::party_items_for_change();
    bool worn = false;
    for (data::item_t& item : items) {
        if (!item.is_worn() || item.wearer != unit.info_id() || item.kind() != worn_kind ||
            item.refine <= wear_floor())
            continue;
        --item.refine;
        bt_text_t line = bt_text_expand(85);
        data::item_display_name_count(line, item);
        if (!line.empty())
            act::push_show_log<4>(action.presentation, line.text());
        unit.drop_caches();
        worn = true;
    }
    return worn;
}

} // namespace

base_add_condition_t::roll base_add_condition_t::condition_roll(act::actor_state_t&,
                                                                const info::conditioninf_t&)
{
    return roll::resistible;
}

bool can_give_condition(const action_t& action, const act::actor_state_t& target,
                        const info::conditioninf_t* row)
{
    return can_give_condition(*action.user.unit, target, row);
}

bool can_give_condition(const unit_t& user, const act::actor_state_t& target,
                        const info::conditioninf_t* row)
{
    if (!row || !target.unit->is_alive())
        return false;
    const unit_t& unit = *target.unit;
    if (row->id == condition_id::rust) {
        if (!unit.is_player())
            return false;
        return std::ranges::any_of(data::party_items(), [&](const data::item_t& item) {
            return item.is_worn() && item.kind() == worn_kind && item.wearer == unit.info_id() &&
                   item.refine > wear_floor();
        });
    }
    if (unit.row().scenery || (row->not_on_companions && unit.is_companion()) ||
        (row->warded_off && unit.has_passive(info::passive::ward)))
        return false;
    if (row->id == condition_id::hold)
        return !unit.is_in_hold() && !user.is_in_hold();
    return true;
}

bool resist_condition(base_add_condition_t& action, act::actor_state_t& target,
                      const info::conditioninf_t& row, bool forced)
{
    using roll = base_add_condition_t::roll;
    if (forced)
        return action.condition_roll(target, row) != roll::fails;
    const unit_t& unit = *target.unit;
    const int unit_class = unit.flags.unit_class();
    double sum = 0.0;
    bool immune = false;
    unit.any_passive(info::passive::condition_resist, [&](const info::passiveinf_t& passive) {
        if (passive.subject != row.id && !(passive.subject == no_int_value && row.resistible))
            return false;
        const float rate = passive.for_class(unit_class);
        sum += rate;
        immune = immune || rate >= 1.0f;
        return immune;
    });
    if (immune)
        return false;
    if (unit.is_player() && row.can_be_shrugged_off() && row.id != condition_id::rust &&
        unit.has_condition(row.id) &&
        chance_on(rule_engine(unit_class), btconfig_float(config::entry::shrug_off_chance, 0.0f)))
        return false;
    switch (action.condition_roll(target, row)) {
    case roll::certain: return true;
    case roll::fails: return false;
    case roll::resistible: break;
    }
    const double resisted = sum;
    action.user.unit->any_passive(info::passive::condition_power,
                                  [&](const info::passiveinf_t& passive) {
                                      const double f = passive.amount;
                                      if ((passive.subject == row.id ||
                                           passive.subject == no_int_value) &&
                                          f != 0.0)
                                          sum -= (f - 1.0) * resisted / f;
                                      return false;
                                  });
    return !chance_on(rule_engine(unit_class), sum);
}

add_result_t add_condition_to_unit(unit_t& giver, unit_t& target, const info::conditioninf_t& row,
                                   std::int32_t index, std::int32_t duration, std::int32_t bonus)
{
    return add_condition_to_unit(&giver, target, row, index, duration, bonus);
}

add_result_t add_condition_to_unit(unit_t* giver, unit_t& target, const info::conditioninf_t& row,
                                   std::int32_t index, std::int32_t duration, std::int32_t bonus)
{
    if (duration == duration_from_table)
        duration = table_duration(target, row, index);
    duration = adjusted_duration(giver, target, row, duration, bonus);
    if (auto* valet = target.as<valet_unit_t>();
        valet && valet->get_ai().shorten_conditions && duration > 0)
        --duration;

    const bool had_facing_condition = target.has_condition(condition_id::blindness);
    const bool had_hold = target.has_condition(condition_id::hold);
    add_result_t result;
    data::condition_change_t change = target.conditions_for_change().add(row, duration);
    result.added = change.changed;
    result.keys_before = change.changed ? std::move(change.ids_before) : target.collect_conditions();
    if (result.added) {
        if (giver)
            remember_giver(*giver, target, row.id);
        remove_displaced(target, row);
    }
    if (had_facing_condition != target.has_condition(condition_id::blindness))
        push_moved_object(target);
    // A unit that holds itself (a trap's skill is used by the one who met it) clings to no one:
    // the hold only keeps it in place until it runs out.
    if (giver && giver != &target && !had_hold && target.has_condition(condition_id::hold))
        result.facing = stratum::opposite_dir(unit::hug_link(target, *giver));
    return result;
}

give_result_t give_condition(action_t& action, act::unit_t* subject, act::actor_state_t& target,
                             const info::conditioninf_t& row, std::int32_t index,
                             std::int32_t duration, std::int32_t bonus, bool want_kind,
                             const wstring_t& first_log, const wstring_t& second_log)
{
    unit_t& unit = *target.unit;
    if (row.id == condition_id::rust) {
        if (!unit.is_player())
            return {};
        wear_equipment(action, target);
        target.affected = true;
        return {true, true};
    }
    unit_t& giver = *action.user.unit;
    const bool had = unit.has_condition(row.id);
    const add_result_t added = add_condition_to_unit(giver, unit, row, index, duration, bonus);
    if (added.added) {
        if (row.id == condition_id::hold)
            action.user.holder_mark = true;
        if (row.marked) {
            if (target.lowest_flagged_condition == 0 || target.lowest_flagged_condition > row.id)
                target.lowest_flagged_condition = row.id;
            ++target.flagged_condition_count;
        }
        if (row.warded_off)
            target.had_marked_condition = true;
    }
    if (auto* npc = unit.as<npc_unit_t>(); npc && !had && unit.has_condition(row.id)) {
        if (row.id == condition_id::slow)
            npc->get_logic_log().resting = 0;
        const auto group = [](const unit_t& u) { return u.is_player() ? 0 : u.is_companion() ? 1 : 2; };
        if (row.id == condition_id::haste && group(giver) == group(unit))
            npc->get_ai().same_group_condition = true;
    }
    if (!first_log.empty())
        act::push_show_log<4>(action.presentation, first_log);
    if (added.added && !second_log.empty())
        act::push_show_log<4>(action.presentation, second_log);
    if (added.facing != stratum::dir::none) {
        const stratum::dir_t before = giver.dir;
        giver.dir = added.facing;
        for (act::subject_t& each : action.presentation.subjects)
            if (each.id == unit.serial())
                pull_hold_partner_for(action.presentation, unit);
        action.presentation.user.shown_area = giver.area();
        if (giver.dir != before)
            action.presentation.user.settle_dir = giver.dir;
        auto hug = std::make_unique<act::begin_hug_so>();
        hug->unit = unit.serial();
        hug->partner = giver.serial();
        action.presentation.suborders.push_back(std::move(hug));
    }
    report_condition_change(action, target, row, added.keys_before, want_kind, subject);
    if (added.added)
        target.affected = true;
    return {true, added.added};
}

bool give_condition_quiet(action_t& action, act::unit_t* subject, act::actor_state_t& target,
                          const info::conditioninf_t& row, std::int32_t index,
                          std::int32_t duration, std::int32_t bonus, bool want_kind)
{
    return give_condition(action, subject, target, row, index, duration, bonus, want_kind).added;
}

condition_line_t condition_line(const unit_t& unit, const info::conditioninf_t& row,
                                bool want_kind, bool present, bool had_before)
{
    if (!present)
        return {};
    const auto entry = std::ranges::find(line_table, static_cast<std::int32_t>(row.id), &line_entry_t::id);
    if (entry == std::end(line_table))
        return {};
    bt_text_t text = unit_text(had_before ? entry->text : entry->text + 1, unit);
    if (row.id == condition_id::form_swap) {
        const std::int32_t id = unit.info_id();
        text.number(id == 10 ? 20 : id == 20 ? 10 : id);
    }
    condition_line_t line{text.text()};
    if (entry->group == 'A' && (want_kind || !had_before))
        line.kind = entry->kind;
    if (entry->group == 'C')
        line.mark = true;
    return line;
}

void report_condition_change(action_t& action, act::actor_state_t& target,
                             const info::conditioninf_t& row,
                             const std::vector<std::int32_t>& keys_before, bool want_kind,
                             act::unit_t* subject)
{
    unit_t& unit = *target.unit;
    const bool present = unit.has_condition(row.id);
    const bool had_before = std::ranges::binary_search(keys_before, static_cast<std::int32_t>(row.id));
    if (row.id == condition_id::blindness && present && !had_before) {
        // Anywhere but where it faces now.
        std::int32_t dir = Xorshift::uniform_int(duration_engine(), 0, 6);
        if (dir == unit.dir)
            dir = 7;
        unit.dir = static_cast<stratum::dir_t>(dir);
        if (auto* reached = dynamic_cast<act::subject_t*>(subject))
            reached->dir = unit.dir;
    }
    // What the new condition's own line tells already: itself, and what it took away.
    std::set<std::int32_t> told;
    if (present) {
        told.insert(row.id);
        for (const std::int32_t removed : row.removed_ids)
            if (removed != 0)
                told.insert(removed);
        const condition_line_t line = condition_line(unit, row, want_kind, present, had_before);
        if (!line.text.empty())
            act::push_show_log<4>(action.presentation, line.text);
        if (subject && unit.row().voiced && (line.kind != 0 || line.mark)) {
            if (line.kind != 0)
                subject->voice_candidates.push_back(line.kind);
            else if (&unit != action.user.unit.get() &&
                     same_side_for_marks(unit.flags, action.user.unit->flags))
                subject->voice_candidates.push_back(same_side_mark);
        }
    }
    act::report_subject_condition_change(action.presentation, target, keys_before,
                                         unit.collect_conditions(), told, 0);
}

void show_badges(act::action_t& presentation, act::actor_state_t& target)
{
    target.changed = false;
    auto badges = std::make_unique<act::actor_condition_so>();
    badges->unit = target.unit->serial();
    badges->modifiers = condition_auras(*target.unit);
    badges->badges = badge_ids(*target.unit);
    presentation.suborders.push_back(std::move(badges));
}

} // namespace pellmar::battle::logic
