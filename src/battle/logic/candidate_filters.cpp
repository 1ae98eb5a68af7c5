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
using restriction_t = bool (*)(unit_t&, const info::passiveinf_t&, skill_restrictions_t&);

/// Runs `restrict` over the unit's passives of `kind`.
void scan(unit_t& unit, info::passive kind, restriction_t restrict, skill_restrictions_t& sets)
{
    for (const info::passiveinf_t* row : unit.passives(kind))
        if (restrict(unit, *row, sets))
            return;
}

/// The seal by the unit's conditions: while one is present, or while it is absent.
bool restrict_by_source(unit_t& unit, const info::passiveinf_t& row, skill_restrictions_t& sets)
{
    if (unit.has_condition(row.subject) == (row.arg_b != 0))
        (row.arg_c != 0 ? sets.first : sets.second).insert(row.arg_a);
    return false;
}

/// The seal outside a band of the unit's share of its hit points.
bool restrict_by_life(unit_t& unit, const info::passiveinf_t& row, skill_restrictions_t& sets)
{
    const double max_hp = unit.max_hp();
    const double ratio = max_hp > 0.0 ? unit.clamp_to_hp(max_hp) / max_hp : 0.0;
    if (!(row.amount < ratio && ratio <= row.rate))
        sets.first.insert(row.subject);
    return false;
}

/// The seal while the expedition holds a reservation of a key, or while it holds none.
bool restrict_by_registry(unit_t&, const info::passiveinf_t& row, skill_restrictions_t& sets)
{
    const bool found = std::ranges::any_of(data::dung2().reservations, [&](const auto& entry) {
        return entry.second.key == row.arg_a;
    });
    if (found == (row.arg_b == 0))
        sets.first.insert(row.subject);
    return false;
}

/// The seal while the unit has a condition, or while it has not.
bool restrict_by_holding(unit_t& unit, const info::passiveinf_t& row, skill_restrictions_t& sets)
{
    if (unit.has_condition(row.arg_a) == (row.arg_b == 0))
        sets.first.insert(row.subject);
    return false;
}

/// The chance seal: at once while the unit's gate is closed, else by the roll kept for the
/// skill, made now on the order stream when there is none.
bool restrict_by_roll(unit_t& unit, const info::passiveinf_t& row, skill_restrictions_t& sets)
{
    ai_t& ai = unit.as<npc_unit_t>()->get_ai();
    const bool gate = unit.flags.in_party() ? ai.seal_gate_b != 0
                      : row.arg_b != 0      ? (ai.seal_gate_a & 1) != 0
                                            : ai.seal_gate_a != 0;
    if (gate) {
        if (row.amount <= 0.0f)
            return false;
        auto cached = ai.roll_cache.find(row.subject);
        if (cached == ai.roll_cache.end())
            cached =
                ai.roll_cache.emplace(row.subject, ai.order_stream.bernoulli(row.amount)).first;
        if (!cached->second)
            return false;
    }
    (row.arg_a != 0 ? sets.first : sets.second).insert(row.subject);
    return false;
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

skill_restrictions_t skill_restrictions(unit_t& unit, restriction_scope scope)
{
    skill_restrictions_t sets;
    scan(unit, info::passive::sealed_skill, restrict_by_source, sets);
    // The share of hit points seals only a unit with the flag of the strong; the choice of a
    // skill takes the seals after it from such a unit alone, an answer from any unit.
    const bool strong = unit.is_boss();
    if (strong)
        scan(unit, info::passive::sealed_by_hp, restrict_by_life, sets);
    if (!strong && scope == restriction_scope::choice)
        return sets;
    scan(unit, info::passive::sealed_by_reservation, restrict_by_registry, sets);
    scan(unit, info::passive::sealed_by_condition, restrict_by_holding, sets);
    if (unit.as<npc_unit_t>())
        scan(unit, info::passive::sealed_by_chance, restrict_by_roll, sets);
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
