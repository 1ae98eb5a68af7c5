#include "battle/logic/actions/condition_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/ai_record.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/valet_unit.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/item/item.h"

#include <cmath>

namespace pellmar::battle::logic {
namespace {

/// The parameters of a `condition_t` row.
namespace param {
enum : std::size_t { condition = 0, durations = 1, duration_index = 4 };
}
namespace real {
enum : std::size_t { near_rate = 0, far_rate = 1, extra_duration = 2, extra_text = 3 };
}

/// A rate from which a condition lands whatever resists it.
constexpr double certain_rate = 100.0;
/// The reaction of a unit that is given a condition that provokes it.
constexpr std::int32_t provoked_reaction = 12;

bool reached(const act::subject_t& subject)
{
    return subject.hits >= 2;
}

bool can_be_worked_on(const act::actor_state_t& target)
{
    return target.unit->is_alive() && !target.unit->row().scenery;
}

bool next_to(const unit_t& a, const unit_t& b)
{
    const stratum::grid_rect_t& u = a.area();
    const stratum::grid_rect_t& t = b.area();
    return t.x0 < u.x1 + 1 && t.x1 > u.x0 - 1 && t.z0 < u.z1 + 1 && t.z1 > u.z0 - 1;
}

/// The factor of the user's `condition_power` passives on a condition.
double power_factor(const unit_t& user, std::int32_t condition)
{
    double sum = 0.0;
    bool any = false;
    user.any_passive(info::passive::condition_power, [&](const info::passiveinf_t& row) {
        if ((row.subject == condition || row.subject == no_int_value) && row.amount != 0.0f) {
            sum += row.amount - 1.0;
            any = true;
        }
        return false;
    });
    return any ? 1.0 + sum : 1.0;
}

std::int32_t duration_bonus(const unit_t& giver, std::int32_t skill_id)
{
    std::int32_t bonus = 0;
    giver.any_passive(info::passive::duration_bonus, [&](const info::passiveinf_t& row) {
        if (row.subject == skill_id)
            bonus += row.arg_a;
        return false;
    });
    return bonus;
}

wstring_t source_line(std::int32_t text_id, const unit_t& receiver, std::int32_t source)
{
    bt_text_t text = unit_text(text_id, receiver);
    const std::int32_t top = id_class_of(source);
    if (top == id_class::unit)
        text.number(source);
    else if (top == id_class::trap)
        text.trap(source);
    else if (top == id_class::skill || top == id_class::summon_skill)
        text.skill(source);
    else if (is_item_id(source))
        text.item(source);
    return text.text();
}

/// Whether a living companion walks behind `unit` in the party's line.
bool has_living_follower(const unit_t& unit)
{
    const std::vector<valet_ptr> line = unit.system().companions.list(true);
    const auto at = std::ranges::find_if(line, [&](const valet_ptr& c) { return c.get() == &unit; });
    return at != line.end() && std::next(at) != line.end();
}

} // namespace

// condition_t

condition_t::condition_t(const action_args_t& args)
    : base_add_condition_t(args), params(args.row.params)
{
}

base_add_condition_t::roll condition_t::condition_roll(act::actor_state_t& target,
                                                       const info::conditioninf_t& row)
{
    const float near_rate = this->row.reals[real::near_rate];
    const float far_rate = this->row.reals[real::far_rate];
    if (std::isnan(near_rate) && std::isnan(far_rate))
        return roll::resistible;
    // A neighbour without a near rate is missed: no comparison below holds for it.
    double rate = std::isnan(far_rate) || next_to(*user.unit, *target.unit) ? near_rate : far_rate;
    if (rate >= certain_rate)
        return roll::certain;
    rate *= power_factor(*user.unit, row.id);
    if (rate >= 1.0)
        return roll::resistible;
    if (rate > 0.0 && chance_on(rule_engine(target.unit->flags.unit_class()), rate))
        return roll::resistible;
    return roll::fails;
}

bool condition_t::roll_on(act::actor_state_t& target, const info::conditioninf_t& row,
                          bool forced)
{
    if (!can_give_condition(*this, target, &row))
        return false;
    return roll_hit_once(target.unit->serial(),
                         [&] { return resist_condition(*this, target, row, forced); });
}

bool condition_t::is_hit(act::actor_state_t& target)
{
    const info::conditioninf_t* row = info::find_conditioninf(params[param::condition]);
    // A condition that is not in the table misses.
    if (!row)
        return false;
    if (row->reflected_ids[0] != 0 && reflect_state(*this, target) != 0)
        return can_give_condition(*this, target, row);
    return roll_on(target, *row, false);
}

bool condition_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!reached(subject) || !can_be_worked_on(target))
        return false;
    const info::conditioninf_t* row = info::find_conditioninf(params[param::condition]);
    if (!row)
        return false;
    if (row->reflected_ids[0] == 0 || reflect_state(*this, target) == 0) {
        if (!roll_on(target, *row, false))
            return false;
        return give_conditions(subject, target, {row}, nullptr, nullptr);
    }
    std::vector<const info::conditioninf_t*> kept;
    for (const std::int32_t id : row->reflected_ids) {
        if (id == 0)
            continue;
        const info::conditioninf_t* reflected = id == row->id ? row : info::find_conditioninf(id);
        if (reflected && roll_on(user, *reflected, true))
            kept.push_back(reflected);
    }
    if (kept.empty()) {
        report_reflection(subject, target);
        return false;
    }
    return give_conditions(presentation.user, user, kept, &subject, &target);
}

