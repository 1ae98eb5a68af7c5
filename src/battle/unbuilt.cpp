// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"

// What a condition change outside a skill use shows, and what it asks of the rules.

#include "battle/act/condition_orders.h"
#include "battle/logic/actions/departures.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {



} // namespace pellmar::battle::logic


// The run of a skill, what moved while it ran, and the query interface of the driver

#include "battle/act/condition_suborders.h"
#include "battle/driver/main.h"
#include "battle/logic/moved_units.h"
#include "battle/logic/skill_use.h"

namespace pellmar::battle {

} // namespace pellmar::battle

namespace pellmar::battle::logic {




} // namespace pellmar::battle::logic
