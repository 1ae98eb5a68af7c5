// The bosses of a floor, whose fall the rules and the screen wait for.

#include "battle/system.h"
#include "battle/unit/unit.h"

namespace pellmar::battle {

bool system_t::has_living_tracked_unit() const
{
    std::vector<std::weak_ptr<unit_t>>& tracked = population.tracked;
    while (!tracked.empty()) {
        const unit_ptr last = tracked.back().lock();
        if (last && last->hp() >= 1.0)
            return true;
        tracked.pop_back();
    }
    return false;
}

} // namespace pellmar::battle
