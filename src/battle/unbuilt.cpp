// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"

// The orders that show what a turn did: they come with the presentation of conditions, markers
// and removals, and of hiding, hit points and deaths.

#include "battle/turn/turn_orders.h"

namespace pellmar::battle::act {

void lay_traps(system_t&, std::int32_t, order_list_t&)
{
    unbuilt("act::lay_traps");
}

} // namespace pellmar::battle::act

// What a condition change outside a skill use shows, and what it asks of the rules.

#include "battle/act/condition_orders.h"
#include "battle/logic/actions/departures.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {



} // namespace pellmar::battle::logic

#include "battle/driver/main.h"
#include "battle/setup_steps.h"

namespace pellmar::battle {

// The driver

void main_t::refresh_floor_start_view()
{
    unbuilt("main_t::refresh_floor_start_view");
}

bool main_t::is_ending() const
{
    unbuilt("main_t::is_ending");
}

void main_t::settle_step(const inputter::state_t&)
{
    unbuilt("main_t::settle_step");
}

void run_follow_up_uses(player_unit_t&, const inputter::state_t&, std::deque<follow_up_t>&)
{
    unbuilt("run_follow_up_uses");
}

void run_event_sequence(unit_t&, const inputter::state_t&, logic::use_context_t&)
{
    unbuilt("run_event_sequence");
}

std::weak_ptr<const void> open_player_selection(Interface::interface_t&, std::int32_t,
                                                std::function<void()>)
{
    unbuilt("open_player_selection");
}

pickup_result_t main_t::pick_up_at_feet(player_unit_t&)
{
    unbuilt("main_t::pick_up_at_feet");
}

} // namespace pellmar::battle

// The run of a skill, what moved while it ran, and the query interface of the driver

#include "battle/act/condition_suborders.h"
#include "battle/driver/io.h"
#include "battle/logic/moved_units.h"
#include "battle/logic/skill_use.h"

namespace pellmar::battle {

io_t::io_t(system_t& battle) : battle_(battle)
{
    unbuilt("io_t::io_t");
}

bool io_t::evaluate_for_unit(system_t&, std::int32_t)
{
    unbuilt("io_t::evaluate_for_unit");
}

bool io_t::prepare_item_throw(std::int32_t, item_throw_t&, std::int32_t)
{
    unbuilt("io_t::prepare_item_throw");
}

} // namespace pellmar::battle

namespace pellmar::battle::logic {




} // namespace pellmar::battle::logic
