#include "battle/state/trap_modifiers.h"

#include "battle/unit/passive_queries.h"
#include "battle/unit/unit.h"

#include <algorithm>

namespace pellmar::battle {

void trap_modifier_registry_t::register_unit(const unit_ptr& unit)
{
    const auto same = [&](const std::weak_ptr<unit_t>& entry) { return entry.lock() == unit; };
    if (unit && std::ranges::none_of(units_, same))
        units_.push_back(unit);
}

void trap_modifier_registry_t::add_trap_modifiers(double& sum) const
{
    const bool outermost = walk_depth_++ == 0;
    // By index, so that the walk survives units entered meanwhile.
    for (std::size_t i = 0; i < units_.size(); ++i)
        if (const unit_ptr unit = units_[i].lock())
            sum += trap_chance(*unit);
    if (outermost)
        std::erase_if(units_, [](const std::weak_ptr<unit_t>& entry) { return entry.expired(); });
    --walk_depth_;
}

} // namespace pellmar::battle
