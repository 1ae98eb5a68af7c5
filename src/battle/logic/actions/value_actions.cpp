#include "battle/logic/actions/value_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/log_names.h"
#include "battle/logic/party_gauges.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/passive_row.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellmar::battle::logic {
namespace {

/// The parameters of a `repair_t` row.
namespace repair_param {
enum : std::size_t { kind = 1, variable = 2 };
}
/// The kinds that only the AI's test knows: the user's hit points, party MP and party hunger.
namespace judged_kind {
enum : std::int32_t { user_hp = 10, mp = 11, hunger = 12 };
}

/// The reactions of a value action.
namespace reaction {
enum : std::int32_t {
    hurt = 12,
    mark = 13,
    weakened = 15,
    felled_by_ally = 16,
    felled_by_opponent = 17,
    starving = 33,
    starved = 34,
    thanks = 37,
};
}

/// The percentage of the HP cap at which a unit counts as weakened.
constexpr std::int32_t weak_percent = 20;
/// The row kind of the units that thank a healer of their side.
constexpr info::unit_kind thankful_kind = info::unit_kind::creature;

bool reached(const act::subject_t& subject)
{
    return subject.hits >= 2;
}

bool can_be_worked_on(const act::actor_state_t& target)
{
    return target.unit->is_alive() && !target.unit->row().scenery;
}

bool same_low_side(const unit_t& a, const unit_t& b)
{
    return a.in_party() == b.in_party();
}

wstring_t amount_line(std::int32_t text_id, const unit_t& unit, double amount,
                      std::u16string_view colour = {})
{
    bt_text_t text = unit_text(text_id, unit);
    text.number(static_cast<std::int32_t>(static_cast<std::uint32_t>(real_to_int(std::abs(amount)))));
    if (!colour.empty())
        text.colour(colour);
    return text.text();
}

void log_hp_line(act::action_t& presentation, const act::subject_t& subject, const unit_t& unit,
                 std::u16string_view colour = {})
{
    if (!subject.hp)
        return;
    const act::hp_ex& hp = *subject.hp;
    std::int32_t shown = act::hp_ex::shown_value(hp);
    // The number drawn over the unit keeps the nominal amount at the cap, but the log is the
    // record of what happened: a line telling of hit points that never came back would report a
    // gain that was not made. So the line tells only what the cap had room for, and a heal at full
    // health tells nothing.
    if (shown > 0 && !std::isnan(hp.before)) {
        shown = std::min(shown, real_to_int(std::trunc(hp.reference) - std::trunc(hp.before)));
        if (shown <= 0)
            return;
    }
    act::push_show_log<4>(presentation, amount_line(shown >= 0 ? 16 : 14, unit, shown, colour));
}

void log_party_lines(act::action_t& presentation, const act::subject_t& subject,
                     const unit_t& unit, std::int32_t kind)
{
    if (!subject.stats)
        return;
    const act::stat_change_t& mp = subject.stats->mp;
    if (mp.changed() && ((mp.total != 0 && kind != value_kind::hunger) ||
                         (mp.total == 0 && kind == value_kind::mp)))
        act::push_show_log<4>(presentation, amount_line(mp.total >= 0 ? 19 : 18, unit, mp.total));
    const act::stat_change_t& hunger = subject.stats->tp;
    if (hunger.changed() && ((hunger.total != 0 && kind != value_kind::mp) ||
                             (hunger.total == 0 && kind == value_kind::hunger))) {
        // As with hit points, the log tells what the belly had room for: a bun eaten at 90 of
        // 100 fills it by 10, and on a full belly by nothing.
        std::int32_t shown = hunger.total;
        if (shown > 0 && hunger.reference > 0)
            shown = std::min(shown, std::max(0, hunger.reference - hunger.first));
        act::push_show_log<4>(presentation, amount_line(shown >= 0 ? 10 : 11, unit, shown));
    }
}

std::int32_t whole_percent(double value, double cap)
{
    return cap > 0.0 ? real_to_int(value * 100.0 / cap) : 0;
}

/// What the user's `repair_power` passives make of a heal by one of the statistics.
double with_repair_power(const unit_t& user, const info::skillinf_t& row, std::int32_t variable,
                         double amount)
{
    const info::passiveinf_t* last = nullptr;
    user.any_passive(info::passive::repair_power, [&](const info::passiveinf_t& passive) {
        const bool by_stat = passive.subject >= 1 && passive.subject <= 3 &&
                             variable == passive.subject + 1;
        const bool item_only = passive.arg_b == 1 && !row.item_skill;
        if (by_stat && !item_only)
            last = &passive;
        return false;
    });
    return last ? amount * (1.0 + last->rate) + last->amount : amount;
}

} // namespace

