#pragma once

#include "battle/logic/area_geometry.h"
#include "battle/logic/range_table.h"
#include "battle/stratum/direction.h"

#include <span>

/// Whether one unit may act on another: by sides, by concealment and by where the other stands.
namespace pellmar::battle::logic {

/// Relation modes: whom a skill may be used on. Skill rows give 0 to 3.
namespace relation {
enum : int {
    nobody = 0,
    allies = 1,    ///< Of its side, and real targets that are not lurking.
    opponents = 2, ///< Of the other side, or what is no real target.
    anybody = 3,
    allies_or_things = 4, ///< Of its side, or what is no real target.
    real_opponents = 5,   ///< Of the other side, and real targets.
    real_targets = 6,
    things = 7,         ///< What is no real target: scenery.
    true_opponents = 8, ///< Of the other side, and not passing for scenery.
};
}

/// The mode alone; `flag` is whether the target is scenery.
bool relation_test(const unit_t& actor, const unit_t& target, int mode, bool flag);
/// The mode, and for a concealed target what the current meddling context admits.
bool relation_ok(const unit_t& actor, const unit_t& target, int mode);

/// Whether a cell of `target` is among the reach cells, in whatever order those come. With
/// `widen`, a unit in a corridor reaches only along its own row or column, next to it, or along
/// an open diagonal; so does a unit in a room that reaches into a corridor.
bool target_in_reach(const unit_t& actor, const stratum::grid_rect_t& target, bool widen,
                     std::span<const horizontal_t> reach);

bool can_target_in_cells(const unit_t& actor, const unit_t& target, int mode, bool widen,
                         std::span<const horizontal_t> cells);
/// With the actor's range of `entry`, facing as it does.
bool can_target_with_entry(const unit_t& actor, const unit_t& target, int mode, bool widen,
                           range_variant_t variant, const rangeinf_t* entry);
/// With the row's relation and widening, and the actor's basic reach in `facing`.
bool can_target_with_row(const unit_t& actor, const unit_t& target, const info::skillinf_t& row,
                         stratum::dir_t facing);
/// An opponent or a thing, anywhere in the actor's basic reach.
bool can_target_default(const unit_t& actor, const unit_t& target);
/// With the row's relation and widening, anywhere in the actor's basic reach.
bool can_target_with_row_here(const unit_t& actor, const unit_t& target,
                              const info::skillinf_t& row);

// Searches over the battle's units, by serial. Each answers the first that matches, or null.

unit_ptr find_unit_matching(const unit_t& actor, int mode, bool widen,
                            std::span<const horizontal_t> cells, const margin_t& margin,
                            bool carrying);
unit_ptr first_opponent_in_reach(const unit_t& actor);
unit_ptr first_opponent_near(const unit_t& actor, const margin_t& margin);
unit_ptr first_unit_in_basic_reach(const unit_t& actor, int mode, stratum::dir_t facing,
                                   const margin_t& margin);
/// The unit at `cell`; with `use_hold`, a carried unit is found where it would drop.
unit_ptr find_unit_at_cell(const unit_t& actor, horizontal_t cell,
                           std::span<const horizontal_t> reach, bool use_hold,
                           const margin_t& margin);
unit_ptr find_unit_at_cell_with_entry(const unit_t& actor, horizontal_t cell, bool widen,
                                      const rangeinf_t* entry, const margin_t& margin,
                                      bool use_hold);

} // namespace pellmar::battle::logic
