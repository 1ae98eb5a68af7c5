#pragma once

#include "battle/fwd.h"

#include <limits>
#include <set>

namespace pellmar::battle {

class race_distributer_t;

/// Whether ordinary enemies, and whether bosses, leave a kind of reward.
struct drop_switch_t {
    bool normal = true;
    bool boss = true;
};

/// Who comes onto the floor, and what they leave behind.
struct population_state_t {
    std::shared_ptr<race_distributer_t> races; ///< Made on first use.
    bool preload_pending = false; ///< The puppets of those races are still to be loaded.

    bool reinforcements_enabled = false;
    bool mutant_reserved = false; ///< A script has asked for a rescue enemy among the first.
    bool zako_reserved = false;   ///< A minor enemy is to come.
    std::int32_t rescue_count = 0; ///< The rescue enemies that have come onto this floor.
    /// How strongly the floor's enemies draw the terrain object; NaN until it is worked out.
    double terrain_factor = std::numeric_limits<double>::quiet_NaN();
    bool enemy_defeated = false; ///< Any that is no boss, on this floor.

    drop_switch_t kotodama;
    drop_switch_t youkon;
    drop_switch_t youriki;
    // The species whose last member has fallen and left its reward.
    std::set<std::int32_t> youkon_species;
    std::set<std::int32_t> youriki_species;
    /// The groups of bosses whose last member has fallen and given its DP.
    std::set<std::int32_t> dp_groups;

    /// The bosses. Ask `has_living_tracked_unit`.
    mutable std::vector<std::weak_ptr<unit_t>> tracked;
    /// The longest that an enemy's entrance takes; NaN until one has come.
    double arrival_time = std::numeric_limits<double>::quiet_NaN();
};

} // namespace pellmar::battle
