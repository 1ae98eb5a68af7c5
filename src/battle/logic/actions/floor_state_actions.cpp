#include "battle/logic/actions/floor_state_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/rule_suborders.h"
#include "battle/act/screen_suborders.h"
#include "battle/logic/actions/action_values.h"
#include "battle/logic/area_geometry.h"
#include "battle/logic/log_names.h"
#include "battle/logic/use_context.h"
#include "battle/system.h"
#include "battle/unit/lower.h"
#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"
#include "data/info/skill_row.h"
#include "data/state/script_values.h"

#include <algorithm>
#include <limits>

namespace pellmar::battle::logic {
namespace {

/// The parameters of the floor-state rows.
constexpr int turns_param = 0;
constexpr int value_param = 1;
constexpr int text_param = 2;
constexpr int rate_real = 0;
constexpr int level_real = 0;

namespace text {
enum : std::int32_t {
    loss_prolonged = 200,
    loss_started = 201,
    world_prolonged = 244,
    world_started = 245,
    sacrificed = 17,
    player_sacrificed = 101,
};
}

/// Hit points just above 1, where a sacrifice leaves its target.
constexpr double sacrifice_hp = 1.0000000000000002;
/// The voice of a unit that the announced use brings low.
constexpr std::int32_t sacrifice_voice = 12;
/// The voice of the player whose scripted use changed the floor.
constexpr std::int32_t scripted_voice = 13;

/// A scripted use that goes through the motions only.
bool only_motions(const use_context_t& context)
{
    return context.scripted && !context.scripted_hits;
}

void push_text(act::action_t& presentation, const bt_text_t& text)
{
    if (!text.empty())
        act::push_show_log<4>(presentation, text.text());
}

void note_scripted_player(action_t& action)
{
    if (action.context.scripted && action.user.unit->is_player())
        action.presentation.user.voice_codes.push_back(scripted_voice);
}

template <class Suborder>
void push_switch(act::action_t& presentation, bool on)
{
    auto suborder = std::make_unique<Suborder>();
    suborder->on = on;
    presentation.suborders.push_back(std::move(suborder));
}

/// Whether a barrier, a trap that lasts for some turns, lies under the area.
bool area_has_kind5_trap(const system_t& system, const stratum::grid_rect_t& area)
{
    for (const lower_ptr& lower : system.lowers.collect_in_rect(area))
        if (lower->as<ltrap_t>() && lower->row().trap == info::trap_kind::limited)
            return true;
    return false;
}

bool third_side(const unit_t& unit)
{
    return unit.is_boss();
}

worth start_test(const alert_like_traits_t& traits, const unit_t& user, const unit_t& target)
{
    if (traits.state_slot(user.system()))
        return worth::useless;
    if (area_has_kind5_trap(user.system(), user.area()) !=
        area_has_kind5_trap(target.system(), target.area()))
        return worth::useless;
    return may_rouse(user, target) ? worth::useful : worth::useless;
}

worth end_test(const alert_like_traits_t& traits, const unit_t& user)
{
    return user.in_party() && traits.state_slot(user.system()) ? worth::useful : worth::useless;
}

} // namespace

const alert_traits_t alert_traits_t::instance;
const anacoustic_traits_t anacoustic_traits_t::instance;

info::action_type alert_traits_t::start_type() const
{
    return info::action_type::alert;
}

info::action_type alert_traits_t::end_type() const
{
    return info::action_type::dealert;
}

std::optional<alert_like_state_t>& alert_traits_t::state_slot(system_t& system) const
{
    return system.general.alert;
}

void alert_traits_t::append_state_suborder(act::action_t& presentation, bool on) const
{
    push_switch<act::show_alert_so>(presentation, on);
}

info::action_type anacoustic_traits_t::start_type() const
{
    return info::action_type::anacoustic;
}

info::action_type anacoustic_traits_t::end_type() const
{
    return info::action_type::deanacoustic;
}

std::optional<alert_like_state_t>& anacoustic_traits_t::state_slot(system_t& system) const
{
    return system.general.silence;
}

void anacoustic_traits_t::append_state_suborder(act::action_t& presentation, bool on) const
{
    push_switch<act::show_anacoustic_so>(presentation, on);
}

bool alert_like_t::before_compute(target_states_t&)
{
    if (only_motions(context))
        return false;
    bt_text_t text;
    const bool own_text = row.params[text_param] != no_int_value;
    if (own_text)
        text = bt_text_expand(row.params[text_param]);
    std::optional<alert_like_state_t>& slot = traits.state_slot(system);
    const std::int32_t turns = row.params[turns_param];
    if (!slot) {
        slot = alert_like_state_t{turns, row.reals[rate_real], row.params[value_param]};
        if (!own_text)
            text = bt_text_expand(traits.start_text());
    } else {
        slot->turns = std::max(slot->turns, turns);
        slot->rate_bonus = row.reals[rate_real];
        slot->value = row.params[value_param];
        if (!own_text)
            text = bt_text_expand(traits.prolong_text());
    }
    traits.append_state_suborder(presentation, true);
    push_text(presentation, text);
    note_scripted_player(*this);
    return true;
}

bool dealert_like_t::before_compute(target_states_t&)
{
    std::optional<alert_like_state_t>& slot = traits.state_slot(system);
    if (!slot)
        return false;
    slot.reset();
    traits.append_state_suborder(presentation, false);
    return true;
}

bool anacoustic_t::before_compute(target_states_t& targets)
{
    const bool result = alert_like_t::before_compute(targets);
    push_condition_refresh(system, presentation);
    return result;
}

bool deanacoustic_t::before_compute(target_states_t& targets)
{
    const bool result = dealert_like_t::before_compute(targets);
    push_condition_refresh(system, presentation);
    return result;
}

void push_condition_refresh(system_t& system, act::action_t& presentation)
{
    reset_shared_append_conditions(system);
    for (const unit_ptr& unit : system.units) {
        unit->drop_caches();
        auto badges = std::make_unique<act::actor_condition_so>();
        badges->unit = unit->serial();
        badges->modifiers = condition_auras(*unit);
        badges->badges = badge_ids(*unit);
        std::ranges::sort(badges->badges);
        const auto [first, last] = std::ranges::unique(badges->badges);
        badges->badges.erase(first, last);
        presentation.suborders.push_back(std::move(badges));
    }
}

bool may_rouse(const unit_t& user, const unit_t& target)
{
    return !user.in_party() && !target.is_no_real_target() && !target.is_hostile() &&
           (third_side(user) || areas_adjacent(user.area(), target.area()));
}

worth alert_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    return start_test(alert_traits_t::instance, user, target);
}

