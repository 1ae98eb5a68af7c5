#pragma once

#include "battle/fwd.h"

#include <cstdint>
#include <map>
#include <vector>

// What the minds of the computer-driven units ask of the party's companions: who of them is in
// sight, who shares a unit's cell, and the warps that take a companion to a known stand.

namespace pellmar::battle::unit {
struct sight_t;
}

namespace pellmar::battle::logic {

class warpable_t;

/// Units by the room that they stand in, -1 for corridors; equal rooms keep the order of entry.
using room_unit_map_t = std::multimap<std::int32_t, unit_t*>;

/// The options of a skill evaluation.
struct evaluation_options_t {
    std::int32_t forced_dir = -1;
    bool fresh = false;
    bool clear_remembered = true;
    bool track_remembered = true;
};

/// The companions that `observer` sees, each under the room that it stands in.
void collect_visible_units(const system_t& battle, const unit_t& observer,
                           const unit::sight_t& sight, room_unit_map_t& out);
/// The companions registered before `reference` that stand on its origin. True when
/// `reference` itself was met.
bool units_on_cell_before(const system_t& battle, const unit_t& reference,
                          std::vector<unit_t*>& out);
/// A warp of `b` to the stand that the floor recorded for `a` as the action began.
warpable_t warp_to_kind_destination(const unit_ptr& a, const unit_ptr& b);
/// A warp of `b` to the stand that the floor keeps for the party.
warpable_t warp_to_floor_destination(const unit_ptr& a, const unit_ptr& b);
/// What a companion weighs its skills with.
constexpr evaluation_options_t default_evaluation_options()
{
    return {};
}

} // namespace pellmar::battle::logic