bool heal_blocked(const info::skillinf_t& row, const unit_t& healer, const unit_t& receiver)
{
    const bool same = same_low_side(healer, receiver);
    return receiver.any_passive(info::passive::repair_factor, [&](const info::passiveinf_t& p) {
        const auto mask = static_cast<std::uint32_t>(same ? p.subject : p.arg_a);
        return !data::passive_applies_to_row(row, mask);
    });
}

// repair_t

repair_t::repair_t(const action_args_t& args) : action_t(args), params(args.row.params) {}

bool repair_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!reached(subject) || !can_be_worked_on(target))
        return false;
    unit_t& unit = *target.unit;
    const std::int32_t kind = params[repair_param::kind];
    const std::int32_t variable = params[repair_param::variable];
    const bool full = variable == value_id::capacity;
    double amount = 0.0;
    if (full) {
        amount = get_heal_value(*this, target, value_id::capacity, kind, 0.0);
    } else {
        amount = (row.reals[0] * get_user_value(*this, target, variable) + row.reals[1]) *
                 row.reals[2];
        if (amount > 0.0)
            amount = with_repair_power(*user.unit, row, variable, amount);
    }
    amount = std::max(1.0, amount);
    double factor = 0.0;
    if (kind == value_kind::hp && heal_blocked(row, *user.unit, unit)) {
        for (const info::passiveinf_t* passive : unit.passives(info::passive::repair_factor))
            factor += passive->amount;
        if (factor != 0.0)
            amount *= factor;
    }
    const bool plain_restore = full && factor == 0.0;
    if (!plain_restore)
        amount = std::trunc(amount);
    const double before = get_user_value(*this, target, kind);
    const double after = std::max(plain_restore ? amount : 0.0, before + amount);
    set_value(target, kind, after);
    record_value_change(target, subject, kind, after, amount, before);

    log_hp_line(presentation, subject, unit);
    log_party_lines(presentation, subject, unit, kind);

    if (!unit.row().voiced || (presentation.option_bits & 1) == 0)
        return true;
    const bool same = same_low_side(*user.unit, unit);
    if (amount >= 0.0) {
        if (same && user.unit != target.unit && user.unit->row().kind == thankful_kind)
            subject.voice_codes.push_back(reaction::thanks);
    } else if (!row.no_reactions) {
        subject.voice_codes.push_back(reaction::hurt);
        if (!unit.is_alive())
            subject.voice_codes.push_back(same ? reaction::felled_by_ally
                                               : reaction::felled_by_opponent);
        else if (whole_percent(before, target.max_hp) > weak_percent &&
                 whole_percent(after, target.max_hp) <= weak_percent)
            subject.voice_codes.push_back(reaction::weakened);
    }
    return true;
}

// add_tp_t

void add_tp_t::after_compute(target_states_t& targets, use_progress)
{
    const player_ptr player = system.active_player();
    if (!user.unit->in_party() || !player)
        return;
    if (std::ranges::none_of(targets, [](const auto& t) { return t->damage_taken != 0.0; }))
        return;
    act::actor_state_t* receiver = nullptr;
    for (auto& target : targets)
        if (target->unit->is_player()) {
            receiver = target.get();
            break;
        }
    if (!receiver)
        receiver = targets.emplace_back(std::make_unique<act::actor_state_t>(player)).get();
    const double amount = row.params[0];
    const double before = get_value(*receiver, *receiver, value_id::hunger);
    const double after = std::max(0.0, amount + before);
    set_value(*receiver, value_kind::hunger, after);
    act::subject_t& subject = find_or_add_subject(presentation, *receiver->unit);
    record_value_change(*receiver, subject, value_kind::hunger, after, amount, before);
    const std::int32_t change = subject.stats ? subject.stats->tp.total : 0;
    act::push_show_log<4>(presentation, amount_line(change >= 0 ? 10 : 11, *receiver->unit, change));
}

