#include "battle/logic/execution_support.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/candidate_filters.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/info/passive_row.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace pellmar::battle::logic {
namespace {

/// The special-move bit of a row and of a `cleanses` passive: such a passive cleanses even
/// where it applies.
constexpr std::int32_t cleanse_special = 0x10;

float centre_distance_sq(stratum::grid_point_t a, stratum::grid_point_t b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

bool has_real_hit(const target_group_t& group)
{
    return std::ranges::any_of(group.units, is_real_hit);
}

/// Every row of `kind` that applies to the unit, from its sources in their order.
std::vector<const info::passiveinf_t*> rows_of(const unit_t& unit, info::passive kind)
{
    return unit.passives(kind);
}

} // namespace

float group_distance_sq(const stratum::grid_rect_t& aim, const unit_t& unit)
{
    return centre_distance_sq(stratum::rect_center(aim), unit.centre());
}

std::int32_t chebyshev_distance(horizontal_t a, horizontal_t b)
{
    return std::max(std::abs(a.x - b.x), std::abs(a.z - b.z));
}

bool is_real_hit(const unit_ptr& unit)
{
    return unit && !unit->is_no_real_target();
}

unit_list_t::const_iterator first_overlapping_hit(const unit_list_t& hits,
                                                  const stratum::grid_rect_t& rect)
{
    return std::ranges::find_if(hits, [&](const unit_ptr& unit) {
        return unit && unit->area().overlaps(rect);
    });
}

group_iterator most_hits_group(std::vector<target_group_t>& groups)
{
    return std::ranges::max_element(groups, std::less<>{}, [](const target_group_t& group) {
        return group.units.size();
    });
}

group_iterator first_group_without_real_hit(std::vector<target_group_t>& groups)
{
    return std::ranges::find_if_not(groups, has_real_hit);
}

group_iterator first_group_with_real_hit(std::vector<target_group_t>& groups)
{
    return std::ranges::find_if(groups, has_real_hit);
}

group_iterator drop_groups_without_real_hit(std::vector<target_group_t>& groups)
{
    return std::stable_partition(groups.begin(), groups.end(), has_real_hit);
}

target_states_t& make_target_records(const unit_list_t& units, target_states_t& records)
{
    for (const unit_ptr& unit : units)
        records.push_back(std::make_unique<act::actor_state_t>(unit));
    return records;
}

std::vector<std::unique_ptr<action_t>>::const_iterator first_action_without_bit2(
    const std::vector<std::unique_ptr<action_t>>& actions)
{
    return std::ranges::find_if(actions, [](const std::unique_ptr<action_t>& action) {
        return !action->row.incidental;
    });
}

std::vector<const info::skillinf_t*> skill_effect_rows(const info::skillinf_t& skill)
{
    std::vector<const info::skillinf_t*> rows;
    for (const info::skillinf_t& row : info::skillinf_equal_range(skill.id | info::extra_rows_bit))
        rows.push_back(&row);
    std::ranges::stable_sort(rows, {}, &info::skillinf_t::sequence);
    const auto later = std::ranges::stable_partition(
        rows, [](const info::skillinf_t* row) { return row->runs_first; });
    rows.insert(later.begin(), &skill);
    return rows;
}

bool row_applies_to(const info::skillinf_t& row, const unit_t& user,
                    const act::actor_state_t& target)
{
    const bool ally = target.unit.get() == &user || user.in_party() == target.unit->in_party();
    return data::flag_filter_t{.ally = ally, .opponent = !ally}.accepts(row);
}

std::vector<std::int32_t> collect_override_values(const unit_t& user,
                                                  const info::skillinf_t& source_row,
                                                  std::int32_t override_flag, info::passive kind)
{
    const bool present = override_flag == 0 ? user.has_passive(kind) : override_flag == 1;
    std::vector<std::int32_t> values;
    if (!present)
        return values;
    for (const info::passiveinf_t* row : rows_of(user, kind))
        if (row->arg_a == source_row.id)
            values.push_back(row->subject);
    return values;
}

bool misses_required(const std::vector<std::int32_t>& values, const act::actor_state_t& target)
{
    return std::ranges::any_of(values,
                               [&](std::int32_t id) { return !target.unit->has_condition(id); });
}

bool misses_all(const std::vector<std::int32_t>& values, const act::actor_state_t& target)
{
    return !values.empty() && std::ranges::none_of(values, [&](std::int32_t id) {
        return target.unit->has_condition(id);
    });
}

std::deque<std::int32_t> collect_unseen_cells(const info::skillinf_t& source_row,
                                              const unit_t& user)
{
    std::deque<std::int32_t> cells;
    if (!source_row.affects_opponents || !user.is_concealed())
        return cells;
    for (const horizontal_t cell : user.area())
        cells.push_back(stratum::grid_index(cell));
    return cells;
}

void cleanse_passive_160(const use_context_t& context, act::action_t& order,
                         act::actor_state_t& record)
{
    unit_t& unit = *record.unit;
    const info::skillinf_t* row = context.first_row;
    std::vector<std::int32_t> keys; // In the order in which the passives come; each once.
    for (const info::passiveinf_t* entry : rows_of(unit, info::passive::cleanses)) {
        const bool applies =
            row && data::passive_applies_to_row(*row, static_cast<std::uint32_t>(entry->arg_b));
        const bool special =
            row && (entry->arg_b & cleanse_special) != 0 && row->special_move;
        if ((!applies || special) && std::ranges::find(keys, entry->arg_a) == keys.end())
            keys.push_back(entry->arg_a);
    }
    const std::vector<std::int32_t> before = unit.collect_conditions();
    bool removed = false;
    for (const std::int32_t key : keys)
        removed = unit.conditions_for_change().remove(key).changed || removed;
    if (!removed)
        return;
    record.changed = true;
    act::report_condition_change_suborders(order, unit, before, unit.collect_conditions(), {},
                                           -4, 0);
}

void filter_reaction_candidates(unit_t& target, std::vector<const info::passiveinf_t*>& candidates)
{
    const skill_restrictions_t sets = skill_restrictions(target, restriction_scope::answer);
    const std::set<std::int32_t>& excluded = sets.first;
    const std::set<std::int32_t>& gated = sets.second;
    auto* npc = dynamic_cast<npc_unit_t*>(&target);
    ai_t* ai = npc ? &npc->get_ai() : nullptr;
    // A computer-driven target arms its gate whether or not any answer is gated.
    if (ai)
        ai->once_only_armed = true;

    const auto key_of = [](const info::passiveinf_t* entry) {
        return entry->kind == info::passive::reaction_skill ||
                       entry->kind == info::passive::once_only
                   ? entry->subject
                   : entry->arg_a;
    };
    std::erase_if(candidates, [&](const info::passiveinf_t* entry) {
        const std::int32_t key = key_of(entry);
        if (excluded.contains(key))
            return true;
        if (!gated.contains(key))
            return false;
        if (!ai)
            return true;
        return !ai->once_only_used.contains(key);
    });
}

void shuffle_candidates(xorshift32_t& stream, std::vector<const info::passiveinf_t*>& candidates)
{
    Xorshift::shuffle(stream, candidates);
}

bool reaction_allowed(unit_t& unit, std::int32_t id, std::int32_t count)
{
    auto* npc = dynamic_cast<npc_unit_t*>(&unit);
    if (count == 0 || !npc)
        return true;
    ai_t& ai = npc->get_ai();
    ai.once_only_armed = true;
    const bool known = ai.once_only_used.contains(id);
    return count > 0 ? known : !known;
}

alert_answers_t alert_answers(const std::vector<const info::passiveinf_t*>& rows)
{
    alert_answers_t answers;
    for (const info::passiveinf_t* row : rows) {
        const std::int16_t reach = info::low_half(row->subject);
        const std::int32_t sight = info::high_half(row->subject);
        for (const std::int32_t skill : {row->arg_a, row->arg_b, row->arg_c}) {
            if (skill == no_int_value)
                break;
            if (!info::find_skillinf(skill))
                continue;
            const auto [entry, added] = answers[sight].try_emplace(skill, reach);
            if (!added && entry->second < reach)
                entry->second = reach;
        }
    }
    return answers;
}

std::unique_ptr<reaction_t> make_reaction(const unit_ptr& subject, const unit_ptr& source)
{
    return std::make_unique<reaction_t>(reaction_t{subject, source, 0, nullptr, 0});
}

std::unique_ptr<reaction_t> make_reaction(const unit_ptr& subject, const unit_ptr& source,
                                          const info::skillinf_t* row, std::int32_t text)
{
    return std::make_unique<reaction_t>(reaction_t{subject, source, 0, row, text});
}

std::unique_ptr<reaction_t> make_reaction(const unit_ptr& unit, const info::skillinf_t* row,
                                          std::int32_t text)
{
    return make_reaction(unit, unit, row, text);
}

std::unique_ptr<thrown_item_t> make_placed_throw(std::int32_t item_id, float distance,
                                                 horizontal_t start, horizontal_t landing,
                                                 horizontal_t destination,
                                                 std::shared_ptr<const void> parameters,
                                                 float height, float factor, double speed_ratio,
                                                 bool strong)
{
    auto record = std::make_unique<thrown_item_t>();
    *record = {.item_id = item_id,
               .distance = distance,
               .start = start,
               .landing = landing,
               .destination = destination,
               .throw_parameters = std::move(parameters),
               .height = height,
               .factor = factor,
               .speed_ratio = speed_ratio,
               .mode = throw_mode::placed,
               .strong = strong};
    return record;
}

std::unique_ptr<thrown_item_t> make_lost_throw(std::int32_t item_id, float distance,
                                               horizontal_t start, horizontal_t landing,
                                               std::int32_t mode,
                                               std::shared_ptr<const void> parameters,
                                               float height, float factor, double speed_ratio,
                                               bool strong)
{
    auto record = make_placed_throw(item_id, distance, start, landing, landing,
                                    std::move(parameters), height, factor, speed_ratio, strong);
    record->mode = mode;
    return record;
}

bool consume_item_entry(const use_context_t& context, std::optional<std::size_t>& index,
                        act::action_t& order, data::item_list_t& bag)
{
    if (!index || *index >= bag.size())
        return false;
    const data::item_t& entry = bag[*index];
    if (entry.id != context.item_id || entry.is_stuck())
        return false;
    if (!order.items)
        order.items = std::make_unique<std::vector<std::int32_t>>();
    order.items->push_back(entry.id);
    // One piece goes: the entry with it when it was equipment or the last of its stack.
    bag.erase(*index);
    index.reset();
    return true;
}

void react_watch_list(system_t& system, order_list_t& orders, const unit_t& user)
{
    auto& watchers = system.sighting.watchers;
    for (auto entry = watchers.begin(); entry != watchers.end();) {
        if (const npc_ptr watcher = entry->lock()) {
            watcher->reaction_step(orders, true, &user);
            ++entry;
        } else {
            entry = watchers.erase(entry);
        }
    }
}

std::int32_t memo_row_test(std::int32_t value, const info::skillinf_t* row, const unit_t& user,
                           const act::actor_state_t& target, row_memo_t& memo,
                           const row_test_t& test, std::int32_t extra)
{
    constexpr std::int32_t not_aimed = 3;
    if (!row || !row_applies_to(*row, user, target))
        return not_aimed;
    if (const auto known = memo.find(row); known != memo.end())
        return known->second;
    const std::int32_t result = test(value, *row, target, extra);
    memo.emplace(row, result);
    return result;
}

bool memo_row_gate(row_gate_record_t& record, const info::skillinf_t* row, const unit_t& user,
                   const act::actor_state_t& target, row_memo_t& memo, const row_test_t& test,
                   bool store)
{
    switch (memo_row_test(0, row, user, target, memo, test, 0)) {
    case 0: record.flag = true; return true;
    case 1:
        if (store)
            record.ids.insert(row->id);
        return true;
    case 3: return false;
    default: return true;
    }
}

} // namespace pellmar::battle::logic
