#pragma once

#include "camp/balloon_viewer.h"

#include <cstdint>
#include <map>
#include <vector>

namespace pellmar::info {
struct passiveinf_t;
struct unitinf_t;
} // namespace pellmar::info
namespace pellmar::data {
struct valet_t;
}

namespace pellmar::camp {

/// The strongest resistance and the strongest weakness seen for one subject, as fractions.
struct rate_extremes_t {
    float highest = 0; ///< 0 when no rate was positive.
    float lowest = 0;  ///< 0 when no rate was negative.
};

/// Extremes by condition id or damage category.
using rate_extremes_map_t = std::map<std::int32_t, rate_extremes_t>;

/// How well a valet resists something, from 3 (immune) down to -2 (very weak).
struct resistance_grade_t {
    std::int32_t grade = 0;
    std::uint32_t colour = 0; ///< ARGB.
    wstring_t text;
};

/// The passive rows that a valet has at a level and a youriki rank, its youkon included, in the
/// order of the passive table.
std::vector<const info::passiveinf_t*> valet_passive_list(const data::valet_t& valet,
                                                          const info::unitinf_t& unit,
                                                          std::int32_t level, std::int32_t rank);

/// Takes the condition and category resistances of `list` into the two maps.
void collect_rate_extremes(rate_extremes_map_t& conditions, rate_extremes_map_t& categories,
                           const std::vector<const info::passiveinf_t*>& list);

/// A resistance wins over a weakness of the same subject.
resistance_grade_t resistance_grade(const rate_extremes_t& extremes);

/// The row of grades on the valet's sheet: each condition that the data lists as a resistance,
/// then the three damage categories, with what a previewed change improves in light blue. Answers
/// the valet's passive rows as it stands. `unit` may be null.
std::vector<const info::passiveinf_t*> add_resistance_row(
    balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
    const data::valet_t& valet, const info::unitinf_t* unit, std::int32_t level_now,
    std::int32_t level_then, std::int32_t rank_now, std::int32_t rank_then);

} // namespace pellmar::camp
