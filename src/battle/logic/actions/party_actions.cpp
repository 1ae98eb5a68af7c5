#include "battle/logic/actions/party_actions.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/gauge_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/state/dungeon.h"

#include <algorithm>
#include <cmath>

namespace pellmar::battle::logic {
namespace {

constexpr std::size_t vital_real = 0;
constexpr std::size_t hunger_limit_param = 0;
constexpr std::size_t skill_param = 0;
constexpr std::size_t priority_param = 1;

/// The first row of the skill that the row names; null when the table lacks it.
const info::skillinf_t* named_skill(const info::skillinf_t& row)
{
    return info::find_skillinf(row.params[skill_param]);
}

wstring_t bonus_line(std::int32_t text_id, const unit_t& unit, std::int32_t amount)
{
    return unit_text(text_id, unit).number(amount).text();
}

} // namespace

// append_vital_t

bool append_vital_t::is_hit(act::actor_state_t& target)
{
    if (!target.unit->is_player())
        return false;
    return roll_hit_once(target.unit->serial(), [] { return true; });
}

bool append_vital_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    unit_t& unit = *target.unit;
    if (subject.hits < 2 || !unit.is_alive() || unit.row().scenery || !unit.is_player())
        return false;
    data::dungeon_state_t& dungeon = data::dungeon_state_for_change();
    const float vital = row.reals[vital_real];
    const auto whole = std::isnan(vital) ? 0 : static_cast<std::int32_t>(std::fabs(vital));
    if (whole != 0) {
        unit.set_hp(unit.capped_value(), true);
        dungeon.vital_bonus =
            std::clamp(dungeon.vital_bonus + vital, -vital_bonus_limit, vital_bonus_limit);
        act::push_show_log<4>(presentation, bonus_line(vital < 0 ? 257 : 256, unit, whole));
        auto shown = std::make_unique<act::show_hp_t>();
        shown->flags = unit.flags.bits;
        shown->unit = unit.serial();
        shown->hp = unit.capped_value();
        shown->max_hp = unit.max_hp();
        shown->pinch = unit.is_in_pinch();
        shown->now = true;
        presentation.suborders.push_back(std::move(shown));
    }
    const std::int32_t limit = row.params[hunger_limit_param];
    if (limit != no_int_value && limit != 0) {
        const auto limit_bound = static_cast<std::int64_t>(vital_bonus_limit);
        dungeon.hunger_limit_bonus = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            std::int64_t{dungeon.hunger_limit_bonus} + limit, -limit_bound, limit_bound));
        const std::int32_t magnitude = limit < 0 ? -limit : limit;
        act::push_show_log<4>(presentation, bonus_line(limit < 0 ? 259 : 258, unit, magnitude));
    }
    return true;
}

// reset_hunger_t

bool reset_hunger_t::before_compute(target_states_t&)
{
    system.turn.hunger_progress = 0;
    return true;
}

// ensuite_t and handover_t

void ensuite_t::after_compute(target_states_t&, use_progress)
{
    const info::skillinf_t* skill = named_skill(row);
    if (!skill || !user.unit->is_player())
        return;
    auto& queue = system.queues.follow_ups;
    queue.push_back({skill, queue.empty()});
}

void handover_t::after_compute(target_states_t&, use_progress)
{
    const info::skillinf_t* skill = named_skill(row);
    if (!skill)
        return;
    system.queues.push_handover({.row = skill, .priority = row.params[priority_param]});
}

} // namespace pellmar::battle::logic
