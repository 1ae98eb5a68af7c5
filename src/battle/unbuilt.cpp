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

// The act builder and its warp record

#include "battle/act/action.h"

namespace pellmar::battle::act {

anchor_t build_sequence(action_t& /*action*/, sequence_t& /*seq*/)
{
    unbuilt("act::build_sequence");
}

std::shared_ptr<Interface::warp_t> make_warp_record(
    const user_t& /*user*/, std::int32_t /*value*/,
    const std::shared_ptr<const logic::warping_t>& /*destination*/)
{
    unbuilt("act::make_warp_record");
}

} // namespace pellmar::battle::act
