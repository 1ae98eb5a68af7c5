#include "battle/logic/actions/attack_action.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/bogey_unit.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/item/item.h"
#include "data/item/party_items.h"
#include "data/state/dungeon.h"
#include "data/text/display_names.h"

#include <cmath>
#include <limits>

namespace pellmar::battle::logic {
namespace {

/// The rows of partners that cover each other: each stands in for the other.
constexpr std::int32_t covering_pair[] = {10, 20};

logic::ai_t* ai_of(const unit_t& unit)
{
    const auto* npc = unit.as<npc_unit_t>();
    return npc ? &npc->get_ai() : nullptr;
}

/// The rate of a passive that works against physical blows by its first real and against magic
/// by its second, whichever is the larger for the row.
float rate_against(const info::passiveinf_t& record, const info::attack_params_t& params)
{
    float rate = 0.0f;
    if (params.physical && record.amount > 0.0f)
        rate = record.amount;
    if (params.magical && record.rate > rate)
        rate = record.rate;
    return rate;
}

/// The stance that a unit takes with the weapons that it wears: a "btSingly" row, or the
/// negated number of a "btEffect" row.
struct attack_motion_t {
    std::int32_t number = 0;
    double delay = 0.0;
};

/// The first of the unit's passives of the kind that names a motion and fits what it wears.
void find_attack_motion(const unit_t& unit, info::passive kind, attack_motion_t& motion)
{
    const data::equipment_key_t worn = data::equipment_key(unit.base_id());
    for (const auto& [record, count] : unit.collect_passives(kind)) {
        const std::int32_t number = real_to_int(record->amount);
        if (number == 0 || number == no_int_value)
            continue;
        if (!data::sign_pattern_match(worn, {record->subject, record->arg_a, record->arg_b}))
            continue;
        motion.number = number;
        motion.delay = std::isnan(record->rate) ? 0.0 : record->rate;
        return;
    }
}

} // namespace

attack_t::attack_t(const action_args_t& args) : action_t(args), params(row.attack) {}

bool attack_t::is_hit(act::actor_state_t& target)
{
    if (target.guarded || target.evaded || target.cover_code != 0)
        return false;
    return roll_hit_once(target.unit->serial(), [&] { return roll_miss(target) == 0; });
}

int attack_t::roll_miss(act::actor_state_t& target)
{
    if (!target.unit->is_alive())
        return 1;
    if (params.instant_kill)
        return 0;
    if (target.guarded || target.evaded || target.cover_code != 0)
        return 1;
    if (context.scripted)
        return 0;
    if (blocks(target) || covered(target) || evades(target))
        return 1;
    const int miss = params.miss_percent;
    if (miss != 0 && evasion_roll(miss / 100.0))
        return 1;
    return 0;
}

bool attack_t::evasion_roll(double p)
{
    if (p <= 0.0)
        return false;
    return chance_on(data::dungeon_stream(data::stream::evasion), p);
}

bool attack_t::blocks(act::actor_state_t& target)
{
    if (!target.unit->has_passive(info::passive::blocks))
        return false;
    target.blocker_seen = true;
    if (reflect_state(*this, target) == 2 || !params.physical)
        return false;
    target.guarded = true;
    return true;
}

namespace {

/// The serial of the partner of form `code` that stands on the floor, 0 when it is away: the
/// active player, or the partner at the player's side. One that stands there steps in itself, and
/// no second figure of it comes for the blow.
serial_t partner_on_floor(const system_t& system, std::int32_t code)
{
    if (const player_ptr player = system.active_player(); player && player->info_id() == code)
        return player->serial();
    for (const bogey_ptr* side : {&system.counterpart, &system.partner})
        if (*side && (*side)->info_id() == code)
            return (*side)->serial();
    return 0;
}

} // namespace

bool attack_t::covered(act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    const auto covers = collect_activated_passives(
        unit, info::passive::cover,
        [&](const info::passiveinf_t& record) { return rate_against(record, params); });
    if (covers.empty())
        return false;
    const std::int32_t id = unit.info_id();
    target.cover_code = id == covering_pair[0] ? covering_pair[1]
                        : id == covering_pair[1] ? covering_pair[0]
                                                 : 0;
    if (target.cover_code == 0)
        return false;
    target.cover_partner = partner_on_floor(system, target.cover_code);
    const info::passiveinf_t& first = *covers.front().record;
    target.cover_text = first.anonymous ? 0 : first.source_id;
    return true;
}

bool attack_t::evades(act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    if (!unit.has_passive(info::passive::evasion))
        return false;
    double chance = 0.0;
    unit.any_passive(info::passive::evasion, [&](const info::passiveinf_t& record) {
        chance += rate_against(record, params);
        return false;
    });
    if (!evasion_roll(chance))
        return false;
    target.evaded = true;
    return true;
}

bool attack_t::before_compute(target_states_t& /*targets*/)
{
    const unit_t& unit = *user.unit;
    if (head_row || (!unit.has_passive(info::passive::weapon_attack) &&
                     !unit.has_passive(info::passive::weapon_area)))
        return true;
    attack_motion_t motion;
    find_attack_motion(unit, info::passive::weapon_attack, motion);
    find_attack_motion(unit, info::passive::weapon_area, motion);
    if (motion.number > 0) {
        auto order = std::make_unique<act::singly_so>();
        order->number = motion.number;
        order->origin = order->target = unit.area();
        order->unit = unit.serial();
        order->delay = motion.delay;
        presentation.suborders.push_back(std::move(order));
    } else if (motion.number < 0) {
        auto order = std::make_unique<act::effect_so>();
        order->number = -motion.number;
        order->flags = unit.flags.bits;
        order->data_id = unit.info_id();
        order->dir = static_cast<std::int32_t>(unit.dir);
        order->area = unit.area();
        order->delay = motion.delay;
        presentation.suborders.push_back(std::move(order));
    }
    return true;
}

bool attack_t::apply_all(act::subject_t& subject, act::actor_state_t& target,
                         target_states_t& targets)
{
    if (subject.hits < 2 || !is_hit(target)) {
        if (target.guarded) {
            presentation.guarded_any = true;
            // A blow that a blocker stopped may cost the striker its weapon: the hand-over asks.
            presentation.follow_up = true;
        }
        return false;
    }
    unit_t& victim = *target.unit;
    if (victim.row().explosive && target.unit != user.unit) {
        if (const ai_t* ai = ai_of(victim); ai && ai->knocked_out != 0)
            return false;
    }
    const double user_hp = user.clamped_hp();
    const double target_hp = target.clamped_hp();
    attacker_passives_t source(*user.unit);
    const bool reflected = reflect_state(*this, target) != 0;
    const bool scaled = (presentation.option_bits & 0x04) != 0;

    double total = 0.0;
    bool gang = false;
    damage_result_t result;
    if (params.gang_attack) {
        const horizontal_t corner = victim.position();
        for (const auto& entry : targets) {
            const unit_t& member = *entry->unit;
            const horizontal_t at = member.position();
            const int distance = std::max(std::abs(at.x - corner.x), std::abs(at.z - corner.z));
            if (!member.flags.is_companion() || &member == &victim || distance != 1)
                continue;
            gang = true;
            attacker_passives_t member_source(member);
            const damage_call_t call{row, head_row, used_item(context), context.scripted,
                                     this, nullptr, false, reflected};
            const damage_result_t part =
                compute_damage(call, *entry, member_source, target, target_hp);
            total += part.damage;
            result.ranged = part.ranged;
        }
    }
    if (!gang) {
        const damage_call_t call{row, head_row, used_item(context), context.scripted,
                                 this, &subject, scaled, reflected};
        result = compute_damage(call, user, source, target, target_hp);
        total = result.damage;
        const data::item_t* item = used_item(context);
        if (result.critical && params.standard_critical && item && item->id != 0)
            act::push_show_log<4>(
                presentation,
                unit_text(190, victim).string(text::id_display_name(item->id)).text());
    }
    if (total > 0.0) {
        if (ai_t* ai = ai_of(victim); ai && ai->hits_taken < std::numeric_limits<std::int32_t>::max())
            ++ai->hits_taken;
    }
    hit_t hit{.damage = total,
              .ranged = result.ranged,
              .critical = subject.critical,
              .strong = subject.hits >= 3,
              .scaled = scaled};
    if (reflected) {
        subject.reflected = true;
        hit.victim_hp = user_hp;
        hit.reflected = true;
        attacker_passives_t target_source(victim);
        apply_damage(find_or_add_subject(presentation, *user.unit), user, target, target_source,
                     hit, false);
    } else {
        hit.victim_hp = target_hp;
        apply_damage(subject, target, user, source, hit, true);
    }
    return true;
}

} // namespace pellmar::battle::logic
