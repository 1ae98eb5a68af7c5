#include "battle/logic/actions/attack_worth.h"

#include "battle/unit/unit.h"
#include "data/info/ids.h"
#include "data/info/skill_row.h"

namespace pellmar::battle::logic {

worth attack_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row)
{
    if (user.is_companion() && !row.attack.hits_paralysed &&
        target.has_condition(condition_id::paralysis))
        return worth::vetoed;
    if (row.is_attack_like() && !user.held_by.expired())
        return worth::vetoed;
    return worth::useful;
}

} // namespace pellmar::battle::logic
