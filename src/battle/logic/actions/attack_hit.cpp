#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/actions/attack_action.h"
#include "battle/logic/actions/attack_pick.h"
#include "battle/logic/actions/condition_giving.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/passive/condition_table.h"
#include "data/state/dungeon.h"
#include "data/text/text_tables.h"

#include <cmath>
#include <map>

// What a hit does once its figure is known: the change of hit points and its lines, the cries,
// and what the passives of both sides make follow from it.

namespace pellmar::battle::logic {
namespace {

using info::passive;

/// The condition that every hit ends.
constexpr std::int32_t ended_by_any_hit = 0x24000019;
/// The percentage of the maximum at or below which a unit cries out that it is in danger.
constexpr int danger_percent = 20;

namespace reaction {
enum : std::int32_t {
    impact = 12,
    danger = 15,
    fell_to_own_side = 16,
    fell_to_other_side = 17,
    hungry = 33,
    starving = 34,
};
}

ai_t* ai_of(const unit_t& unit)
{
    const auto* npc = unit.as<npc_unit_t>();
    return npc ? &npc->get_ai() : nullptr;
}

bool voiced(const act::unit_t& subject)
{
    return subject.row && subject.row->voiced;
}

xorshift32_t& cure_engine(int unit_class)
{
    return data::dungeon_stream(unit_class == unit_class::party ? data::stream::cure_party
                                                                : data::stream::cure_others);
}

/// Tries the chances of a plan in ascending order, each as often as it counts; true at the
/// first success.
bool first_success(xorshift32_t& engine, const std::map<float, int>& chances)
{
    for (const auto& [p, count] : chances)
        for (int i = 0; i < count; ++i)
            if (chance_on(engine, p))
                return true;
    return false;
}

int percent_of(double hp, double cap)
{
    return static_cast<int>(hp / cap * 100.0);
}

} // namespace

bool cure_conditions_on_hit(act::action_t& presentation, unit_t& unit, act::actor_state_t* victim,
                            bool flag, const info::attack_params_t* params)
{
    const int own_class = unit.flags.unit_class();
    xorshift32_t& engine = cure_engine(own_class);
    bool removed = false;
    // What the unit had before the first cure: the line of each condition that a hit ended.
    std::vector<std::int32_t> before;
    const auto remove = [&](std::int32_t id) {
        data::condition_change_t change = unit.conditions_for_change().remove(id);
        if (change.changed && !removed)
            before = std::move(change.ids_before);
        removed = change.changed || removed;
    };
    if (!unit.conditions().ids().empty()) {
        std::map<std::int32_t, std::map<float, int>> plan;
        for (const auto& [record, count] : unit.collect_passives(passive::cured_by_hit)) {
            if (record->subject == condition_id::paralysis && params && params->keeps_paralysis)
                continue;
            plan[record->subject][record->for_class(own_class)] += count;
        }
        for (const auto& [id, chances] : plan)
            if (unit.has_condition(id) && first_success(engine, chances))
                remove(id);
        if (unit.has_condition(ended_by_any_hit))
            remove(ended_by_any_hit);
    }
    if (removed)
        act::report_condition_change_suborders(presentation, unit, before,
                                               unit.collect_conditions(), {}, flag ? 1 : 0, 0);
    // The victim's badges are shown by the use after the target; here they are only marked.
    if (removed && victim)
        victim->changed = true;
    const unit_ptr partner = unit::hug_partner(unit);
    if (!partner || !partner->has_passive(passive::escapes_hold))
        return removed;
    std::map<float, int> chances;
    for (const auto& [record, count] : partner->collect_passives(passive::escapes_hold))
        chances[record->for_class(own_class)] += count;
    if (!first_success(engine, chances))
        return removed;
    const data::condition_change_t freed =
        partner->conditions_for_change().remove(condition_id::hold);
    if (freed.changed) {
        // Told with the same end text as the cures above; the report also lets the grabber
        // drop and unlinks the two.
        act::report_condition_change_suborders(presentation, *partner, freed.ids_before,
                                               partner->collect_conditions(), {}, flag ? 1 : 0,
                                               0);
        // Mend: the partner need not be a target of the blow, so no state of the use would
        // show its badges afterwards, and it would keep the badge of a hold that has ended.
        act::actor_state_t partner_state(partner);
        show_badges(presentation, partner_state);
    }
    return removed;
}

void attack_t::apply_damage(act::subject_t& subject, act::actor_state_t& victim,
                            act::actor_state_t& dealer, const attacker_passives_t& dealer_source,
                            const hit_t& hit, bool full_subject)
{
    unit_t& unit = *victim.unit;
    victim.damage_taken += hit.damage;
    double remaining = hit.victim_hp - hit.damage;
    bool knocked = false;
    if (unit.row().explosive && remaining < 1.0) {
        if (dealer.unit == victim.unit) {
            subject.knocked_out_hit = 1;
            return;
        }
        knocked = true;
        remaining = 1.0;
        system.queues.npc_queue.push_back(unit.serial());
        if (ai_t* ai = ai_of(unit)) {
            const ai_t* dealer_ai = ai_of(*dealer.unit);
            const std::int32_t rank = dealer_ai ? std::max(1, dealer_ai->knocked_out + 1) : 1;
            ai->knocked_out = ai->knocked_out == 0 ? rank : std::min(ai->knocked_out, rank);
        }
    }
    set_value(victim, value_kind::hp, remaining);
    record_value_change(victim, subject, value_kind::hp, remaining, -hit.damage, hit.victim_hp,
                        knocked);
    if (hit.damage > 0.0)
        if (ai_t* ai = ai_of(unit))
            ai->damaged_by.bits |= dealer.unit->flags.bits;
    if (hit.reflected) {
        const serial_t serial = dealer.unit->serial();
        if (presentation.reflections.emplace(serial, dealer.unit->area()).second) {
            const info::skillinf_t* skill = context.main_row();
            if (skill && !bt_name(skill->skill_id()).empty())
                act::push_show_log<3>(
                    presentation, unit_text(198, *dealer.unit).skill(skill->skill_id()).text());
            else
                act::push_show_log<3>(presentation, unit_text(199, *dealer.unit).text());
        }
    }
    report_hit(subject, victim, dealer, hit);
    react(subject, victim, dealer, hit.damage, hit.victim_hp, remaining);

    cure_conditions_on_hit(presentation, unit, &victim, false, &params);
    if (!params.gang_attack) {
        drain_hunger(subject, victim, dealer_source, hit.damage);
        if (full_subject)
            counter_skills(subject, victim, hit.ranged, hit.damage);
        drain_life(full_subject ? &subject : nullptr, victim, hit.ranged, dealer_source,
                   hit.scaled, hit.damage);
    }
    check_transform(victim, hit.damage);
    check_split(victim, hit.damage);
    check_spawn(victim, hit.damage);
}

void attack_t::report_hit(act::subject_t& subject, act::actor_state_t& victim,
                          act::actor_state_t& dealer, const hit_t& hit)
{
    const unit_t& unit = *victim.unit;
    if (subject.hp && !(dealer.unit->row().scenery && unit.row().scenery)) {
        const std::int32_t v = act::hp_ex::shown_value(*subject.hp);
        if (hit.critical) {
            act::push_show_log<4>(presentation, unit_text(12, unit).text());
        } else {
            if (hit.strong)
                act::push_show_log<4>(presentation, unit_text(13, unit).text());
            auto& line = act::push_show_log<4>(
                presentation,
                unit_text(v > 0 ? 16 : 14, unit).number(std::abs(v)).colour(u"[]").text());
            if (victim.last_damage_line)
                *victim.last_damage_line = true;
            victim.last_damage_line = std::make_shared<bool>(false);
            line.withdrawn = victim.last_damage_line;
        }
    }
    for (const wstring_t& text : victim.pending_lines)
        act::push_show_log<4>(presentation, text);
    victim.pending_lines.clear();
}

void attack_t::react(act::subject_t& subject, act::actor_state_t& victim,
                     const act::actor_state_t& dealer, double damage, double victim_hp,
                     double remaining)
{
    if (damage <= 0.0 || !voiced(subject) || row.no_reactions)
        return;
    victim.reacted = true;
    if (presentation.option_bits & 0x01)
        subject.voice_codes.push_back(reaction::impact);
    const unit_t& unit = *victim.unit;
    const double cap = victim.max_hp;
    if (!unit.is_alive()) {
        const bool same = unit.flags.in_party() == dealer.unit->flags.in_party();
        subject.voice_codes.push_back(same ? reaction::fell_to_own_side
                                           : reaction::fell_to_other_side);
    } else if (cap > 0.0 && percent_of(remaining, cap) <= danger_percent &&
               percent_of(victim_hp, cap) > danger_percent) {
        subject.voice_codes.push_back(reaction::danger);
    }
}

void attack_t::check_transform(act::actor_state_t& victim, double damage)
{
    const unit_t& unit = *victim.unit;
    // Mend: what goes on in its place is a creature of the floor, which would turn on the party;
    // a friend of the party stays itself.
    if (damage <= 0.0 || !unit.is_alive() || unit.flags.in_party() ||
        !unit.has_passive(passive::second_wind))
        return;
    const double ratio = victim.clamped_hp() / victim.max_hp;
    for (const auto& [record, count] : unit.collect_passives(passive::second_wind)) {
        const info::unitinf_t* next = info::find_unitinf(record->subject);
        if (record->amount >= ratio && next) {
            victim.transform_row = next;
            return;
        }
    }
}

void attack_t::drain_hunger(act::subject_t& subject, act::actor_state_t& victim,
                            const attacker_passives_t& dealer_source, double damage)
{
    const unit_t& unit = *victim.unit;
    if (!strikes_physically(*user.unit, row) || context.scripted || damage <= 0.0 ||
        user.unit == victim.unit || !dealer_source.has(passive::hunger_drain) ||
        unit.has_passive(passive::hunger_proof) || !unit.as<player_unit_t>())
        return;
    xorshift32_t& engine = data::dungeon_stream(data::stream::drain);
    std::int32_t n = 0;
    for (const auto& [record, count] : dealer_source.collect(passive::hunger_drain))
        for (int i = 0; i < count; ++i)
            if (chance_on(engine, record->amount))
                n += record->subject;
    if (n < 1)
        return;
    const double h = get_value(victim, victim, value_id::hunger);
    const double after = h - n;
    set_value(victim, value_kind::hunger, after);
    record_value_change(victim, subject, value_kind::hunger, after, -n, h, false);
    act::push_show_log<4>(presentation, unit_text(11, unit).number(n).colour(u"[]").text());
    if (!voiced(subject))
        return;
    if (after <= 0.0 && 0.0 < h)
        subject.voice_codes.push_back(reaction::starving);
    else if ((1.0 <= after && after <= 10.0 && 10.0 < h) ||
             (11.0 <= after && after <= 20.0 && 20.0 < h))
        subject.voice_codes.push_back(reaction::hungry);
}

void attack_t::drain_life(act::subject_t* /*subject*/, act::actor_state_t& victim, bool ranged,
                          const attacker_passives_t& dealer_source, bool scaled, double damage)
{
    const unit_t& unit = *victim.unit;
    unit_t& acting = *user.unit;
    if (!strikes_physically(acting, row) || context.scripted || !acting.is_alive() ||
        unit.row().scenery || damage <= 0.0 || &acting == &unit ||
        !dealer_source.has(passive::life_drain))
        return;
    xorshift32_t& engine = data::dungeon_stream(data::stream::drain);
    if (!row.basic_attack)
        Xorshift::canonical(engine);
    const int c = unit.flags.has(unit_flag::mutant) ? 2 : unit.flags.unit_class();
    double heal = 0.0;
    dealer_source.any_of(passive::life_drain, [&](const info::passiveinf_t& record) {
        if (record.subject != 0 && !ranged)
            return false;
        double p = record.for_class(c);
        if (scaled)
            p = record.arg_b * p / 100.0;
        if (chance_on(engine, p))
            heal += record.arg_a * damage / 100.0;
        return false;
    });
    if (heal <= 0.0)
        return;
    heal = std::max(1.0, std::floor(heal));
    const double before = user.clamped_hp();
    user.set_hp(before + heal);
    record_hp_change(find_or_add_subject(presentation, acting), user, before + heal, before, heal);
    act::push_show_log<4>(presentation, unit_text(16, acting)
                                            .number(static_cast<std::int32_t>(heal))
                                            .colour(u"[]")
                                            .text());
}

void attack_t::check_split(act::actor_state_t& victim, double damage)
{
    const unit_t& unit = *victim.unit;
    if (damage <= 0.0 || !(params.physical || row.basic_attack || row.weapon_skill) ||
        !unit.is_alive() || !unit.has_passive(passive::transforms) ||
        unit.flags.has(unit_flag::mutant | unit_flag::party_mutant))
        return;
    const double ratio = std::max(0.0, victim.clamped_hp() / victim.max_hp);
    for (const auto& [record, count] : unit.collect_passives(passive::transforms)) {
        const info::unitinf_t* next = info::find_unitinf(record->subject);
        if (!(record->amount > ratio) || !next)
            continue;
        if (!victim.split_plan)
            victim.split_plan = make_attack_pick();
        victim.split_plan->rows.push_back(next);
        victim.split_plan->rows.push_back(next);
        victim.split_plan->factor = ratio / record->amount;
        victim.split_plan->passive = record;
        return;
    }
}

void attack_t::check_spawn(act::actor_state_t& victim, double damage)
{
    const unit_t& unit = *victim.unit;
    ai_t* ai = ai_of(unit);
    if (damage <= 0.0 || !user.unit->flags.is_player() || !unit.is_alive() ||
        !unit.has_passive(passive::splits) || !ai)
        return;
    const std::int32_t n = ai->hits_taken;
    xorshift32_t& engine = data::dungeon_stream(data::stream::spawn);
    for (const auto& [record, count] : unit.collect_passives(passive::splits)) {
        const std::int32_t lo = record->arg_c;
        if (n < lo)
            continue;
        const float hi = record->amount;
        const double t = hi == static_cast<float>(lo) ? 1.0 : (n - lo) / (hi - lo);
        const double a = record->rate, b = record->extra;
        const double p = a == b ? a : a + (b - a) * t;
        if (!chance_on(engine, p))
            continue;
        auto plan = make_attack_pick();
        for (const std::int32_t id : {record->subject, record->arg_a, record->arg_b})
            if (const info::unitinf_t* called = info::find_unitinf(id))
                plan->rows.push_back(called);
        if (plan->rows.empty()) {
            victim.spawn_plan.reset();
            continue;
        }
        victim.spawn_plan = std::move(plan);
        ai->hits_taken = 0;
        return;
    }
}

} // namespace pellmar::battle::logic
