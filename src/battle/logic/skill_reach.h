#pragma once

#include "battle/fwd.h"
#include "data/info/learning.h"

namespace pellmar::battle::logic {

/// How many cells away the unit can reach with any of the skills.
std::int32_t skill_reach_radius(const info::skill_list_t& skills, const unit_t& unit);

} // namespace pellmar::battle::logic