bool condition_t::give_conditions(act::unit_t& subject, act::actor_state_t& receiver,
                                  const std::vector<const info::conditioninf_t*>& conditions,
                                  act::subject_t* reflected_on, act::actor_state_t* reflector)
{
    const bool hit_tested = row.hit_tested || context.scripted;
    if (hit_tested && conditions.front()->provokes && !row.no_reactions &&
        receiver.unit->row().voiced && (presentation.option_bits & 1) != 0)
        subject.voice_codes.push_back(provoked_reaction);
    bool added = false;
    for (const info::conditioninf_t* condition : conditions) {
        const int unit_class = receiver.unit->flags.unit_class() == unit_class::enemy &&
                                       condition->longer_on_boss_floors &&
                                       receiver.unit->system().floor_info.kind() ==
                                           info::floor_kind::boss
                                   ? unit_class::boss
                                   : receiver.unit->flags.unit_class();
        std::int32_t duration = params[param::durations + static_cast<std::size_t>(unit_class)];
        const float extra = row.reals[real::extra_duration];
        if (duration != duration_from_table && extra >= 1.0f) {
            const std::int64_t more =
                Xorshift::uniform_int(duration_engine(), 0, real_to_int(std::floor(extra)));
            duration = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::numeric_limits<std::int32_t>::max(), duration + more));
        }
        const std::int32_t bonus = duration_bonus(*user.unit, row.skill_id());
        wstring_t extra_line;
        const float text_id = row.reals[real::extra_text];
        if (context.source_id != 0 && !std::isnan(text_id) && text_id != 0.0f)
            extra_line = source_line(real_to_int(text_id), *receiver.unit, context.source_id);
        if (reflected_on && reflector)
            report_reflection(*reflected_on, *reflector);
        const give_result_t given =
            give_condition(*this, &subject, receiver, *condition, params[param::duration_index],
                           duration, bonus, true, extra_line);
        if (given.added && condition->id == condition_id::mutant)
            if (auto* npc = receiver.unit->as<npc_unit_t>())
                npc->get_ai().escape_turns = btconfig_int(config::entry::mutant_countdown, 12);
        added = added || given.added;
    }
    return added;
}

void condition_t::report_reflection(act::subject_t& subject, act::actor_state_t& target)
{
    subject.mark0 = true;
    const serial_t serial = target.unit->serial();
    if (presentation.reflections.contains(serial))
        return;
    presentation.reflections.emplace(serial, target.unit->area());
    const info::skillinf_t* skill = context.main_row();
    if (skill && !bt_name(skill->skill_id()).empty())
        act::push_show_log<3>(presentation,
                              unit_text(198, *target.unit).skill(skill->skill_id()).text());
    else
        act::push_show_log<3>(presentation, unit_text(199, *target.unit).text());
}

// inflict_t

base_add_condition_t::roll inflict_t::condition_roll(act::actor_state_t& target,
                                                     const info::conditioninf_t&)
{
    const double rate = rates_[static_cast<std::size_t>(target.unit->flags.unit_class())];
    if (rate >= certain_rate)
        return roll::certain;
    if (rate >= 1.0)
        return roll::resistible;
    if (rate > 0.0 && chance_on(rule_engine(target.unit->flags.unit_class()), rate))
        return roll::resistible;
    return roll::fails;
}

bool inflict_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!reached(subject) || !can_be_worked_on(target) || context.scripted)
        return false;
    data::passive_counts_t passives;
    const data::item_t* item = used_item(context);
    if (head_row && item && (item->kind() == info::unit_kind::missile ||
                             item->kind() == info::unit_kind::weapon))
        passives = data::build_passive_map(*item).sum(info::passive::inflict);
    else
        passives = user.unit->collect_passives(info::passive::inflict);
    bool added = false;
    for (const auto& [passive, count] : passives) {
        rates_ = {passive->amount, passive->rate, passive->extra};
        const info::conditioninf_t* row = info::find_conditioninf(passive->subject);
        if (!can_give_condition(*this, target, row) ||
            (row->reflected_ids[0] != 0 && reflect_state(*this, target) != 0))
            continue;
        for (int attempt = 0; attempt < count; ++attempt) {
            if (resist_condition(*this, target, *row, false) &&
                give_condition_quiet(*this, &subject, target, *row, 0, duration_from_table,
                                     passive->arg_a, true)) {
                added = true;
                break;
            }
        }
    }
    if (added && this->row.params[0] != 0)
        target.changed = true;
    return added;
}

