#include "battle/logic/actions/departures.h"

#include "battle/act/condition_orders.h"
#include "battle/act/defeat_rules.h"
#include "battle/act/look_orders.h"
#include "battle/logic/actions/summon_support.h"
#include "battle/logic/actions/unit_part_orders.h"
#include "battle/logic/actions/valet_arrivals.h"
#include "battle/logic/log_names.h"
#include "battle/system.h"
#include "battle/turn/turn_orders.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/enemy_unit.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"

namespace pellmar::battle::logic {
namespace {

namespace text_id {
enum : std::int32_t { companion_leaves = 238, enemy_leaves = 239 };
}

// The kind of part that shows a unit go.
constexpr std::int32_t leaving_part = 31;
// An enemy that leaves without a defeat goes as one sent away.
constexpr act::dead_reason sent_away = 3;
constexpr std::int32_t sent_away_style = 3;

/// A unit leaves without falling: its line and its part; its actor's going is the caller's.
void present_leave(order_list_t& orders, unit_t& unit, const unit_t* reference,
                   std::int32_t text)
{
    unit.set_hp(0.0);
    unit.system().units.erase(unit.serial());
    orders.push_back(act::build_unit_pair_log(unit, reference, unit_text(text, unit).text()));
    orders.push_back(part_order(unit, leaving_part, reference));
}

} // namespace

bool valet_departure(valet_unit_t& companion, order_list_t& orders, const unit_t* partner)
{
    clear_guest_conditions(companion);
    present_leave(orders, companion, partner, text_id::companion_leaves);
    act::make_dead_to_hide(orders, companion, partner, 0);
    // The floor's darkness is brought up to date after the going, whoever darkened it.
    if (const darkness_update_t dark = update_darkness(companion.system()); dark.changed)
        act::push_show_dark(orders, &companion, false, dark.level);
    return true;
}

bool enemy_departure(enemy_unit_t& enemy, order_list_t& orders, const unit_t* partner)
{
    present_leave(orders, enemy, partner, text_id::enemy_leaves);
    act::build_dead_to_hide(orders, nullptr, enemy, sent_away, partner, sent_away_style, true);
    // As for a companion: the darkness is brought up to date, whoever darkened it.
    if (const darkness_update_t dark = update_darkness(enemy.system()); dark.changed)
        act::push_show_dark(orders, &enemy, false, dark.level);
    return true;
}

void release_and_remove_valets(order_list_t& orders, const std::vector<unit_ptr>& units,
                               const unit_t* reference)
{
    for (const unit_ptr& unit : units) {
        auto* companion = unit ? unit->as<valet_unit_t>() : nullptr;
        if (!companion)
            continue;
        if ((unit->hug || !unit->held_by.expired()) && unit->has_condition(condition_id::hold))
            act::remove_hug_and_report(orders, reference, *unit);
        valet_departure(*companion, orders, reference);
    }
}

} // namespace pellmar::battle::logic
