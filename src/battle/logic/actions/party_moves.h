#pragma once

#include "battle/logic/action.h"
#include "battle/stratum/direction.h"
#include "data/horizontal.h"

#include <map>

namespace pellmar::data {
struct stand_t;
}

// Skills that act on the party as a whole: a retreat, and the companions falling into formation.

namespace pellmar::battle::logic {

/// Registers a retreat: the battle keeps a token that the presentation lets go of.
class retreat_t : public action_t, public has_global_before_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
};

/// Where a companion is to stand.
struct placement_entry_t {
    stratum::dir_t dir = stratum::dir::none;
    horizontal_t cell;
};

using placements_t = std::map<serial_t, placement_entry_t>;

/// Moves the companions back onto their remembered stands, or into a formation round the player.
class repos_valet_t : public action_t,
                      public has_global_before_compute_t,
                      public has_global_after_compute_t {
public:
    using action_t::action_t;

    bool before_compute(target_states_t& targets) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;
    void after_compute(target_states_t& targets, use_progress progress) override;

    /// Works the formation out, and moves nobody for good.
    static bool arrange(placements_t& placements, unit_t& player, const info::skillinf_t& row);

    /// A walkable cell that nobody stands on.
    static bool cell_free(const system_t& system, horizontal_t cell);
    static void record_stand(std::map<std::int32_t, data::stand_t>& stands, const unit_t& companion);
    /// 0 for the cell straight behind the reference.
    static std::int32_t relative_direction(horizontal_t reference, stratum::dir_t dir,
                                           horizontal_t cell);
    /// Nearest to the player first, then nearest to where it faces.
    static bool formation_order(horizontal_t player, float facing, horizontal_t a,
                                horizontal_t b);
    static horizontal_t search_cell(horizontal_t cell, stratum::dir_t dir, std::uint32_t n);

    placements_t placements;
};

} // namespace pellmar::battle::logic
