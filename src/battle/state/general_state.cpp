#include "battle/state/general_state.h"

namespace pellmar::battle {

std::uint32_t marker_state_t::timed_mask() const
{
    std::uint32_t mask = 0;
    for (const timed_marker_t& marker : timed)
        mask |= marker.mask;
    return mask;
}

void marker_state_t::refresh_mask()
{
    combined = by_difficulty | by_skills | by_passives | by_options | timed_mask();
}

} // namespace pellmar::battle
