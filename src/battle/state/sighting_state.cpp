#include "battle/state/sighting_state.h"

#include "battle/unit/npc_unit.h"

namespace pellmar::battle {

std::vector<npc_ptr> sighting_state_t::live_watchers()
{
    std::vector<npc_ptr> live;
    for (auto entry = watchers.begin(); entry != watchers.end();) {
        if (npc_ptr watcher = entry->lock()) {
            live.push_back(std::move(watcher));
            ++entry;
        } else {
            entry = watchers.erase(entry);
        }
    }
    return live;
}

} // namespace pellmar::battle
