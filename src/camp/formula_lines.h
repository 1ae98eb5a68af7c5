#pragma once

#include "camp/balloon_viewer.h"
#include "corex/basic_string.h"

#include <cstdint>
#include <vector>

namespace pellmar::info {
struct skillinf_t;
}

namespace pellmar::camp {

/// One line of a skill's effects: the formula of a row, and how often it applies in a row.
struct formula_line_t {
    wstring_t text;
    unsigned count = 0; ///< 0 while nothing is pending.
};

/// What one effect row of `skill` works on, how strongly and with what addend, as a coloured
/// formula such as "[ff4020]Attack[]x150%+10". Empty for a row that is not described. With
/// `hide_numbers` every row shows its name at 100 %.
wstring_t skill_row_formula(const info::skillinf_t& skill, bool hide_numbers,
                            const info::skillinf_t& row);

/// The formula itself: an optional "(" ... ")x" around it for the outer multiplier, the MP
/// prefix that some skills ask for, the coloured name with its multiplier, and the addend.
wstring_t format_effect_formula(const info::skillinf_t& skill, bool hide_numbers,
                                const wstring_t& name, std::uint32_t colour, float addend,
                                float multiplier, float outer, bool always_show_multiplier,
                                bool as_factor);

/// The skill's effect lines, as shown: rows in the order they run, the rows of the skills it hands
/// over to in their place, and equal formulas in a row as one line, "(formula)x3".
std::vector<wstring_t> skill_formula_lines(const info::skillinf_t& skill, bool hide_numbers);

/// Puts the skill's effect lines on a description, right-aligned at `x_offset` + 89, one line
/// apart from the top.
void skill_effect_lines(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
                        const info::skillinf_t& skill, bool hide_numbers, double x_offset);

} // namespace pellmar::camp
