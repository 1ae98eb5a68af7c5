#include "battle/act/actor_state.h"
#include "battle/act/participants.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/log_names.h"
#include "battle/logic/log_record.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "corex/numbers.h"
#include "data/info/floor_row.h"
#include "data/info/tables.h"
#include "data/info/learning.h"
#include "data/item/item.h"
#include "data/item/item_list.h"
#include "data/item/item_name.h"
#include "data/item/item_value.h"
#include "data/item/party_items.h"
#include "data/passive/condition_table.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>
#include <limits>

// How much a blow does: its base, the quality of the hit, defence, and the chain of factors of
// passives, conditions, elements and the difficulty, down to a whole number.

namespace pellmar::battle::logic {
namespace {

using info::passive;

/// The passive subject that stands for any condition that is an ailment.
constexpr std::int32_t any_ailment = static_cast<std::int32_t>(0x80000000u);
/// The family that a defender of `passive::alternate_family` counts as.
constexpr std::int32_t alternate_family = 0x28000001;
/// The first of the two markers of a row's reals.
constexpr std::size_t scale_real = 0, offset_real = 1, multiplier_real = 2;

constexpr std::uint32_t uncritical_flags =
    unit_flag::boss | unit_flag::mutant | unit_flag::party_mutant;
constexpr std::uint32_t unshaped_flags = unit_flag::mutant | unit_flag::party_mutant;

float times(float value, int count)
{
    return value * static_cast<float>(static_cast<std::uint32_t>(count));
}

bool is_element(std::int32_t e)
{
    return e >= 0 && e <= 2;
}

/// Whether a passive about a condition finds it on `unit`: a blank subject any ailment.
bool has_condition_of(const unit_t& unit, std::int32_t subject)
{
    if (subject != any_ailment)
        return unit.has_condition(subject);
    for (const std::int32_t id : unit.conditions().ids())
        if (const info::conditioninf_t* row = info::find_conditioninf(id); row && row->ailment)
            return true;
    return false;
}

bool has_marked_condition(const unit_t& unit)
{
    for (const std::int32_t id : unit.conditions().ids())
        if (const info::conditioninf_t* row = info::find_conditioninf(id); row && row->marked)
            return true;
    return false;
}

/// The lowest negative and the highest positive of some values: only the strongest of each
/// sign counts.
struct extremes_t {
    double lowest = 0.0;
    double highest = 0.0;

    void add(double v)
    {
        if (v < 0.0)
            lowest = std::min(lowest, v);
        else
            highest = std::max(highest, v);
    }
    double sum() const { return lowest + highest; }
};

/// A chance on a stream of the rules, after one draw thrown away unless the row is a basic
/// attack.
bool chance_after_discard(xorshift32_t& engine, const info::skillinf_t& row, double p)
{
    if (!row.basic_attack)
        Xorshift::canonical(engine);
    return chance_on(engine, p);
}

/// The chance of the row's own percent, measured against the sum of its three percents.
double percent_chance(const info::attack_params_t& params, std::int8_t percent)
{
    const int sum = params.strong_percent + params.miss_percent + params.critical_percent;
    if (sum < 100)
        return percent / 100.0;
    const double whole = params.strong_percent + params.critical_percent;
    return percent / std::max(std::numeric_limits<double>::min(), whole);
}

/// The largest double below `value`.
double just_below(double value)
{
    return std::nextafter(value, -std::numeric_limits<double>::infinity());
}

class damage_computation_t {
public:
    damage_computation_t(const damage_call_t& call, const act::actor_state_t& attacker,
                         attacker_passives_t& source, act::actor_state_t& defender,
                         double defender_hp)
        : call(call), params(call.row.attack), attacker(attacker), source(source),
          defender(defender), defender_unit(*defender.unit), defender_hp(defender_hp),
          defender_class(defender_unit.flags.unit_class()),
          physical(strikes_physically(*attacker.unit, call.row))
    {
    }

    damage_result_t run();

private:
    float class_float(const info::passiveinf_t& record) const
    {
        return record.for_class(defender_class);
    }
    std::int32_t defender_family() const { return defender_unit.row().family_id; }

    void base_damage();
    double value_base(std::int32_t k);
    void hit_quality();
    bool rolls_critical();
    bool roll_strong_hit();
    double attack_multiplier();
    double defence_multiplier() const;
    void apply_element();
    double general_multiplier() const;
    void adjust_by_attacker(passive kind);
    void adjust_by_defender(passive kind);
    void marked_factor();
    void difficulty();
    void damage_factor();
    void truncate();
    void family_immunity();

