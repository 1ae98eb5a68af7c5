// The darkness that some units keep on the floor lifts when none of them is left.

#include "battle/system.h"
#include "battle/turn/turn_steps.h"
#include "battle/unit/unit.h"

namespace pellmar::battle::logic {

darkness_update_t update_darkness(system_t& system)
{
    std::optional<darkness_t>& darkness = system.general.darkness;
    if (!darkness)
        return {};
    // The other side's darkness lasts while any unit at all darkens the floor, the party's own
    // among them.
    bool party_side = false;
    bool other_side = false;
    for (const unit_ptr& unit : system.units) {
        if (!unit->has_passive(info::passive::darkens))
            continue;
        party_side = party_side || unit->in_party();
        other_side = other_side || unit->flags.bits != 0;
    }
    darkness_update_t update;
    if (!party_side && darkness->party > 0) {
        darkness->party = 0;
        update.changed = true;
    }
    if (!other_side && darkness->others > 0) {
        darkness->others = 0;
        update.changed = true;
    }
    if (party_side || other_side) {
        update.level = std::max(darkness->party, darkness->others);
        return update;
    }
    darkness.reset();
    return {true, 0};
}

} // namespace pellmar::battle::logic
