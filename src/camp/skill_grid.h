#pragma once

#include <cstdint>
#include <vector>

// The grid in which the valet sheet lists the skills that a valet learns.

namespace pellmar::camp {

/// A place of the skill grid: y in quarter lines, x in the balloon's units.
struct skill_place_t {
    std::int32_t y = 0;
    double x = 0;
    bool operator==(const skill_place_t&) const = default;
};

/// Where a skill that comes with a youriki rank stands: slot s on row s of the last column.
skill_place_t rank_skill_place(std::int32_t slot);

/// Where the sheet puts `count` skills that come with levels, around the rank skills whose slots
/// (1 to 3, bit s for slot s) are in `slots_taken`. Five skills take the grid's own places: one on
/// the first row, two on each of the next. A longer list goes on into the cells that these leave
/// free, and then into the one beside the figures on the counters' row, so that a master list of
/// ten skills fits the balloon and none stands on the resistance row below it.
std::vector<skill_place_t> level_skill_places(std::int32_t count, std::uint32_t slots_taken);

} // namespace pellmar::camp
