#include "battle/logic/actions/capture_actions.h"

#include "battle/logic/actions/action_factory.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/deviltry.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/unit/hug.h"
#include "battle/unit/player_unit.h"
#include "corex/numbers.h"
#include "corex/random.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"
#include "data/info/ids.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"
#include "data/valet/valets.h"

#include <algorithm>
#include <cfloat>
#include <limits>
#include <set>

namespace pellmar::battle::logic {
namespace {

constexpr double default_pinch_ratio = 0.2;
constexpr std::int32_t default_valet_max_level = 99;

xorshift32_t& capture_engine()
{
    data::dungeon_state_for_change();
    return data::dungeon_stream(data::stream::capture);
}

std::set<std::int32_t> deviltry_ids(const system_t& battle)
{
    std::set<std::int32_t> ids;
    for (const info::learned_skill_t& skill : battle.deviltry().skills)
        ids.insert(skill.id());
    return ids;
}

/// Where a capture is recorded: the middle of the player's area, or of the target's.
std::int32_t capture_cell(const system_t& battle, const unit_t& target)
{
    const player_ptr player = battle.active_player();
    const stratum::grid_rect_t& area = player ? player->area() : target.area();
    const stratum::grid_point_t centre = stratum::rect_center(area);
    const horizontal_t cell{static_cast<std::int32_t>(round_half_away(centre.x)),
                            static_cast<std::int32_t>(round_half_away(centre.z))};
    return area.x0 < 0 ? -1 : stratum::grid_index(cell);
}

/// Adds the kind to the party's companions; null when it cannot join.
data::added_valet_t join_party(const system_t& battle, std::int32_t id)
{
    const player_ptr player = battle.active_player();
    const std::int32_t cap = player ? player->level() : std::numeric_limits<std::int32_t>::max();
    return data::add_valet(id, cap);
}

/// A new kind of companion was captured: noted for the script, and the deviltry that it opens told.
void note_new_kind(act::action_t& order, const system_t& battle, const unit_t& target,
                   std::int32_t id, const std::set<std::int32_t>& open_before)
{
    ++deviltry_generation();
    data::dung2_for_change().capture_list.push_back({id, capture_cell(battle, target)});
    for (const std::int32_t skill : deviltry_ids(battle)) {
        if (skill != 0 && !open_before.contains(skill)) {
            bt_text_t text = bt_text_expand(240);
            bt_text_format(text, text_tag::skill, bt_name(skill), text_colour::skill);
            act::make_log8_line(order, text.text());
        }
    }
}

/// Ends the hold that `partner` is in; false for no partner.
bool release_hug_partner(act::action_t& order, const unit_ptr& partner)
{
    if (!partner)
        return false;
    act::remove_hug_and_report_suborders(order, *partner);
    return true;
}

/// A unit of the second side that no capture takes: a boss, or a transformed one.
bool never_captured(const unit_t& unit)
{
    return unit.flags.has(unit_flag::boss | unit_flag::mutant);
}

} // namespace

bool floor_settings_ready(const system_t& battle)
{
    return battle.floor_info.reference.has_value();
}

double capture_rate(std::int32_t attempt, const info::captureinf_t& record, double hp,
                    double max_hp)
{
    const double first = record.first_rate;
    const double last = record.last_rate;
    double base = last;
    if (!data::valet_exists(record.result_id)) {
        const double share = record.attempt_limit == 1
                                 ? 1.0
                                 : static_cast<double>(attempt - 1) / (record.attempt_limit - 1);
        base = std::clamp(first + (last - first) * share, std::min(first, last),
                          std::max(first, last));
    }
    const double ratio = std::clamp(hp / std::max(1.0, max_hp), 0.0, 1.0);
    const double threshold = btconfig_double(config::entry::pinch_ratio, default_pinch_ratio);
    if (ratio <= threshold)
        return base;
    const float pinch = record.pinch_factor;
    const float full = record.full_hp_factor;
    const auto divisor = static_cast<float>(std::max(1.0 - threshold, DBL_MIN));
    const float factor =
        std::clamp(pinch + static_cast<float>(ratio - threshold) / divisor * (full - pinch),
                   std::min(pinch, full), std::max(pinch, full));
    return base * factor;
}

capture_info_t make_capture_info(const act::actor_state_t& target)
{
    const unit_t& unit = *target.unit;
    const info::unitinf_t& row = unit.row();
    if (row.scenery)
        return {};
    if (unit.in_party())
        return {row.id, nullptr, &row};
    const info::captureinf_t* record = info::find_capture_record(unit.base_id());
    if (!record)
        return {};
    return {record->result_id, record, info::find_unitinf(record->result_id)};
}

// capture_t

std::int32_t capture_t::capture_code(const act::actor_state_t& target, const capture_info_t& info)
{
    const unit_t& unit = *target.unit;
    if (unit.is_player())
        return capture_code::impossible;
    if (!unit.is_companion()) {
        if (unit.serial() == user.unit->serial())
            return capture_code::impossible;
        if (!floor_settings_ready(system))
            return capture_code::not_ready;
        if (never_captured(unit) || !info.record || !info.result_row)
            return capture_code::impossible;
    }
    if (const auto known = codes.find(unit.serial()); known != codes.end())
        return known->second;
    std::int32_t code = capture_code::captured;
    if (!unit.is_companion()) {
        const std::int32_t attempt = data::capture_attempts(info.result_id) + 1;
        data::set_capture_attempts(info.result_id, attempt);
        if (attempt < info.record->attempt_limit) {
            const double p = capture_rate(attempt, *info.record, unit.hp(), unit.max_hp());
            const bool taken = p >= 1.0 || (p > 0.0 && p > Xorshift::canonical(capture_engine()));
            if (!taken)
                code = unit.is_in_pinch() ? capture_code::failed_in_pinch : capture_code::failed;
        }
    }
    codes[unit.serial()] = code;
    return code;
}

bool capture_t::is_hit(act::actor_state_t& target)
{
    return capture_code(target, make_capture_info(target)) == capture_code::captured;
}

bool capture_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (unit.hp() < 1.0)
        return false;
    const capture_info_t info = make_capture_info(target);
    const std::int32_t code = capture_code(target, info);
    const auto tell = [&](std::int32_t text_id) {
        act::push_show_log<4>(presentation, unit_text(text_id, unit).text());
    };
    if (subject.hits < 2 || code != capture_code::captured) {
        subject.hits = std::max(subject.hits, 1);
        switch (code) {
        case capture_code::not_ready: tell(255); break;
        case capture_code::failed: tell(98), tell(254); break;
        case capture_code::impossible: tell(95); break;
        default: tell(98); break;
        }
        return false;
    }
    const std::set<std::int32_t> open_before = deviltry_ids(system);
    const data::added_valet_t added = join_party(system, info.result_id);
    if (!added.valet) {
        subject.hits = std::max(subject.hits, 1);
        act::push_show_log<7>(presentation, unit_text(95, unit).text());
        return false;
    }
    if (info::current_difficulty().keeps_best_experience &&
        added.valet->state.exp < data::best_experience(info.result_id)) {
        const std::int32_t cap =
            btconfig_int(config::entry::valet_max_level, default_valet_max_level);
        const std::int32_t best = data::best_experience(info.result_id);
        added.valet->state.set_exp(best, cap);
    }
    if (!release_hug_partner(presentation, unit::carried_unit(unit)))
        release_hug_partner(presentation, unit::carrier_of(unit));
    if (unit.has_condition(condition_id::fleeting)) {
        const auto& darkness = system.general.darkness;
        act::push_show_dark_so(presentation, darkness ? darkness->party : 0.0f);
    }
    const bool taken_back = unit.is_companion();
    if (added.is_new)
        note_new_kind(presentation, system, unit, info.result_id, open_before);
    else if (taken_back)
        subject.valet_return = true;

