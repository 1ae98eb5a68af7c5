// The AI's candidate skills narrowed, its choices remembered, and its trial moves undone.

#include "battle/logic/candidate_filters.h"

#include "battle/logic/ai_record.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/unit.h"
#include "data/info/passive_row.h"
#include "data/info/skill_row.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <set>

namespace pellmar::battle::logic {

namespace {

using id_set_t = std::set<std::int32_t>;

/// A passive of the chance seal: whether the unit's gate lets it seal the skill at once, and
/// otherwise whether the roll kept for the skill (made now, when there is none) seals it.
bool sealed_by_roll(const unit_t& unit, ai_t& ai, const info::passiveinf_t& row)
{
    const bool gate = unit.flags.in_party() ? ai.seal_gate_b != 0
                      : row.arg_b != 0      ? (ai.seal_gate_a & 1) != 0
                                            : ai.seal_gate_a != 0;
    if (!gate)
        return true;
    if (row.amount <= 0.0f)
        return false;
    auto cached = ai.roll_cache.find(row.subject);
    if (cached == ai.roll_cache.end())
        cached = ai.roll_cache.emplace(row.subject, ai.order_stream.bernoulli(row.amount)).first;
    return cached->second;
}

/// The seals that only a unit with the flag of the strong has.
void strong_unit_restrictions(unit_t& unit, skill_restrictions_t& sets)
{
    const double max_hp = unit.max_hp();
    const double ratio = max_hp > 0.0 ? unit.clamp_to_hp(max_hp) / max_hp : 0.0;
    for (const info::passiveinf_t* row : unit.passives(info::passive::sealed_by_hp)) {
        if (!(row->amount < ratio && ratio <= row->rate))
            sets.first.insert(row->subject);
    }
    const data::dung2_t& record = data::dung2();
    for (const info::passiveinf_t* row : unit.passives(info::passive::sealed_by_reservation)) {
        const bool found = std::ranges::any_of(
            record.reservations, [&](const auto& entry) { return entry.second.key == row->arg_a; });
        if (found == (row->arg_b == 0))
            sets.first.insert(row->subject);
    }
    for (const info::passiveinf_t* row : unit.passives(info::passive::sealed_by_condition)) {
        if (unit.has_condition(row->arg_a) == (row->arg_b == 0))
            sets.first.insert(row->subject);
    }
    auto* npc = unit.as<npc_unit_t>();
    if (!npc)
        return;
    ai_t& ai = npc->get_ai();
    for (const info::passiveinf_t* row : unit.passives(info::passive::sealed_by_chance)) {
        if (sealed_by_roll(unit, ai, *row))
            (row->arg_a != 0 ? sets.first : sets.second).insert(row->subject);
    }
}

} // namespace

std::uint32_t ai_decision_stamp = 0;

std::int32_t skill_candidate_t::skill_id() const
{
    return row ? row->id : 0;
}

void filter_ai_usable(skill_candidates_t& candidates)
{
    std::erase_if(candidates, [](const skill_candidate_t& candidate) {
        if (!candidate.row)
            return true;
        const info::skillinf_t* first = info::find_skillinf(candidate.skill_id());
        return !first || !(first->weapon_skill || first->basic_attack);
    });
}

skill_candidates_t::iterator find_candidate(skill_candidates_t& candidates, std::int32_t skill_id)
{
    return std::ranges::find_if(candidates, [&](const skill_candidate_t& candidate) {
        return candidate.row && candidate.skill_id() == skill_id;
    });
}

skill_restrictions_t skill_restrictions(unit_t& unit)
{
    skill_restrictions_t sets;
    // The seal by the unit's conditions: while one is present, or while it is absent.
    for (const info::passiveinf_t* row : unit.passives(info::passive::sealed_skill)) {
        if (unit.has_condition(row->subject) == (row->arg_b != 0))
            (row->arg_c != 0 ? sets.first : sets.second).insert(row->arg_a);
    }
    if (unit.is_boss())
        strong_unit_restrictions(unit, sets);
    return sets;
}

void filter_sealed_skills(unit_t& unit, skill_candidates_t& candidates)
{
    const skill_restrictions_t sets = skill_restrictions(unit);
    if (!sets.first.empty()) {
        std::erase_if(candidates, [&](const skill_candidate_t& candidate) {
            return sets.first.contains(candidate.skill_id());
        });
    }
    if (auto* npc = unit.as<npc_unit_t>()) {
        ai_t& ai = npc->get_ai();
        ai.once_only_armed = true;
        if (!sets.second.empty()) {
            std::erase_if(candidates, [&](const skill_candidate_t& candidate) {
                const std::int32_t id = candidate.skill_id();
                return sets.second.contains(id) && ai.once_only_used.contains(id);
            });
        }
    } else if (!sets.second.empty()) {
        std::erase_if(candidates, [&](const skill_candidate_t& candidate) {
            return sets.second.contains(candidate.skill_id());
        });
    }
}

std::uint8_t choice_history_t::record(std::uint8_t choice)
{
    if (stamp != ai_decision_stamp) {
        stamp = ai_decision_stamp;
        order.clear();
    }
    order[choice] = ++count;
    if (choice == last_choice) {
        ++streak;
    } else {
        last_choice = choice;
        streak = 1;
    }
    return choice;
}

void position_restore_guard_t::deleter_t::operator()(position_restore_guard_t* guard) const
{
    if (const unit_ptr unit = guard->unit.lock())
        unit->move_to({guard->x, guard->z});
    delete guard;
}

position_restore_t guard_position(const unit_ptr& unit)
{
    const horizontal_t at = unit->position();
    return position_restore_t(new position_restore_guard_t{unit, at.x, at.z});
}

} // namespace pellmar::battle::logic
