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
    // Any living unit may count as summoned: a guest companion, or whatever holds the passive.
    summon_query_t query;
    for (const unit_ptr& unit : system.units) {
        const auto* companion = unit->as<valet_unit_t>();
        const bool counts = companion ? is_dp_bound(*companion)
                                      : unit->is_alive() &&
                                            unit->has_passive(info::passive::summoned);
        if (!counts)
            continue;
        query.exists = true;
        if (companion && companion->summon_skill() == skill.id) {
            query.matched = true;
            break;
        }
    }
    return query;
}

bool summon_blocked(const system_t& system)
{
    for (const unit_ptr& unit : system.units)
        if (unit->has_condition(condition_id::fleeting))
            return true;
    return false;
}

bool any_unit_with_conditions(const system_t& system)
{
    return system.companions.any([](valet_unit_t& companion) {
        return companion.has_condition(condition_id::mutant) ||
               companion.has_condition(condition_id::frenzy);
    });
}

} // namespace pellmar::battle::logic
