#include "battle/logic/actions/action_values.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/logic/activation_roll.h"
#include "battle/logic/use_context.h"
#include "battle/logic/party_gauges.h"
#include "battle/system.h"
#include "battle/unit/hug.h"
#include "battle/unit/lower.h"
#include "battle/unit/player_unit.h"
#include "battle/unit/unit.h"
#include "battle/unit/valet_unit.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/item/item_list.h"
#include "data/state/dungeon.h"

#include <limits>

namespace pellmar::battle::logic {
namespace {

/// The race that marks a search for a supporter that found none.
constexpr std::int32_t no_supporter = 0xffffff;

double party_value(const act::actor_state_t& state, std::int32_t id)
{
    const bool has_player = state.unit->system().active_player() != nullptr;
    switch (id) {
    case value_id::mp_max: return party_mp_max();
    case value_id::hunger_max: return party_hunger_max();
    case value_id::gauge_max: return has_player ? party_dp_max() : 0.0;
    case value_id::mp: return party_mp();
    case value_id::hunger: return party_hunger();
    case value_id::gauge: return has_player ? party_dp() : 0.0;
    default: return 0.0;
    }
}

bool skill_has_blow(const info::skillinf_t& skill)
{
    const auto is_blow = [](const info::skillinf_t& row) {
        return row.type == info::action_type::attack && row.attack.physical &&
               !row.attack.no_counter;
    };
    for (const std::int32_t id : {skill.skill_id(), skill.skill_id() | info::extra_rows_bit})
        for (const info::skillinf_t& row : info::skillinf_equal_range(id))
            if (row.type == info::action_type::attack)
                return is_blow(row);
    return false;
}

} // namespace

double get_value(const act::actor_state_t& state, const act::actor_state_t& other,
                 std::int32_t id)
{
    if (id >= value_id::stat_first && id <= value_id::stat_last) {
        const auto k = static_cast<std::size_t>(id - value_id::stat_first);
        return state.effective[k] + state.further[k];
    }
    if (id >= value_id::other_first && id <= value_id::other_last)
        return get_value(other, state, id - (value_id::other_first - 1));
    switch (id) {
    case value_id::stat_max_hp: return state.unit->stat_max_hp();
    case value_id::hp_cap: return state.max_hp;
    case value_id::hp: return state.clamped_hp();
    case value_id::level: return state.unit->level();
    default: return party_value(state, id);
    }
}

double get_value_swapped(const act::actor_state_t& a, const act::actor_state_t& b,
                         std::int32_t id)
{
    return get_value(b, a, id);
}

double get_user_value(const action_t& action, const act::actor_state_t& target, std::int32_t id)
{
    return get_value(action.user, target, id);
}

double get_heal_value(const action_t& action, const act::actor_state_t& target, std::int32_t id,
                      std::int32_t kind, double fallback)
{
    if (id != value_id::capacity)
        return get_user_value(action, target, id);
    if (kind == value_kind::hp)
        return target.max_hp;
    if (target.unit->as<player_unit_t>()) {
        switch (kind) {
        case value_kind::mp: return party_mp_max();
        case value_kind::hunger: return party_hunger_max();
        case value_kind::gauge: return party_dp_max();
        }
    }
    return fallback;
}

bool set_value(act::actor_state_t& state, std::int32_t kind, double value)
{
    unit_t& unit = *state.unit;
    if (kind == value_kind::hp) {
        bool held = false;
        last_stand(state, value, unit.hp(), held);
        state.set_hp(value);
        return true;
    }
    if (unit.as<player_unit_t>()) {
        if (kind == value_kind::mp)
            set_party_mp(real_to_int(value));
        else if (kind == value_kind::hunger)
            set_party_hunger(real_to_int(value));
        else if (kind == value_kind::gauge)
            set_party_dp(static_cast<float>(value));
    } else if (unit.as<valet_unit_t>() && kind == value_kind::hunger) {
        set_party_hunger(real_to_int(value));
    }
    return false;
}

void record_value_change(act::actor_state_t& state, act::subject_t& subject, std::int32_t kind,
                         double after, double change, double before, bool endured)
{
    if (kind == value_kind::hp) {
        record_hp_change(subject, state, after, before, change);
        if (endured && subject.hp)
            subject.hp->saturate = true;
        return;
    }
    if (kind < value_kind::mp || kind > value_kind::gauge)
        return;
    if (!subject.stats)
        subject.stats = std::make_unique<act::stat_changes_t>();
    const bool has_player = state.unit->system().active_player() != nullptr;
    act::stat_change_t& group = kind == value_kind::mp       ? subject.stats->mp
                                : kind == value_kind::hunger ? subject.stats->tp
                                                             : subject.stats->dp;
    const double maximum = kind == value_kind::mp       ? party_mp_max()
                           : kind == value_kind::hunger ? party_hunger_max()
                           : has_player                 ? party_dp_max()
                                                        : 0.0;
    group.record(real_to_int(before), real_to_int(after), real_to_int(maximum),
                 real_to_int(change));
}

std::shared_ptr<act::hp_ex> record_hp_change(act::subject_t& subject, act::actor_state_t& state,
                                             double after, double before, double change)
{
    bool held = false;
    last_stand_for_subject(subject, state, after, held);
    subject.record_hp_change(before, after, state.max_hp, change,
                             state.unit->is_in_pinch() ? 1 : 0);
    if (after < 1.0)
        subject.fate = 1;
    return subject.hp;
}

bool last_stand(act::actor_state_t& state, double& hp, double before, bool& held)
{
    if (before < 1.0 || hp >= 1.0)
        return false;
    const unit_t& unit = *state.unit;
    if (unit.has_passive(info::passive::endures)) {
        hp = 1.0;
        held = true;
        return false;
    }
    if (!state.last_stand) {
        act::actor_state_t::last_stand_t found{no_supporter, nullptr,
                                               std::numeric_limits<double>::quiet_NaN()};
        SUPPORT::collect_hit_support(
            unit, info::passive::support_at_death,
            [&](gameid::RACE_ID race, const info::passiveinf_t& record,
                const info::skillinf_t& row, const SUPPORT::hit_support_passive_t&) {
                found = {race, &row, record.amount};
                return true;
            });
        state.last_stand = found;
    }
    if (state.last_stand->row == nullptr)
        return false;
    hp = 1.0;
    held = true;
    return true;
}

bool last_stand_for_subject(act::subject_t& subject, act::actor_state_t& state, double& hp,
                            bool& held)
{
    if (!last_stand(state, hp, state.unit->hp(), held))
        return false;
    const double value = state.last_stand->value;
    if (!std::isnan(value)) {
        const double rate = std::isnan(subject.peak) ? 0.0 : subject.peak;
        subject.peak = std::max(rate, value);
    }
    return true;
}

double passive_sum(const unit_t& unit, info::passive kind)
{
    double sum = 0.0;
    unit.any_passive(kind, [&](const info::passiveinf_t& row) {
        const bool required = row.subject == 0 || unit.has_condition(row.subject);
        const bool excluded = row.arg_a != 0 && unit.has_condition(row.arg_a);
        if (required && !excluded)
            sum += row.amount;
        return false;
    });
    return sum;
}

int reflect_state(action_t& action, const act::actor_state_t& target)
{
    const info::skillinf_t* skill = action.context.main_row();
    if (!action.row.affects_opponents || (skill && skill->not_reflected) ||
        target.unit == action.user.unit || action.head_row || action.context.scripted)
        return 0;
    const serial_t serial = target.unit->serial();
    if (const auto known = action.memo.find(serial); known != action.memo.end())
        return known->second;
    const unit_t& unit = *target.unit;
    int state = 0;
    if (unit.has_passive(info::passive::hardened)) {
        state = 1;
    } else if (unit.has_passive(info::passive::reflects_physical) && skill &&
               skill_has_blow(*skill)) {
        const double p = passive_sum(unit, info::passive::reflects_physical);
        if (p >= 1.0 || chance_on(data::dungeon_stream(data::stream::reflection), p))
            state = 2;
    }
    action.memo[serial] = state;
    return state;
}

bool in_shelter(act::actor_state_t& state)
{
    const unit_t& unit = *state.unit;
    const horizontal_t cell = unit.position();
    if (state.shelter && state.shelter->cell == cell)
        return state.shelter->inside;
    bool inside = false;
    if (unit.size() == 1 && unit.is_on_floor()) {
        for (const lower_ptr& lower : unit.system().lowers.at(unit.cell())) {
            // A trap that lasts for a number of turns shelters whoever stands on it.
            if (lower->as<ltrap_t>() && lower->row().trap == info::trap_kind::limited) {
                inside = true;
                break;
            }
        }
    }
    state.shelter = act::actor_state_t::shelter_t{cell, inside};
    return inside;
}

act::subject_t& find_or_add_subject(act::action_t& presentation, const unit_t& unit)
{
    for (act::subject_t& subject : presentation.subjects)
        if (subject.id == unit.serial())
            return subject;
    return presentation.subjects.emplace_back(unit);
}

void pull_hold_partner(unit_t& holder, const on_move_t& on_move)
{
    if (!holder.hug)
        return;
    holder.hug->refresh();
    const unit_ptr partner = unit::hug_partner(holder);
    if (!partner)
        return;
    const stratum::grid_rect_t& area = holder.area();
    horizontal_t target = area.first();
    if (holder.size() > 1) {
        const stratum::grid_point_t centre = partner->centre();
        float best = std::numeric_limits<float>::infinity();
        for (std::int32_t z = area.z0; z < area.z1; ++z)
            for (std::int32_t x = area.x0; x < area.x1; ++x) {
                const float dx = static_cast<float>(x) - centre.x;
                const float dz = static_cast<float>(z) - centre.z;
                if (const float d = dx * dx + dz * dz; d < best) {
                    best = d;
                    target = {x, z};
                }
            }
    }
    if (partner->position() == target)
        return;
    const stratum::grid_rect_t from = partner->area();
    partner->move_to(target);
    on_move(from, *partner);
}

void pull_hold_partner_for(act::action_t& presentation, unit_t& holder)
{
    pull_hold_partner(holder, [&](const stratum::grid_rect_t& from, unit_t& partner) {
        for (act::subject_t& subject : presentation.subjects)
            if (subject.id == partner.serial())
                subject.shown_area = partner.area();
        if (presentation.user.id == partner.serial())
            presentation.user.shown_area = partner.area();
        // The partner is shown going along with its holder, whether that is a target or the
        // user itself: from where it first stood to where it stands now.
        const auto carry = [&](act::unit_t& shown) {
            shown.riders.try_emplace(partner.serial(), act::rider_t{from, from})
                .first->second.shown_area = partner.area();
        };
        for (act::subject_t& subject : presentation.subjects)
            if (subject.id == holder.serial())
                carry(subject);
        if (presentation.user.id == holder.serial())
            carry(presentation.user);
        push_moved_object(partner);
    });
}

void push_moved_object(unit_t& unit)
{
    unit.system().queues.arrivals.push_back(unit.shared_self());
}

const data::item_t* used_item(const use_context_t& context)
{
    if (context.thrown_item)
        return context.thrown_item.get();
    if (const auto lying = context.floor_item.lock())
        return &lying->item;
    if (context.item_index)
        return data::party_items().at(*context.item_index);
    return nullptr;
}

xorshift32_t& rule_engine(int unit_class)
{
    return data::dungeon_stream(unit_class == unit_class::party ? data::stream::rule_party
                                                                : data::stream::rule_others);
}

xorshift32_t& duration_engine()
{
    return data::dungeon_stream(data::stream::duration);
}

bool chance_on(xorshift32_t& engine, double p)
{
    return Xorshift::bernoulli(engine, p);
}

} // namespace pellmar::battle::logic