bool inflict_t::before_compute(target_states_t&)
{
    for (const info::passiveinf_t* passive : user.unit->passives(info::passive::backlash)) {
        rates_ = {passive->amount, passive->rate, passive->extra};
        const info::conditioninf_t* row = info::find_conditioninf(passive->subject);
        if (can_give_condition(*this, user, row) && resist_condition(*this, user, *row, false)) {
            give_condition_quiet(*this, &presentation.user, user, *row, 0,
                                 duration_from_table, 0, false);
            user.changed = true;
        }
    }
    return true;
}

// greed_t

bool greed_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!reached(subject) || !can_be_worked_on(target) || context.scripted ||
        !target.unit->has_passive(info::passive::greed))
        return false;
    std::vector<const info::conditioninf_t*> conditions;
    for (std::size_t i = 1; i <= 3; ++i)
        if (row.params[i] != 0)
            if (const info::conditioninf_t* condition = info::find_conditioninf(row.params[i]))
                conditions.push_back(condition);
    // Each swap draws an index below the number of those left.
    for (std::size_t left = conditions.size(); left > 1; --left) {
        const std::uint32_t j =
            Xorshift::uniform_below(duration_engine(), static_cast<std::uint32_t>(left));
        std::swap(conditions[left - 1], conditions[j]);
    }
    for (const info::conditioninf_t* condition : conditions) {
        if (give_condition_quiet(*this, &subject, target, *condition, 0, row.params[0], 0, true)) {
            target.changed = true;
            return true;
        }
    }
    return false;
}

// bad_condition_t and hug_condition_t

void bad_condition_t::after_compute(target_states_t& targets, use_progress)
{
    const auto answer = [&](act::actor_state_t& state) {
        unit_t& unit = *state.unit;
        if (state.lowest_flagged_condition == 0 ||
            !unit.has_passive(info::passive::answers_affliction))
            return;
        bt_text_t line = unit_text(state.flagged_condition_count >= 2 ? 218 : 217, unit);
        line.string(bt_name(state.lowest_flagged_condition));
        bool logged = false;
        bool any = false;
        for (const info::passiveinf_t* passive :
             unit.passives(info::passive::answers_affliction)) {
            const info::conditioninf_t* condition = info::find_conditioninf(passive->subject);
            if (!condition)
                continue;
            act::subject_t& subject = find_or_add_subject(presentation, unit);
            const wstring_t first = logged ? wstring_t{} : line.text();
            const give_result_t given = give_condition(*this, &subject, state, *condition,
                                                       passive->arg_a, duration_from_table, 0,
                                                       true, {}, first);
            logged = logged || given.added;
            any = any || given.added;
        }
        if (any) {
            // The hits have been dealt with by now, so the partner's support for the ailment is
            // asked here, also after one for the hurt or the pinch; a counter or a last stand
            // that the hit brought ends its reactions before the ailment is asked.
            state.bad_condition = true;
            if (!state.reactions_ended)
                trigger_hit_support(unit, info::passive::support_when_hit, context);
            show_badges(presentation, state);
        }
    };
    answer(user);
    for (auto& target : targets)
        answer(*target);
}

void hug_condition_t::after_compute(target_states_t&, use_progress)
{
    if (!user.holder_mark)
        return;
    bool any = false;
    for (const info::passiveinf_t* passive : user.unit->passives(info::passive::hold_bonus)) {
        const info::conditioninf_t* condition = info::find_conditioninf(passive->subject);
        if (!condition)
            continue;
        act::subject_t& subject = find_or_add_subject(presentation, *user.unit);
        if (give_condition(*this, &subject, user, *condition, passive->arg_a,
                           duration_from_table, 0, true)
                .added) {
            if (subject.hits == 0)
                subject.hits = 2;
            any = true;
        }
    }
    if (any)
        show_badges(presentation, user);
}

// balloon_t

bool balloon_t::apply(act::subject_t&, act::actor_state_t& target)
{
    show_badges(presentation, target);
    if (row.params[0] != 0)
        show_badges(presentation, user);
    return true;
}

// copy_conditions_t

