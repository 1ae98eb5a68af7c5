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

/// The ids of what the valet has learned at the level and rank.
std::set<std::int32_t> learned_skill_ids(const data::valet_t& valet, std::int32_t level,
                                         std::int32_t rank);

/// Whether a passive of the valet stays out of its list: one that hangs on a skill the valet
/// never has from the start, or that a skill of its list excludes. `full` is the whole list.
bool passive_hidden_for_valet(const std::vector<info::learned_skill_t>& full,
                              const info::passiveinf_t& row);

} // namespace pellmar::camp
