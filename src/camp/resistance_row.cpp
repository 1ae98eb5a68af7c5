#include "camp/resistance_row.h"

#include "camp/colour_tags.h"
#include "corex/format.h"
#include "data/info/learning.h"
#include "data/info/tables.h"
#include "data/passive/passive_table.h"
#include "data/text/text_tables.h"
#include "data/valet/valets.h"
#include "ui/widget/image_tables.h"

#include <algorithm>
#include <cmath>

namespace pellmar::camp {
namespace {

using info::passive;
using info::passiveinf_t;
using passive_list_t = std::vector<const passiveinf_t*>;

constexpr std::int32_t row_y = 17;
constexpr double label_x = 18.0;
constexpr float column_step = 5.25f;
constexpr float grade_offset = 2.05f;
constexpr float category_gap = 1.05f;
constexpr std::int32_t label_text = 0xd1;
constexpr std::int32_t icon_sheet = 0x2400002e;
constexpr std::uint32_t improved_colour = 0xFF6AB5FF;
constexpr std::size_t short_name = 2;
constexpr std::int32_t category_count = 3;

struct grade_row_t {
    std::int32_t grade;
    std::uint32_t colour;
    std::int32_t text;
};

constexpr grade_row_t immune{3, 0xFF000000, 0x105};
constexpr grade_row_t strong{2, 0xFF0000F0, 0x106};
constexpr grade_row_t resists{1, 0xFF0090F0, 0x107};
constexpr grade_row_t very_weak{-2, 0xFFF09000, 0x109};
constexpr grade_row_t weak{-1, 0xFFF00000, 0x108};
constexpr grade_row_t plain{0, 0xFFA0A0A0, 0x10a};

grade_row_t grade_row(const rate_extremes_t& extremes)
{
    const double hi = std::trunc(static_cast<double>(extremes.highest * 100.0f) + 0.5);
    const double lo = -std::trunc(0.5 - static_cast<double>(extremes.lowest * 100.0f));
    if (hi >= 100)
        return immune;
    if (hi >= 80)
        return strong;
    if (hi >= 1)
        return resists;
    if (lo <= -80)
        return very_weak;
    if (lo <= -1)
        return weak;
    return plain;
}

passive_list_t own_passives(std::int32_t valet_id)
{
    passive_list_t list;
    for (const passiveinf_t& row : info::passiveinf_equal_range(valet_id))
        list.push_back(&row);
    return list;
}

/// One column: the subject's short name and the grade it will have.
class columns_t {
public:
    columns_t(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content)
        : viewer_(viewer), content_(content), green_(colour_prefix(text_colour::green))
    {
    }

    void skip(float gap) { x_ += gap; }

    void add(const wstring_t& name, const rate_extremes_t& now, const rate_extremes_t& then)
    {
        x_ += column_step;
        if (name.empty())
            return;
        const resistance_grade_t before = resistance_grade(now);
        const resistance_grade_t after = resistance_grade(then);
        const std::uint32_t colour = before.grade < after.grade ? improved_colour : after.colour;
        viewer_.add_text_left(content_, row_y, green_ + name, false, false, x_);
        viewer_.add_text_left(content_, row_y,
                              FormatString(u"[%06x]%s", colour & 0xFFFFFF, after.text), false,
                              false, x_ + grade_offset);
    }

private:
    balloon_viewer_t& viewer_;
    const balloon_viewer_t::content_t& content_;
    wstring_t green_;
    float x_ = static_cast<float>(label_x) + 5.5f - column_step;
};

} // namespace

passive_list_t valet_passive_list(const data::valet_t& valet, const info::unitinf_t& unit,
                                  std::int32_t level, std::int32_t rank)
{
    const info::skill_list_t learned = info::expand_record_list(valet.id, level, rank);
    const data::passive_table_t table = data::companion_passive_table(unit, learned, false);
    passive_list_t list;
    for (const data::passive_t& entry : table.entries())
        list.push_back(entry.row);
    std::ranges::sort(list, std::less<>());
    return list;
}

void collect_rate_extremes(rate_extremes_map_t& conditions, rate_extremes_map_t& categories,
                           const passive_list_t& list)
{
    for (const passiveinf_t* row : list) {
        rate_extremes_map_t* map = row->kind == passive::condition_resist ? &conditions
                                   : row->kind == passive::element_resist ? &categories
                                                                          : nullptr;
        if (!map)
            continue;
        rate_extremes_t& extremes = (*map)[row->subject];
        if (row->rate > 0)
            extremes.highest = std::max(extremes.highest, row->rate);
        else if (row->rate < 0)
            extremes.lowest = std::min(extremes.lowest, row->rate);
    }
}

resistance_grade_t resistance_grade(const rate_extremes_t& extremes)
{
    const grade_row_t row = grade_row(extremes);
    return {row.grade, row.colour, bt_menu_text(row.text)};
}

passive_list_t add_resistance_row(balloon_viewer_t& viewer,
                                  const balloon_viewer_t::content_t& content,
                                  const data::valet_t& valet, const info::unitinf_t* unit,
                                  std::int32_t level_now, std::int32_t level_then,
                                  std::int32_t rank_now, std::int32_t rank_then)
{
    const passive_list_t now = unit ? valet_passive_list(valet, *unit, level_now, rank_now)
                                    : own_passives(valet.id);
    const passive_list_t then = unit ? valet_passive_list(valet, *unit, level_then, rank_then)
                                     : now;
    rate_extremes_map_t conditions_now, categories_now, conditions_then, categories_then;
    collect_rate_extremes(conditions_now, categories_now, now);
    collect_rate_extremes(conditions_then, categories_then, then);

    viewer.icon_pictures.push_back(widget::make_user_icon(icon_sheet));
    viewer.add_text_left(content, row_y, colour_prefix(text_colour::green) + bt_menu_text(label_text),
                         false, false, label_x);
    columns_t columns(viewer, content);
    for (const info::conditioninf_t& condition : info::condition_rows()) {
        if (!condition.listed_as_resistance)
            continue;
        const std::int32_t id = condition.id;
        columns.add(bt_name(id, short_name), conditions_now[id], conditions_then[id]);
    }
    columns.skip(category_gap);
    for (std::int32_t i = 0; i < category_count; ++i)
        columns.add(bt_text_get(text_table::damage_category, i, short_name), categories_now[i],
                    categories_then[i]);
    viewer.icon_pictures.pop_back();
    return now;
}

} // namespace pellmar::camp
