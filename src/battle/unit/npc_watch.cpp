// Watchful units: their entry among the battle's watchers, and the step in which they react.

#include "battle/logic/awareness.h"
#include "battle/system.h"
#include "battle/unit/npc_unit.h"
#include "data/config/bt_config.h"

namespace pellmar::battle::unit {

void npc_unit_t::register_watch()
{
    if (!watch.enabled || watch.registered)
        return;
    watch.registered = true;
    system().sighting.watchers.push_back(shared_self());
}

int npc_unit_t::reaction_step(order_list_t& orders, bool forced, const unit_t* observer)
{
    if (!watch.enabled)
        return 0;
    register_watch();
    switch (react(forced)) {
    case reaction::sensed:
        logic::hide_unit(*this, orders, observer);
        return -1;
    case reaction::lost:
        logic::show_unit(*this, orders, false, observer);
        return 1;
    default:
        return 0;
    }
}

int npc_unit_t::reaction_step_sub(act::action_t& action)
{
    if (!watch.enabled)
        return 0;
    register_watch();
    switch (react(true)) {
    case reaction::sensed:
        logic::hide_unit_sub(*this, action);
        return -1;
    case reaction::lost:
        logic::show_unit_sub(*this, action, false);
        return 1;
    default:
        return 0;
    }
}

void npc_unit_t::begin_watching()
{
    watch.enabled = has_passive(info::passive::watches);
    watch.shown_value = 1.0;
    // One that does not watch never enters the list.
    watch.registered = !watch.enabled;
}

sight_t npc_unit_t::configured_sight() const
{
    if (has_passive(info::passive::blind))
        return {0, true};
    return {btconfig_int(config::entry::npc_sight, 2), false};
}

} // namespace pellmar::battle::unit