bool copy_conditions_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!reached(subject) || !can_be_worked_on(target) || context.scripted ||
        target.unit == user.unit)
        return false;
    const bool same = same_side(user.unit->flags, target.unit->flags) ||
                      (!user.unit->in_party() && !target.unit->in_party());
    const std::vector<std::int32_t> before = target.unit->collect_conditions();
    std::vector<const info::conditioninf_t*> copied;
    for (const data::condition_entry_t& entry : user.unit->conditions().entries()) {
        const bool copyable =
            same ? entry.condition->copied_to_allies : entry.condition->copied_to_opponents;
        if (!copyable)
            continue;
        target.unit->conditions_for_change().insert(entry);
        if (std::ranges::find(copied, entry.condition) == copied.end())
            copied.push_back(entry.condition);
    }
    for (const info::conditioninf_t* condition : copied)
        report_condition_change(*this, target, *condition, before, true, &subject);
    return true;
}

// refresh_t

namespace {

/// The cure of a row: a condition, or all that can be cured.
constexpr std::int32_t cure_all = no_int_value;

/// Cures `state`'s unit and shows what ended, as any change of conditions is shown.
bool cure(act::action_t& presentation, act::actor_state_t& state, std::int32_t what)
{
    data::condition_table_t& table = state.unit->conditions_for_change();
    const data::condition_change_t change =
        what == cure_all ? table.remove_curable() : table.remove(what);
    if (change.changed)
        act::report_subject_condition_change(presentation, state, change.ids_before,
                                             state.unit->collect_conditions(), {}, 0);
    return change.changed;
}

} // namespace

bool has_curable_condition(const unit_t& unit, std::int32_t what)
{
    if (what != cure_all)
        return unit.has_condition(what);
    const auto entries = unit.conditions().entries();
    return std::ranges::any_of(entries, [](const data::condition_entry_t& e) {
        return e.row->curable;
    });
}

bool refresh_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (row.params[1] != 0 || row.params[2] != 0 || !reached(subject) ||
        !can_be_worked_on(target))
        return false;
    cure(presentation, target, row.params[0]);
    return true;
}

void refresh_t::after_compute(target_states_t& targets, use_progress)
{
    const bool own_side = row.params[1] != 0;
    const bool other_side = row.params[2] != 0;
    if (!own_side && !other_side)
        return;
    std::vector<unit_ptr> units;
    for (const unit_ptr& unit : system.units)
        units.push_back(unit);
    for (const unit_ptr& unit : units) {
        if (!unit->is_alive() || unit->row().scenery || !has_curable_condition(*unit, row.params[0]))
            continue;
        const bool same = (user.unit->in_party() == unit->in_party());
        if (own_side != other_side && same != own_side)
            continue;
        act::actor_state_t* state = nullptr;
        for (auto& target : targets)
            if (target->unit == unit)
                state = target.get();
        if (!state)
            state = targets.emplace_back(std::make_unique<act::actor_state_t>(unit)).get();
        if (cure(presentation, *state, row.params[0]))
            show_badges(presentation, *state);
    }
}

// The AI's tests

worth condition_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    const std::int32_t id = row.params[param::condition];
    if (target.is_no_real_target())
        return worth::useless;
    if (user.is_companion() && target.is_hostile() && id == condition_id::paralysis &&
        has_living_follower(user))
        return worth::useless;
    if (target.has_condition(id))
        return worth::useless;
    if (opposite_sides(user.flags, target.flags) || user.in_party() != target.in_party())
        return worth::useful;
    const info::conditioninf_t* condition = info::find_conditioninf(id);
    if (!condition)
        return worth::useful;
    const int unit_class = target.flags.unit_class();
    const bool immune = target.any_passive(info::passive::condition_resist,
                                           [&](const info::passiveinf_t& passive) {
                                               const bool about =
                                                   passive.subject == condition->id ||
                                                   (passive.subject == no_int_value &&
                                                    condition->resistible);
                                               return about && passive.for_class(unit_class) >= 1.0f;
                                           });
    return immune ? worth::useless : worth::useful;
}

worth refresh_worth(const unit_t&, const unit_t& target, const info::skillinf_t& row)
{
    if (row.params[1] != 0 || row.params[2] != 0 || target.is_no_real_target())
        return worth::useless;
    return has_curable_condition(target, row.params[0]) ? worth::useful : worth::useless;
}

worth copy_worth(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    const bool same = user.in_party() == target.in_party();
    for (const data::condition_entry_t& entry : user.conditions().entries()) {
        const bool copyable =
            same ? entry.condition->copied_to_allies : entry.condition->copied_to_opponents;
        if (copyable && !target.has_condition(entry.id()))
            return worth::useful;
    }
    return worth::useless;
}

} // namespace pellmar::battle::logic
