#pragma once

#include "battle/fwd.h"
#include "battle/interface/types.h"
#include "battle/placement_chooser.h"
#include "battle/population.h"
#include "battle/stratum/direction.h"

#include <optional>

// The two ways a single enemy of the encounter table comes onto the floor, and the run of
// reinforcements around the second.

namespace pellmar::battle {

struct spawned_enemy_t {
    enemy_ptr enemy; ///< Null when nothing was made.
    Interface::node_ptr actor;
};

/// What one run of the floor's first enemies shares.
struct initial_population_t {
    rescue_state_t rescue;
    std::int32_t requested = 0;
};

/// The spawn limit, once it has been decided for a run.
using spawn_limit_t = std::optional<bool>;

/// The candidate cells of a run, made when first needed; each enemy placed from them takes its
/// cell away.
using candidate_holder_t = std::optional<cell_list_t>;

/// One enemy of the encounter table: near `position` when given and facing it, else on a room
/// cell of the candidates, away from the player.
spawned_enemy_t spawn_initial_enemy(system_t& system, initial_population_t& population,
                                    horizontal_t position, candidate_holder_t& candidates,
                                    double spread);

/// The same for a reinforcement, which comes without an actor, under the spawn limit unless
/// `override_limit`, and carries a rescue with `rescue_chance`.
spawned_enemy_t spawn_reinforcement(system_t& system, horizontal_t position, stratum::dir_t dir,
                                    bool override_limit, spawn_limit_t& limit, float rescue_chance,
                                    candidate_holder_t& candidates, double spread);

/// Up to `count` reinforcements, in the order they came; the callers show their arrival.
std::vector<enemy_ptr> call_reinforcements(system_t& system, horizontal_t position,
                                           stratum::dir_t dir, std::int32_t count,
                                           bool override_limit, float rescue_chance);

/// `count` random monsters of the floor near `position` (anywhere without one), for a skill that
/// calls them; `spread` is handed to the choice of a cell when there is no room nearby. Those that
/// found no place are missing.
std::vector<enemy_ptr> spawn_near(system_t& system, horizontal_t position, stratum::dir_t dir,
                                  std::int32_t count, bool override_limit, double spread);

/// A random monster kind of the floor; null when the table gives none.
const info::unitinf_t* random_floor_kind(system_t& system);

/// Has the puppets of every race of the table loaded, heaviest first as the table lies.
void preload_encounter_puppets(system_t& system, const race_distributer_t& table);

/// Whether the floor has room for another enemy: fewer stand on it than the configuration allows
/// for each room.
bool spawn_limit_open(const system_t& system);

/// The rescue rules: a rescue may come on any floor, for a species that the party does not
/// have, when that species has a row of its own.
bool rescue_species_missing(const info::unitinf_t& row);
bool rescue_condition(const system_t& system);
bool rescue_target(const info::unitinf_t& row);

} // namespace pellmar::battle
