#include "battle/logic/actions/oust_action.h"

#include "battle/act/action.h"
#include "battle/act/actor_state.h"
#include "battle/act/condition_suborders.h"
#include "battle/act/rule_suborders.h"
#include "battle/logic/log_names.h"
#include "battle/unit/unit.h"

#include <algorithm>
#include <set>

namespace pellmar::battle::logic {

bool can_oust(const unit_t& user, const unit_t& target)
{
    if (target.is_no_real_target())
        return false;
    const auto entries = target.conditions().entries();
    return std::ranges::any_of(entries, [&](const data::condition_entry_t& entry) {
        const info::conditioninf_t& condition = *entry.condition;
        return condition.transferable && !(user.is_companion() && condition.not_on_companions);
    });
}

bool oust_t::is_hit(act::actor_state_t& target)
{
    if (!can_oust(*user.unit, *target.unit))
        return false;
    return roll_hit_once(target.unit->serial(), [] { return true; });
}

bool oust_t::apply(act::subject_t& subject, act::actor_state_t& target)
{
    if (!target.unit->is_alive())
        return false;
    if (subject.hits < 2 || !is_hit(target)) {
        if (subject.hits == 0)
            subject.hits = 1;
        return false;
    }
    if (target.unit == user.unit)
        return true;
    unit_t& taker = *user.unit;
    const data::condition_move_t moved = target.unit->conditions_for_change().move_transferable(
        taker.conditions_for_change(), taker.is_companion());
    if (!moved.moved)
        return true;
    const std::vector<std::int32_t> user_after = taker.collect_conditions();
    // A condition whose passing over has its own line is not told again as ending or beginning.
    std::set<std::int32_t> told;
    for (const std::int32_t id : user_after) {
        if (std::ranges::binary_search(moved.to_before, id))
            continue;
        const wstring_t name = bt_name(id);
        if (name.empty())
            continue;
        bt_text_t line = unit_text(taker.in_party() ? 142 : 141, *target.unit);
        line.string(name);
        if (line.empty())
            continue;
        told.insert(id);
        act::push_show_log<4>(presentation, line.text());
    }
    user.changed = true;
    act::report_condition_change_suborders(presentation, taker, moved.to_before, user_after, told,
                                           0, 0);
    target.changed = true;
    act::report_condition_change_suborders(presentation, *target.unit, moved.from_before,
                                           target.unit->collect_conditions(), told, 0, 0);
    return true;
}

worth oust_worth(const unit_t& user, const unit_t& target, const info::skillinf_t&)
{
    return can_oust(user, target) ? worth::useful : worth::useless;
}

} // namespace pellmar::battle::logic
