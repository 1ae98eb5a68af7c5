#pragma once

#include "battle/fwd.h"
#include "battle/logic/range_key.h"
#include "battle/stratum/direction.h"

#include <span>
#include <vector>

/// Where a use of a skill lands and whom it hits: first the reach, the cells that it can be aimed
/// at, then the target groups, for every aim the cells that it affects and the units on them.
namespace pellmar::battle::logic {

/// What the random aims of one use are drawn from.
struct rand_seed_t {
    /// What a use is seeded with when nothing of its own is.
    static constexpr std::uint64_t fixed_seed = 0x0139408DCBBF7A44;

    rand_seed_t() = default;
    /// Seed 0 for kind 0, else the fixed seed.
    explicit rand_seed_t(std::int32_t kind) : kind(kind), seed(kind == 0 ? 0 : fixed_seed) {}
    rand_seed_t(std::int32_t kind, std::uint64_t seed) : kind(kind), seed(seed) {}
    /// As the constructor, but two skills draw a fresh seed, never 0, from the unit's stream.
    static rand_seed_t from_unit(std::int32_t kind, unit_t& unit);

    std::int32_t kind = 0;  ///< The area id of the use.
    std::uint64_t seed = 0; ///< Of the engine that picks a random cell; low word first.
};

struct target_group_t {
    stratum::grid_rect_t aim; ///< A unit's area, one cell, or the focus of the use.
    std::vector<horizontal_t> cells;
    unit_list_t units;
};

struct target_set_t {
    std::vector<target_group_t> groups; ///< In the order in which they were made.
    std::vector<horizontal_t> reach;
    bool nearest_first = false; ///< Aimed at the nearest unit in reach.
    bool reach_end = false;     ///< Aimed at the end of a line.
    bool facing_free = false;   ///< The reach does not depend on the user's facing.
};

/// The targets of one use of the skill whose head row is `row`. A key with range id 0 is taken
/// from the row. `fallback` makes a group even when nothing is hit; `both_sides` collects units
/// of either side; `display` is set for previews and queries.
target_set_t compute_targets(const info::skillinf_t& row, const range_key_t& key, bool widen,
                             unit_t& user, stratum::dir_t facing, bool fallback, bool both_sides,
                             bool display, rand_seed_t seed);

/// With the key from the row, for the AI's weighing of a use.
target_set_t compute_targets_seeded(const info::skillinf_t& row, const rand_seed_t& seed,
                                    unit_t& user, stratum::dir_t facing, bool fallback,
                                    bool both_sides);
/// What the menus show of a skill: a random area shows all of its reach.
target_set_t preview_skill(const info::skillinf_t& row, unit_t& user, stratum::dir_t facing);

/// The living units of the battle that the use may hit on those cells. `force` takes every side.
unit_list_t collect_target_units(const unit_t& user, const info::skillinf_t& row, bool both_sides,
                                 bool widen, std::span<const horizontal_t> cells, bool force);

} // namespace pellmar::battle::logic