    const damage_call_t& call;
    const info::attack_params_t& params;
    const act::actor_state_t& attacker;
    attacker_passives_t& source;
    act::actor_state_t& defender;
    const unit_t& defender_unit;
    const double defender_hp;
    const int defender_class;
    const bool physical;

    std::int32_t element = 0;
    int sign = 0;
    bool no_defence = false;
    bool critical = false;
    bool strong = false;
    double damage = 0.0;
    bool ranged = false;
};

damage_result_t damage_computation_t::run()
{
    element = call.row.element == info::own_element ? attacker.unit->effective_race_id()
                                                    : call.row.element;
    no_defence = params.ignores_defence || call.head_row != nullptr;
    if (params.needs_mastery)
        sign = source.has(passive::mastery) ? 1 : -1;

    base_damage();
    hit_quality();
    if (!strong) {
        if (!no_defence)
            damage -= 0.5 * get_value(attacker, defender, value_id::other_first + 2);
        damage = std::max(damage, 1.0);
    }
    const double m = attack_multiplier() * damage;
    damage = m > 1.0 ? m : 1.0;
    if (!call.source_row) {
        const double n = defence_multiplier() * damage;
        damage = n > 0.0 ? n : 0.0;
    }
    if (!call.reflected && is_element(element))
        apply_element();
    damage *= general_multiplier();
    if (damage > 0.0) {
        if (params.physical)
            adjust_by_attacker(passive::physical_power);
        else if (params.magical)
            adjust_by_attacker(passive::magical_power);
    }
    if (damage > 0.0) {
        if (unit::hug_partner(defender_unit))
            adjust_by_defender(passive::guard_in_hold);
        if (params.physical)
            adjust_by_defender(passive::physical_guard);
        else if (params.magical)
            adjust_by_defender(passive::magical_guard);
    }
    marked_factor();
    difficulty();
    damage_factor();
    truncate();
    if (params.one_damage)
        damage = 1.0;

    const double cap = defender.max_hp;
    if (critical) {
        const double q = std::max({damage, cap, defender_hp});
        damage = just_below(std::pow(10.0, std::floor(std::log10(q)) + 1.0));
    } else if (params.instant_kill) {
        damage = std::max(cap, just_below(std::floor(cap + 1.0)));
    }
    const info::difficultyinf_t& level = defender_unit.system().difficulty;
    if (sign < 0 || params.cannot_kill ||
        (level.party_cannot_fall && defender_unit.flags.in_party())) {
        if (defender_hp - damage < 1.0)
            damage = defender_hp - 1.0000000000000002;
    }
    if (level.one_damage && damage > 1.0 && defender_unit.flags.in_party() &&
        !defender_unit.has_passive(passive::hardened))
        damage = 1.0;
    if (params.no_damage)
        damage = 0.0;
    else
        family_immunity();
    return {damage, ranged, critical};
}

void damage_computation_t::base_damage()
{
    const info::skillinf_t& row = call.row;
    const info::unitinf_t* item_row = call.item ? call.item->info : nullptr;
    if (params.item_attack && call.head_row && item_row) {
        const info::stats_t stats = data::item_stats(*call.item, attacker.stats);
        double v = 0.0;
        if (item_row->kind == info::unit_kind::weapon)
            v = item_row->is_magic_weapon() ? stats[3] : stats[1];
        else if (item_row->kind == info::unit_kind::missile)
            v = stats[1];
        else if (item_row->kind == info::unit_kind::armour)
            v = stats[2];
        damage = (v + row.reals[offset_real]) * row.reals[scale_real];
        ranged = true;
        element = item_row->race_id == info::own_element ? -1 : item_row->race_id;
        source.table =
            std::make_shared<const data::passive_table_t>(data::build_passive_map(*call.item));
        return;
    }
    if (params.instant_kill) {
        damage = std::numeric_limits<float>::max();
        return;
    }
    if (params.fixed_damage) {
        damage = row.reals[offset_real];
        return;
    }
    const std::int32_t k = params.gang_attack      ? value_id::level
                           : params.from_max_hp     ? value_id::other_first + value_id::hp_cap - 1
                           : params.from_hp         ? value_id::other_first + value_id::hp - 1
                           : params.magical         ? value_id::stat_last
                                                    : value_id::stat_first + 1;
    const double v = value_base(k);
    damage = sign >= 0 ? row.reals[scale_real] * v + row.reals[offset_real] : v;
    ranged = row.basic_attack;
}

double damage_computation_t::value_base(std::int32_t k)
{
    if (const info::unitinf_t* row = call.source_row) {
        element = call.row.element == info::own_element ? -1 : call.row.element;
        const std::int32_t level = std::max(1, defender_unit.system().floor_info.level);
        const info::stats_t stats = info::compute_base_stats(*row, level);
        return k == value_id::stat_first + 1 ? stats[info::stat::attack]
               : k == value_id::stat_last    ? stats[info::stat::magic]
                                             : 0.0;
    }
    double v = get_value(attacker, defender, k);
    const unit_t& unit = *attacker.unit;
    if (unit.flags.is_player() && k == value_id::stat_first + 1) {
        float a = 0.0f, b = 0.0f;
        for (const auto& [record, count] : source.collect(passive::attack_base)) {
            a += times(record->rate, count);
            b += times(record->amount, count);
        }
        if (a != 0.0f)
            v *= 1.0 + (v < 0.0 ? -a : a);
        if (b != 0.0f)
            v += b;
    }
    if (params.times_mp && unit.flags.is_player() && unit.as<player_unit_t>())
        v *= std::max(1.0, get_value(attacker, defender, value_id::mp));
    return v;
}

void damage_computation_t::hit_quality()
{
    if (!call.subject)
        return;
    if (!params.instant_kill)
        critical = rolls_critical();
    call.subject->critical = critical;
    if (!critical && call.action && roll_strong_hit()) {
        strong = true;
        call.subject->hits = 3;
        damage += btconfig_double(config::entry::strong_hit_damage, 0.0);
    }
}

bool damage_computation_t::rolls_critical()
{
    if (defender_unit.flags.has(uncritical_flags) || call.source_row)
        return false;
    const std::int32_t family = defender_family();
    if (params.slays_family && family != 0 && family == params.family_id)
        return true;
    xorshift32_t& engine = data::dungeon_stream(data::stream::critical);
    if (params.critical_percent != 0)
        return chance_on(engine, percent_chance(params, params.critical_percent));
    if (params.standard_critical)
        return chance_on(engine, btconfig_double(config::entry::critical_chance, 0.0));
    if (!physical)
        return false;
    if (family != 0 && source.any_of(passive::family_critical, [&](const auto& record) {
            return record.subject == family;
        }))
        return true;
    if (!source.has(passive::critical) || defender_unit.has_passive(passive::critical_proof))
        return false;
    if (!call.row.basic_attack)
        Xorshift::canonical(engine);
    const double factor =
        call.scaled ? btconfig_float(config::entry::scaled_critical_factor, 1.0f) : 1.0;
    for (const auto& [record, count] : source.collect(passive::critical)) {
        const double p = class_float(*record) * factor;
        if (p <= 0.0)
            continue;
        for (int i = 0; i < count; ++i)
            if (chance_on(engine, p))
                return true;
    }
    return false;
}

bool damage_computation_t::roll_strong_hit()
{
    const action_t& action = *call.action;
    const unit_t& acting = *action.user.unit;
    if (action.context.scripted ||
        (action.head_row && !acting.has_passive(passive::item_strong_hit)))
        return false;
    double p = 0.0;
    if (params.strong_percent != 0) {
        p = percent_chance(params, params.strong_percent);
    } else if (physical) {
        const bool shaped = !defender_unit.flags.has(unshaped_flags);
        for (const auto& [record, count] : acting.collect_passives(passive::strong_hit)) {
            if (record->subject != 0 && !ranged)
                continue;
            double v = class_float(*record);
            if (!shaped)
                v = record->arg_a == no_int_value ? std::numeric_limits<double>::quiet_NaN()
                                                  : record->arg_a / 10000.0;
            if (!std::isnan(v))
                p = std::max(p, v);
        }
    }
    if (p > 0.0 && defender_unit.has_passive(passive::strong_hit_cap))
        for (const auto& [record, count] : defender_unit.collect_passives(passive::strong_hit_cap))
            if (!std::isnan(record->amount))
                p = std::min(p, static_cast<double>(record->amount));
    if (!physical && p <= 0.0)
        return false;
    return chance_after_discard(data::dungeon_stream(data::stream::strong_hit), call.row, p);
}

double damage_computation_t::attack_multiplier()
{
    double m = 1.0;
    const std::int32_t family = defender_unit.has_passive(passive::alternate_family)
                                    ? alternate_family
                                    : defender_family();
    if (physical && family != 0 && source.has(passive::family_power))
        for (const auto& [record, count] : source.collect(passive::family_power))
            if (record->subject == family)
                m += times(record->rate, count);
    if (params.family_bonus && params.family_id != 0 && params.family_id == family)
        m += btconfig_double(config::entry::family_bonus, 0.0);
    const unit_t& unit = *attacker.unit;
    if (!call.head_row && !call.source_row) {
        if (physical && !unit.conditions().ids().empty())
            for (const auto& [record, count] : source.collect(passive::power_when_afflicted))
                if (has_condition_of(unit, record->subject))
                    m += class_float(*record);
        extremes_t skill_power;
        const std::int32_t skill = call.row.skill_id();
        source.any_of(passive::skill_power, [&](const info::passiveinf_t& record) {
            const bool for_skill = record.arg_a == any_ailment || record.arg_a == skill;
            const bool for_kind = (record.subject == 1 && params.physical) ||
                                  (record.subject == 3 && params.magical);
            if (for_skill && for_kind)
                skill_power.add(record.rate);
            return false;
        });
        m += skill_power.sum();
    }
    extremes_t taken;
    defender_unit.any_passive(passive::damage_taken_bound, [&](const info::passiveinf_t& record) {
        taken.add(record.rate);
        return false;
    });
    m += taken.sum();
    if (strong)
        m += btconfig_double(config::entry::strong_hit_rate, 0.0);
    if (sign >= 0) {
        const double f = call.row.reals[multiplier_real];
        m = f >= 1.0 ? m + (f - 1.0) : m * f;
    }
    return m;
}

double damage_computation_t::defence_multiplier() const
{
    double n = 1.0;
    const std::int32_t id = attacker.unit->info_id();
    for (const auto& [record, count] : defender_unit.collect_passives(passive::damage_from_unit))
        if (std::ranges::count(record->params(), id) != 0)
            n += times(record->rate, count);
    return n;
}

void damage_computation_t::apply_element()
{
    double r = 0.0, n = 0.0;
    for (const auto& [record, count] : defender_unit.collect_passives(passive::element_resist)) {
        if (record->subject != element && record->subject != any_ailment)
            continue;
        const double v = times(class_float(*record), count);
        if (record->arg_a <= 0)
            r += v;
        if (record->arg_a < 0)
            n += v;
    }
    if (n != 0.0)
        r += (1.0 - n) * n;
    double a = 0.0;
    if (!call.head_row && !call.source_row)
        for (const auto& [record, count] : source.collect(passive::element_power))
            if (record->subject == element)
                a += times(class_float(*record), count);
    damage *= a - r + 1.0;
}

double damage_computation_t::general_multiplier() const
{
    double g = 1.0;
    if (!call.head_row && !call.source_row)
        for (const auto& [record, count] : source.collect(passive::damage_dealt))
            if (record->subject != 1 || ranged)
                g += times(record->rate, count);
    for (const auto& [record, count] : defender_unit.collect_passives(passive::damage_taken))
        g += times(record->rate, count);
    if (!defender_unit.conditions().ids().empty())
        for (const auto& [record, count] :
             defender_unit.collect_passives(passive::damage_when_afflicted))
            if (has_condition_of(defender_unit, record->subject))
                g += class_float(*record);
    if (!call.source_row) {
        const auto aura = [&](const data::passive_counts_t& records, bool own_real) {
            extremes_t values;
            for (const auto& [record, count] : records)
                values.add(times(own_real ? record->amount : record->rate, count));
            return values.sum();
        };
        if (source.has(passive::proximity_aura) && attacker.unit->get_logic_log().aura_state > 0)
            g += aura(source.collect(passive::proximity_aura), true);
        if (defender_unit.has_passive(passive::proximity_aura) &&
            defender_unit.get_logic_log().aura_state > 0)
            g += aura(defender_unit.collect_passives(passive::proximity_aura), false);
    }
    return g;
}

void damage_computation_t::adjust_by_attacker(passive kind)
{
    if (!source.has(kind))
        return;
    const bool ranged_entries = call.row.item_skill && call.row.thrown;
    float a = 0.0f, f = 0.0f;
    for (const auto& [record, count] : source.collect(kind)) {
        if (record->subject == 1 && !ranged_entries)
            continue;
        a = record->amount;
        f = record->rate;
    }
    damage = damage * (1.0 + f) + a;
}

void damage_computation_t::adjust_by_defender(passive kind)
{
    if (!defender_unit.has_passive(kind))
        return;
    float a = 0.0f, f = 0.0f;
    for (const auto& [record, count] : defender_unit.collect_passives(kind)) {
        a = record->amount;
        f = record->rate;
    }
    damage = damage * (1.0 + f) + a;
}

void damage_computation_t::marked_factor()
{
    if (damage <= 0.0)
        return;
    double f = 1.0;
    if (params.doubled_when_marked && has_marked_condition(*attacker.unit))
        f = 2.0;
    if (params.punishes_marked && has_marked_condition(defender_unit))
        f *= 1.5;
    if (params.halved)
        f *= 0.5;
    if (f != 1.0)
        damage *= f;
}

void damage_computation_t::difficulty()
{
    const info::difficultyinf_t& level = defender_unit.system().difficulty;
    const double d = defender_unit.flags.is_hostile() ? level.damage_to_enemies
                                                      : level.damage_to_party;
    if (d > 1.0 || (d < 1.0 && !defender_unit.has_passive(passive::hardened)))
        damage = std::max(1.0, damage * d);
}

void damage_computation_t::damage_factor()
{
    if (damage <= 0.0 || !defender_unit.has_passive(passive::damage_factor))
        return;
    double r = 0.0;
    const std::int32_t skill = call.row.skill_id();
    for (const auto& [record, count] : defender_unit.collect_passives(passive::damage_factor))
        if ((is_element(element) && record->subject == element) || record->arg_b == skill)
            r += times(record->amount, count);
    if (r != 0.0)
        damage *= r;
}

void damage_computation_t::truncate()
{
    constexpr double limit = 2147483648.0;
    const double whole = std::trunc(std::abs(damage));
    const double magnitude = std::isnan(whole) || whole >= limit ? limit : whole;
    damage = std::copysign(magnitude, damage);
}

void damage_computation_t::family_immunity()
{
    const std::int32_t family = defender_family();
    if (damage <= 0.0 || !physical || family == 0)
        return;
    const auto immune = [&](const info::passiveinf_t& record) { return record.subject == family; };
    if (!source.any_of(passive::family_harmless, immune))
        return;
    damage = 0.0;
    const unit_t& unit = *attacker.unit;
    if (!unit.as<player_unit_t>())
        return;
    // The weapon is the one the party member wears, looked up by its own row rather than the
    // row it fights in: a transformed player keeps its equipment's passives, so the line names the
    // weapon that made the blow harmless instead of falling silent while the weapon still acts.
    const data::item_t* weapon =
        data::party_items().worn(unit.base_id(), info::unit_kind::weapon);
    if (!weapon)
        return;
    const data::passive_table_t own = data::build_passive_map(*weapon);
    own.for_each(passive::family_harmless, [&](const info::passiveinf_t& record) {
        if (immune(record))
            defender.pending_lines.push_back(unit_text(177, defender_unit)
                                                 .string(data::item_display_name(*weapon))
                                                 .text());
        return false;
    });
}

} // namespace

bool attacker_passives_t::has(info::passive kind) const
{
    return table ? table->contains(kind) : unit->has_passive(kind);
}

data::passive_counts_t attacker_passives_t::collect(info::passive kind) const
{
    return table ? table->sum(kind) : unit->collect_passives(kind);
}

bool attacker_passives_t::any_of(info::passive kind, const data::passive_visitor_t& visit) const
{
    return table ? table->for_each(kind, visit) : unit->any_passive(kind, visit);
}

bool strikes_physically(const unit_t& attacker, const info::skillinf_t& row)
{
    return row.attack.physical || (row.attack.magical && attacker.row().attacks_with_magic);
}

damage_result_t compute_damage(const damage_call_t& call, const act::actor_state_t& attacker,
                               attacker_passives_t& source, act::actor_state_t& defender,
                               double defender_hp)
{
    return damage_computation_t(call, attacker, source, defender, defender_hp).run();
}

} // namespace pellmar::battle::logic