// down_mtg_t

down_mtg_t::down_mtg_t(const action_args_t& args) : action_t(args), params(args.row.params) {}

bool down_mtg_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!reached(subject) || !can_be_worked_on(target))
        return false;
    const std::int32_t variable = params[0];
    const bool scripted = context.scripted != nullptr;
    const auto protected_unit = [&](const unit_t& unit) {
        return unit.has_passive(scripted ? info::passive::free_hunger_cost
                                         : info::passive::hunger_proof);
    };
    if ((variable == value_id::hunger && protected_unit(*user.unit)) ||
        (variable == value_kind::hunger && protected_unit(*target.unit)))
        return false;
    // In a battle where hunger costs nothing, nothing drains the player's either.
    if ((system.progress.config_word & battle_config::free_hunger) != 0 &&
        ((variable == value_id::hunger && user.unit->is_player()) ||
         (variable == value_kind::hunger && target.unit->is_player())))
        return false;
    const double amount = row.reals[0];
    const double before = get_user_value(*this, target, variable);
    const double after = before - amount;
    set_value(target, variable, after);
    record_value_change(target, subject, variable, after, -amount, before);
    log_hp_line(presentation, subject, *target.unit, u"[]");
    if (!scripted && amount > 0.0)
        act::push_show_log<4>(presentation, amount_line(11, *target.unit, amount, u"[]"));
    if (variable == value_kind::hunger && target.unit->row().voiced) {
        const std::int32_t a = real_to_int(after);
        const std::int32_t b = real_to_int(before);
        if (a <= 0 && (b > 0 || scripted))
            subject.voice_codes.push_back(reaction::starved);
        else if ((a <= 10 && 10 < b) || (a <= 20 && 20 < b))
            subject.voice_codes.push_back(reaction::starving);
        else if (scripted)
            subject.voice_codes.push_back(reaction::mark);
    }
    target.affected = true;
    return true;
}

// The AI's test

worth repair_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    if (target.is_no_real_target())
        return worth::useless;
    // A maximum of 0 leaves nothing to restore.
    const auto ratio_of = [](double value, double maximum) {
        return maximum > 0.0 ? std::clamp(value / maximum, 0.0, 1.0)
                             : std::numeric_limits<double>::max();
    };
    const bool has_player = user.system().active_player() != nullptr;
    const bool party_figures = !user.in_party() || target.is_player();
    double ratio = std::numeric_limits<double>::max();
    switch (row.params[repair_param::kind]) {
    case judged_kind::user_hp: ratio = ratio_of(user.hp(), user.max_hp()); break;
    case value_kind::hp: ratio = ratio_of(target.hp(), target.max_hp()); break;
    case judged_kind::mp:
        if (has_player)
            ratio = ratio_of(party_mp(), party_mp_max());
        break;
    case judged_kind::hunger:
        if (has_player)
            ratio = ratio_of(party_hunger(), party_hunger_max());
        break;
    case value_kind::mp:
        if (party_figures)
            ratio = ratio_of(party_mp(), party_mp_max());
        break;
    case value_kind::hunger:
        if (party_figures)
            ratio = ratio_of(party_hunger(), party_hunger_max());
        break;
    }
    if (ratio > btconfig_float(config::entry::repair_useful_ratio, 0.9f))
        return worth::useless;
    const std::int32_t kind = row.params[repair_param::kind];
    if ((kind == judged_kind::user_hp && heal_blocked(row, user, user)) ||
        (kind == value_kind::hp && heal_blocked(row, user, target)))
        return worth::useless;
    const auto* npc = user.as<npc_unit_t>();
    if (!npc)
        return worth::useless;
    const double hi = btconfig_float(config::entry::repair_useful_high, 1.0f);
    const double lo = btconfig_float(config::entry::repair_useful_low, 0.0f);
    const double exponent = btconfig_float(config::entry::repair_useful_exponent, 1.5f);
    double p = hi == lo ? lo : lo + (hi - lo) * std::pow(1.0 - ratio, exponent);
    p = std::clamp(p, std::min(lo, hi), std::max(lo, hi));
    return Xorshift::bernoulli(npc->extra_stream(), p) ? worth::useful : worth::useless;
}

} // namespace pellmar::battle::logic