worth anacoustic_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    return start_test(anacoustic_traits_t::instance, user, target);
}

worth dealert_usage_test(const unit_t& user, const unit_t&, const info::skillinf_t&)
{
    return end_test(alert_traits_t::instance, user);
}

worth deanacoustic_usage_test(const unit_t& user, const unit_t&, const info::skillinf_t&)
{
    return end_test(anacoustic_traits_t::instance, user);
}

bool loss_t::before_compute(target_states_t&)
{
    if (only_motions(context))
        return false;
    std::optional<std::int32_t>& loss = system.general.loss;
    const std::int32_t turns = row.params[turns_param];
    bt_text_t text;
    if (loss) {
        *loss = std::max(*loss, turns);
        text = bt_text_expand(text::loss_prolonged);
    } else {
        loss = turns;
        text = bt_text_expand(text::loss_started);
    }
    log_append_unit_name(text, *user.unit);
    push_switch<act::show_loss_so>(presentation, true);
    push_text(presentation, text);
    note_scripted_player(*this);
    return true;
}

bool dark_qmz_t::before_compute(target_states_t&)
{
    if (context.scripted)
        return false;
    std::optional<darkness_t>& darkness = system.general.darkness;
    if (!darkness)
        darkness = darkness_t{0.0f, 0.0f};
    const float level = row.reals[level_real];
    (user.unit->in_party() ? darkness->party : darkness->others) = level;
    auto dark = std::make_unique<act::show_dark_so>();
    dark->level = std::max(darkness->party, darkness->others);
    dark->key = 1;
    presentation.suborders.push_back(std::move(dark));
    return true;
}

bool the_world_t::before_compute(target_states_t&)
{
    if (context.scripted)
        return false;
    std::optional<time_stop_record_t>& stop = system.general.time_stop;
    const std::int32_t turns = row.params[turns_param];
    bt_text_t text;
    if (!stop) {
        stop = time_stop_record_t{turns, nullptr};
        text = bt_text_expand(text::world_started);
    } else {
        stop->turns = std::max(stop->turns, turns);
        text = bt_text_expand(text::world_prolonged);
    }
    log_append_unit_name(text, *user.unit);
    auto world = std::make_unique<act::the_world_so>();
    world->owner = &system;
    presentation.suborders.push_back(std::move(world));
    push_text(presentation, text);
    return true;
}

bool sacrifice_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (subject.hits < 2 || unit.hp() < 1.0 || unit.row().scenery)
        return false;
    const double before = target.clamped_hp();
    const double loss = std::max(before - sacrifice_hp, std::numeric_limits<double>::min());
    set_value(target, value_kind::hp, sacrifice_hp);
    record_hp_change(subject, target, sacrifice_hp, before, -loss);

    bt_text_t line = unit_text(text::sacrificed, unit);
    line.number(1);
    push_text(presentation, line);
    if (unit.row().voiced && (presentation.option_bits & 1) != 0 && !row.no_reactions)
        subject.voice_codes.push_back(sacrifice_voice);
    if (unit.is_player()) {
        system.general.sacrifice = -1;
        data::set_ivalue(data::ivalue::sacrifice, system.general.sacrifice != 0 ? 1 : 0);
        push_text(presentation, unit_text(text::player_sacrificed, unit));
    }
    return true;
}

worth loss_usage_test(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    if (user.system().general.loss || user.in_party() || target.is_no_real_target() ||
        target.is_hostile())
        return worth::useless;
    if (third_side(user))
        return worth::useful;
    return areas_adjacent(user.area(), target.area()) ? worth::useful : worth::useless;
}

} // namespace pellmar::battle::logic
