#include "battle/logic/summons.h"

#include "battle/system.h"
#include "battle/unit/valet_unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic {

bool is_dp_bound(const valet_unit_t& companion)
{
    return companion.is_alive() &&
           (companion.is_guest() || companion.has_passive(info::passive::summoned));
}

summon_query_t summon_query(const system_t& system, const info::skillinf_t& skill)
{
    summon_query_t query;
    system.companions.any([&](valet_unit_t& companion) {
        if (!is_dp_bound(companion))
            return false;
        query.exists = true;
        query.matched = companion.summon_skill() == skill.id;
        return query.matched;
    });
    return query;
}

bool summon_blocked(const system_t& system)
{
    return system.companions.any([](valet_unit_t& companion) {
        return companion.has_condition(condition_id::fleeting);
    });
}

bool any_unit_with_conditions(const system_t& system)
{
    return system.companions.any([](valet_unit_t& companion) {
        return companion.has_condition(condition_id::mutant) ||
               companion.has_condition(condition_id::frenzy);
    });
}

} // namespace pellmar::battle::logic
