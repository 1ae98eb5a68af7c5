#pragma once

#include "corex/basic_string.h"
#include "data/info/growth_rows.h"

#include <cstdint>
#include <set>
#include <vector>

namespace pellmar::info {
struct passiveinf_t;
struct learned_skill_t;
} // namespace pellmar::info
namespace pellmar::data {
struct valet_t;
}

namespace pellmar::camp {

/// One skill of a valet's whole list, as the camp shows it.
struct valet_skill_line_t {
    bool learned = false; ///< Learned at the level and rank asked for.
    info::skill_entry_t entry;
    wstring_t text;
};

/// Every skill that the valet can ever learn, in the order of its master row: a placeholder
/// (text 0x69) for those not learned at `level` and `rank`, and the name of the others, with
/// `gain_prefix` before those that the valet has not learned yet as it stands. A passive skill
/// carries in brackets the conditions and effects that the valet's own passives give.
std::vector<valet_skill_line_t> valet_skill_lines(const data::valet_t& valet, std::int32_t level,
                                                  std::int32_t rank, const wstring_t& gain_prefix);

/// Where a skill that comes without a rank stands on the valet's sheet: its line, in quarter
/// lines from the top, and its column.
struct skill_place_t {
    std::int32_t y = 0;
    double x = 0.0;

    bool operator==(const skill_place_t&) const = default;
};

/// The places of `count` such skills, in order, between the figures and the ranks' column and
/// above the resistances: the first alone on the second line and the rest in pairs below it, or,
/// when they are more than that holds, all in pairs on closer lines. Those that do not fit even
/// so get no place.
std::vector<skill_place_t> other_skill_places(std::size_t count);

/// The ids of what the valet has learned at the level and rank.
std::set<std::int32_t> learned_skill_ids(const data::valet_t& valet, std::int32_t level,
                                         std::int32_t rank);

/// Whether a passive of the valet stays out of its list: one that hangs on a skill the valet
/// never has from the start, or that a skill of its list excludes. `full` is the whole list.
bool passive_hidden_for_valet(const std::vector<info::learned_skill_t>& full,
                              const info::passiveinf_t& row);

} // namespace pellmar::camp
