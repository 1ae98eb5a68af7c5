#include "battle/companion_walks.h"

#include "battle/system.h"
#include "battle/unit/valet_unit.h"
#include "data/valet/valets.h"

namespace pellmar::battle {

void prune_active_valet_set(const system_t& system)
{
    system.companions.for_each([](valet_unit_t& companion) {
        if (companion.has_passive(info::passive::darkens))
            data::set_valet_active(companion.info_id(), false);
    });
}

} // namespace pellmar::battle
