// The bosses of a floor, whose fall the rules and the screen wait for.

#include "battle/scaled_rates.h"
#include "battle/system.h"
#include "battle/unit/unit.h"
#include "data/config/bt_config.h"
#include "data/config/entries.h"

#include "corex/numbers.h"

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

std::int32_t scaled_rate(const system_t& system, double a, bool tracked)
{
    // The boss's factor, and the factor of each turn-warning level three entries apart.
    constexpr int tracked_entry = config::entry::dp_tracked_factor;
    constexpr int first_warning_entry = 56;
    constexpr int warning_entry_step = 3;
    double c = a;
    if (tracked)
        c *= btconfig_double(tracked_entry, 1.0);
    if (const std::int32_t w = system.warnings.level; w >= 0)
        c *= btconfig_double(first_warning_entry + warning_entry_step * w, 1.0);
    return real_to_int(static_cast<double>(system.difficulty.dp_rate) * c + 0.5);
}

std::int32_t scaled_config_rate(const system_t& system, int entry)
{
    const bool tracked = entry != config::entry::dp_reward_mutant &&
                         entry != config::entry::dp_reward_boss && system.has_living_tracked_unit();
    return scaled_rate(system, btconfig_int(entry, 1), tracked);
}

std::int32_t scaled_config_rate(const system_t& system)
{
    return scaled_rate(system, 1.0, system.has_living_tracked_unit());
}

} // namespace pellmar::battle