    subject.capture_kind = taken_back     ? capture_kind::taken_back
                           : added.is_new ? capture_kind::new_kind
                                          : capture_kind::known_kind;
    unit.conditions_for_change().clear();
    if (added.is_new)
        act::push_show_log<7>(presentation,
                              unit_text(data::no_valet_mode() ? 220 : 183, unit).text());
    else if (taken_back)
        act::push_show_log<7>(presentation, unit_text(238, unit).text());
    return true;
}

// auto_capture_t

bool auto_capture_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (unit.hp() >= 1.0 || unit.row().scenery || unit.in_party() || unit.is_boss())
        return false;
    if (!user.unit->in_party() || data::no_valet_mode() || !floor_settings_ready(system))
        return false;
    const info::captureinf_t* record = info::find_capture_record(unit.base_id());
    if (!record || data::valet_exists(record->result_id))
        return false;
    const bool knocked_out =
        static_cast<std::int64_t>(target.damage_taken) >= static_cast<std::int64_t>(target.max_hp);
    const bool taken = subject.hits < 3 && knocked_out
                           ? sure_on_knockout
                           : Xorshift::bernoulli(capture_engine(), record->auto_rate);
    if (!taken)
        return false;
    const std::set<std::int32_t> open_before = deviltry_ids(system);
    const data::added_valet_t added = join_party(system, record->result_id);
    if (!added.valet)
        return false;
    if (added.is_new)
        note_new_kind(presentation, system, unit, record->result_id, open_before);
    else
        ++deviltry_generation();
    // Mend: one won over while it clings to another, or while another clings to it, lets go as
    // it leaves the floor, as a capture by a skill does; else the one left would stay held fast
    // by nobody.
    if (!release_hug_partner(presentation, unit::carried_unit(unit)))
        release_hug_partner(presentation, unit::carrier_of(unit));
    unit.conditions_for_change().clear();
    subject.capture_kind = capture_kind::by_knockout;
    act::push_show_log<7>(presentation, unit_text(242, unit).text());
    return true;
}

std::unique_ptr<action_t> make_auto_capture(const action_args_t& args, bool by_player_attack)
{
    static const info::skillinf_t row = info::skillinf_t::built_in(info::action_type::auto_capture);
    const action_args_t own{
        args.system, args.presentation, args.user, args.affected_item_ids, args.context,
        row,         args.head_row};
    return std::make_unique<auto_capture_t>(own, by_player_attack);
}

// Guests

std::int32_t set_guest_level(std::int32_t id, const data::level_state_t& level)
{
    const data::added_valet_t found = data::ensure_valet_record(id);
    if (!found.valet)
        return 0;
    const info::unitinf_t* row = info::find_unitinf(found.valet->id);
    if (!row || !row->guest)
        return -1;
    found.valet->state = level;
    return 1;
}

} // namespace pellmar::battle::logic
