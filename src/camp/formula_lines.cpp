#include "camp/formula_lines.h"

#include "battle/logic/execution_support.h"
#include "camp/colour_tags.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/text/text_tables.h"

#include <cmath>
#include <limits>
#include <optional>

namespace pellmar::camp {
namespace {

using info::action_type;
using info::skillinf_t;

/// The words and colours of the rows that are described.
struct row_description_t {
    std::int32_t name_text;
    std::uint32_t colour;
    bool always_show_multiplier = false;
};

constexpr std::uint32_t fixed_colour = 0xFF3F7F3F;
constexpr std::uint32_t physical_colour = 0xFFFF4020;
constexpr std::uint32_t magical_colour = 0xFF4020FF;
constexpr std::uint32_t mp_prefix_colour = 0xFF037251;
constexpr std::int32_t mp_prefix_text = 0x125;
/// The sign between a figure and its factor, as the language writes it: "x" in English and the
/// full-width "×" in Japanese. Without the text the plain "x" stands in for it.
constexpr std::int32_t times_sign_text = 358;

std::u16string times_sign()
{
    const wstring_t sign = bt_menu_text(times_sign_text);
    return sign.view().empty() ? std::u16string(u"x") : std::u16string(sign.view());
}

std::optional<row_description_t> describe_attack(const skillinf_t& row)
{
    const info::attack_params_t& attack = row.attack;
    if (attack.instant_kill || attack.fixed_damage || attack.no_damage)
        return std::nullopt;
    if (attack.gang_attack)
        return row_description_t{0x122, fixed_colour};
    if (attack.from_max_hp)
        return row_description_t{0x126, fixed_colour};
    if (attack.from_hp)
        return row_description_t{0x127, fixed_colour};
    if (attack.magical)
        return row_description_t{0x12a, magical_colour, true};
    return row_description_t{0x128, physical_colour};
}

std::optional<row_description_t> describe_repair(const skillinf_t& row)
{
    switch (row.params[2]) {
    case 1:
        return row_description_t{0x127, fixed_colour};
    case 2:
        return row_description_t{0x128, physical_colour};
    case 3:
        return row_description_t{0x129, fixed_colour};
    case 4:
        return row_description_t{0x12a, magical_colour, true};
    default:
        return std::nullopt;
    }
}

std::optional<row_description_t> describe(const skillinf_t& row)
{
    if (row.type == action_type::attack)
        return describe_attack(row);
    if (row.type == action_type::repair)
        return describe_repair(row);
    return std::nullopt;
}

bool hands_over(const skillinf_t& row)
{
    return row.type == action_type::handover || row.type == action_type::ensuite;
}

/// Rows of a skill that is used twice over count twice.
unsigned row_weight(const skillinf_t& skill)
{
    return skill.double_use && skill.basic_attack ? 2 : 1;
}

/// A multiplier as a factor ("1.5") or a percentage ("150%").
std::u16string multiplier_figure(float value, bool as_factor)
{
    const float percent = round_half_even_f(value * 100.0f);
    return as_factor ? format_text(u"%g", percent / 100.0f) : format_text(u"%g%%", percent);
}

/// Gathers the formulas, one pending line at a time.
class line_builder_t {
public:
    line_builder_t(const skillinf_t& skill, bool hide_numbers)
        : skill_(skill), hide_numbers_(hide_numbers)
    {
    }

    void add_rows(const skillinf_t& of, bool follow_handovers)
    {
        const unsigned weight = row_weight(of);
        for (const skillinf_t* row : battle::logic::skill_effect_rows(of)) {
            if (hands_over(*row)) {
                const skillinf_t* nested =
                    follow_handovers ? info::find_skillinf(row->params[0]) : nullptr;
                if (nested)
                    add_rows(*nested, false);
                continue;
            }
            add(skill_row_formula(skill_, hide_numbers_, *row), weight);
        }
    }

    std::vector<wstring_t> finish()
    {
        flush_skill_effect_line();
        return std::move(lines_);
    }

private:
    void add(const wstring_t& text, unsigned weight)
    {
        if (text.empty())
            return;
        if (pending_.count != 0 && pending_.text == text) {
            pending_.count += weight;
            return;
        }
        flush_skill_effect_line();
        pending_ = {text, weight};
    }

    void flush_skill_effect_line()
    {
        if (pending_.count == 1)
            lines_.push_back(pending_.text);
        else if (pending_.count > 1)
            lines_.push_back(FormatString(u"(%s)%s%u", pending_.text, times_sign(), pending_.count));
        pending_ = {};
    }

    const skillinf_t& skill_;
    bool hide_numbers_;
    formula_line_t pending_;
    std::vector<wstring_t> lines_;
};

} // namespace

wstring_t format_effect_formula(const skillinf_t& skill, bool hide_numbers, const wstring_t& name,
                                std::uint32_t colour, float addend, float multiplier, float outer,
                                bool always_show_multiplier, bool as_factor)
{
    if (hide_numbers) {
        multiplier = outer = std::numeric_limits<float>::quiet_NaN();
        addend = 0;
    }
    const bool has_addend = !std::isnan(addend) && addend != 0;
    const bool has_outer = !std::isnan(outer) && outer != 1;

    std::u16string out;
    if (has_outer)
        out += u"(";
    if (skill.attack.times_mp) {
        out += colour_prefix(mp_prefix_colour).view();
        out += bt_menu_text(mp_prefix_text).view();
        out += u"[]" + times_sign();
    }
    if (std::isnan(multiplier) || multiplier != 0) {
        out += colour_prefix(colour).view();
        out += name.view();
        out += u"[]";
        const float shown = std::isnan(multiplier) ? 1.0f : multiplier;
        if (always_show_multiplier || shown != 1 || !has_addend)
            out += times_sign() + multiplier_figure(shown, as_factor);
    }
    if (has_addend)
        out += format_text(addend > 0 ? u"+%g" : u"-%g", std::fabs(addend));
    if (has_outer)
        out += u")" + times_sign() + multiplier_figure(outer, as_factor);
    return wstring_t(out);
}

wstring_t skill_row_formula(const skillinf_t& skill, bool hide_numbers, const skillinf_t& row)
{
    const auto description = describe(row);
    if (!description)
        return {};
    return format_effect_formula(skill, hide_numbers, bt_menu_text(description->name_text),
                                 description->colour, row.reals[1], row.reals[0], row.reals[2],
                                 description->always_show_multiplier,
                                 row.attack.shown_as_factor);
}

std::vector<wstring_t> skill_formula_lines(const skillinf_t& skill, bool hide_numbers)
{
    line_builder_t builder(skill, hide_numbers);
    builder.add_rows(skill, true);
    return builder.finish();
}

void skill_effect_lines(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
                        const skillinf_t& skill, bool hide_numbers, double x_offset)
{
    constexpr double right_edge = 89;
    constexpr std::int32_t line_step = 4;
    std::int32_t y = 1;
    for (const wstring_t& line : skill_formula_lines(skill, hide_numbers)) {
        viewer.add_text_right(content, y, line, false, x_offset + right_edge);
        y += line_step;
    }
}

} // namespace pellmar::camp
