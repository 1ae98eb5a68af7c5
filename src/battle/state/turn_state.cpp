#include "battle/state/turn_state.h"

#include <algorithm>

namespace pellmar::battle {

void turn_queues_t::push_handover(const handover_entry_t& entry)
{
    const auto place =
        std::ranges::upper_bound(handovers, entry.priority, {}, &handover_entry_t::priority);
    handovers.insert(place, entry);
}

} // namespace pellmar::battle
