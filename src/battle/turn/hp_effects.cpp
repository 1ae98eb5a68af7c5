// What a unit's hit points suffer and regain at the edge of a turn, before it is applied.

#include "battle/turn/hp_effects.h"
#include "battle/act/actor_state.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/log_record.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/lower_index.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/info/tables.h"

namespace pellmar::battle::logic {

namespace {

/// Regeneration that counts only while the unit's aura is on, and that does not add up.
constexpr std::int32_t while_aura_on = turn_effect_key::while_aura_on;

/// The column of a row that applies to the unit: a heal may have one of its own for mutants.
float row_value(const unit_t& unit, const info::passiveinf_t& row)
{
    const float value = row.for_class(unit.flags.unit_class());
    if (value > 0 && unit.flags.is_mutant())
        return row.for_class(unit_class::boss);
    return value;
}

bool applies(const info::passiveinf_t& row, bool aura_on, const std::vector<std::int32_t>& ids)
{
    if (row.subject == while_aura_on)
        return aura_on;
    return std::ranges::binary_search(ids, row.subject);
}

void add_amount(turn_effects_t& effects, std::int32_t key, double amount)
{
    if (key == while_aura_on) {
        if (amount > 0)
            effects.gain[key] = std::max(effects.gain[key], amount);
        else if (amount < 0)
            effects.loss[key] = std::min(effects.loss[key], amount);
        return;
    }
    if (amount > 0)
        effects.gain[key] += amount;
    else if (amount < 0)
        effects.loss[key] += amount;
}

/// Turns one loss into a gain, the poison's for one that it heals.
void invert_poison(const unit_t& unit, turn_effects_t& effects)
{
    const auto loss = effects.loss.find(condition_id::poison);
    if (loss == effects.loss.end())
        return;
    if (unit.has_passive(info::passive::poison_heals))
        effects.gain[condition_id::poison] -= loss->second;
    else if (!unit.has_passive(info::passive::poison_proof))
        return;
    effects.loss.erase(loss);
}

void gather_holder_damage(unit_t& unit, const data::passive_counts_t& rows, turn_effects_t& effects)
{
    const unit_ptr holder = unit::hug_partner(unit);
    if (!holder)
        return;
    for (const auto& [row, count] : rows) {
        const info::skillinf_t* skill = info::find_skillinf(row->subject);
        if (!skill || skill->id != row->subject || skill->type != info::action_type::attack)
            continue;
        effects.loss[condition_id::hold] -= count * turn_hit_damage(*holder, unit, *skill);
    }
}

} // namespace

turn_effects_t gather_own_effects(unit_t& unit, hp_change_t& h)
{
    turn_effects_t effects;
    const bool aura_on = unit.get_logic_log().aura_state > 0;
    if (!aura_on && unit.conditions().empty())
        return effects;
    const data::passive_counts_t absolute = unit.collect_passives(info::passive::hp_per_turn);
    const data::passive_counts_t shares = unit.collect_passives(info::passive::hp_share_per_turn);
    const data::passive_counts_t holds = unit.collect_passives(info::passive::hold_damage);
    if (absolute.empty() && shares.empty() && holds.empty())
        return effects;
    const std::vector<std::int32_t> ids = unit.collect_conditions();

    for (const auto& [row, count] : shares) {
        if (applies(*row, aura_on, ids))
            add_amount(effects, row->subject, static_cast<double>(count) * row_value(unit, *row));
    }
    if (!effects.gain.empty() || !effects.loss.empty()) {
        const double max_hp = h.max_hp(unit);
        for (auto* side : {&effects.gain, &effects.loss}) {
            for (auto& [key, amount] : *side)
                amount *= max_hp;
        }
    }
    for (const auto& [row, count] : absolute) {
        if (applies(*row, aura_on, ids))
            add_amount(effects, row->subject, static_cast<float>(count) * row_value(unit, *row));
    }
    gather_holder_damage(unit, holds, effects);
    invert_poison(unit, effects);
    return effects;
}

void gather_floor_effects(unit_t& unit, turn_effects_t& effects)
{
    if (unit.row().ignores_zones || !unit.system().lowers.any_lower_in_area(unit.area(), {}))
        return;
    for (const lower_ptr& object : unit.system().lowers.lowers_in_area(unit.area())) {
        const std::int32_t id = object->row().id;
        const std::int32_t key = id == zone_row::burning  ? turn_effect_key::burning_zone
                                 : id == zone_row::miasma ? turn_effect_key::miasma_zone
                                                          : 0;
        if (key == 0)
            continue;
        const info::skillinf_t* skill = info::find_skillinf(id);
        if (!skill || skill->type != info::action_type::attack)
            continue;
        effects.loss[key] -= turn_hit_damage(*object, unit, *skill);
    }
}

void modify_effects(const unit_t& unit, turn_effects_t& effects)
{
    if (effects.gain.empty() && effects.loss.empty())
        return;
    if (unit.system().floor_info.rules.caps_party_losses && unit.in_party()) {
        for (auto& [key, amount] : effects.loss)
            amount = std::max(amount, -1.0);
    }
    if (!unit.has_passive(info::passive::damage_factor))
        return;
    std::map<std::int32_t, float> factors;
    for (const auto& [row, count] : unit.collect_passives(info::passive::damage_factor)) {
        if (row->arg_a != no_int_value)
            factors[row->arg_a] += static_cast<float>(count) * row->amount;
    }
    for (const auto& [key, factor] : factors) {
        const auto loss = effects.loss.find(key);
        if (loss == effects.loss.end())
            continue;
        loss->second *= factor;
        if (factor < 0) {
            effects.gain[key] += loss->second;
            effects.loss.erase(loss);
        }
    }
}

double turn_hit_damage(object_t& source, unit_t& target, const info::skillinf_t& skill)
{
    const unit_ptr defender_unit = target.shared_self();
    act::actor_state_t defender(defender_unit);
    const double defender_hp = defender.clamped_hp();
    if (unit_t* striker = source.as<unit_t>()) {
        const act::actor_state_t attacker(striker->shared_self());
        attacker_passives_t passives(*striker);
        return compute_damage({.row = skill}, attacker, passives, defender, defender_hp).damage;
    }
    // A floor object has no figures of its own: the unit stands in for the attacker, and the
    // object's row gives the strength of the blow.
    const act::actor_state_t attacker(defender_unit);
    attacker_passives_t passives(target);
    return compute_damage({.row = skill, .source_row = &source.row()}, attacker, passives,
                          defender, defender_hp)
        .damage;
}

std::int32_t record_heal(hp_change_t& h, double amount)
{
    const std::int32_t n = std::max(1, real_to_int(amount));
    h.total += n;
    h.changes.push_back(n);
    return n;
}

std::int32_t record_damage(hp_change_t& h, double amount, std::int32_t cause,
                           const std::array<std::uint8_t, 8>& detail)
{
    if (h.cause_kind == -1) {
        h.cause_kind = cause;
        h.cause_detail = detail;
    }
    std::int32_t n = real_to_int(amount);
    if (n >= 0)
        n = -1;
    h.total += n;
    h.changes.push_back(n);
    return n;
}

} // namespace pellmar::battle::logic
