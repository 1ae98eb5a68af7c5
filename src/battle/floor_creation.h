#pragma once

#include "battle/fwd.h"
#include "battle/interface/types.h"
#include "battle/stratum/direction.h"
#include "data/horizontal.h"

#include <optional>

// Putting one new enemy or floor object on the floor: its serial, level and seeds, its place in
// the battle's lists, and its actor.

namespace pellmar::battle {

/// Whether the level of a new enemy is taken as it is or raised by the difficulty.
enum class level_mode : std::int32_t { as_given = 0, with_difficulty = 1 };

struct enemy_request_t {
    horizontal_t position;
    stratum::dir_t dir = stratum::dir::south;
    level_mode mode = level_mode::with_difficulty;
    std::optional<std::int32_t> level; ///< The floor's when not given.
    bool boss = false;
    bool rescue = false;   ///< It carries a rescue: it is a mutant, and its row may be replaced.
    bool marked = false;   ///< A mutant, as a rescue is, but of its own row.
    bool no_actor = false; ///< Shown later by the caller.
    Interface::watch_t actor_target; ///< When given, the actor stays hidden until it is reached.
};

struct made_enemy_t {
    enemy_ptr enemy; ///< Null when none was made.
    Interface::node_ptr actor;
};

/// The level that an enemy of `level` (the floor's when not given) comes with.
std::int32_t enemy_level(const system_t& system, std::optional<std::int32_t> level, level_mode mode,
                         bool boss);

made_enemy_t make_enemy(system_t& system, const info::unitinf_t& row,
                        const enemy_request_t& request);

/// What a skill asks of a monster that it brings onto the floor.
struct monster_request_t {
    horizontal_t cell;
    stratum::dir_t dir = stratum::dir::south;
    bool difficulty = false; ///< Its level is raised by the difficulty.
    std::optional<std::int32_t> level; ///< The floor's when not given.
    bool third_side = false; ///< It joins the side of the bosses.
    bool marked = false;
    /// Its actor is made now, hidden while `token` lives; else the skill's presentation brings
    /// it in.
    bool with_actor = false;
    Interface::watch_t token;
};

/// A monster that a skill makes appear. Null when none was made.
enemy_ptr spawn_monster(system_t& system, const info::unitinf_t& row,
                        const monster_request_t& request);

/// A trap or another floor object; items have `put_item`. `target` is where an exit leads (the
/// row's own when 0); a non-zero `hiding` below 1 hides a trap that the row lays hidden, and
/// shows it otherwise. Null for an item's row.
lower_ptr make_lower(system_t& system, const info::unitinf_t& row, horizontal_t position,
                     std::int32_t target, std::int32_t hiding,
                     Interface::watch_t actor_target = {});

/// Keeps the longest arrival motion of the enemies that have come.
void note_arrival_time(system_t& system, const unit_t& unit);

} // namespace pellmar::battle
