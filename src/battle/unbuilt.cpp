// What the battle's presentation does not do yet.

#include "corex/unbuilt.h"
#include "battle/interface/actor/actor.h"
#include "battle/interface/hud/cockpit.h"
#include "battle/interface/implement.h"
#include "battle/interface/shape.h"

namespace pellmar::Interface {

// Marks

void implement_t::refresh_markers(bool /*keep_map*/)
{
    unbuilt("implement_t::refresh_markers");
}

// States of the whole screen

double cockpit_t::current_loss() const
{
    // Without a loss screen the panels are fully seen; only its fade is still to come.
    if (loss_.expired())
        return 1.0;
    unbuilt("cockpit_t::current_loss");
}

void cockpit_t::loss(bool /*on*/, bool /*immediate*/)
{
    unbuilt("cockpit_t::loss");
}

} // namespace pellmar::Interface

// What the rules do not do yet.

#include "battle/unit/advance_conditions.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::unit {

advance_conditions_result_t unit_t::advance_conditions()
{
    unbuilt("unit_t::advance_conditions");
}

} // namespace pellmar::battle::unit
