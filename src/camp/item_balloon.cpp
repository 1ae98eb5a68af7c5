#include "camp/item_balloon.h"

#include "camp/colour_tags.h"
#include "camp/formula_lines.h"
#include "camp/passive_lines.h"
#include "camp/stat_bonus_text.h"
#include "camp/system.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/item/item_name.h"
#include "data/item/item_value.h"
#include "data/passive/passive_table.h"
#include "data/text/text_tables.h"

#include <cstdlib>

namespace pellmar::camp {
namespace {

using info::unit_kind;

constexpr std::int32_t title_y = 1;
constexpr std::int32_t description_y = 5;
constexpr std::int32_t figures_y = 13;
constexpr std::int32_t extra_y = 17;
constexpr double body_x = 2;
/// The skill lines of an item stand left of where a skill's own would.
constexpr double skill_lines_offset = -20;

namespace text {
enum : text_id {
    reading = 0x8c,
    stack = 0xd2,
    medicine_stack = 0xd3,
    figures = 0xd4,
    figures_change = 0xd5,
    attack = 0xd6,
    defence = 0xd7,
    magic = 0xd8,
    value = 0xe2,
};
}

std::int32_t add_body(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
                      std::int32_t y, const wstring_t& line)
{
    return viewer.add_text_left(content, y, line, true, false, body_x);
}

wstring_t item_title(const data::item_t& item)
{
    wstring_t suffix;
    if (is_japanese_language() && item.is_identified()) {
        if (const wstring_t reading = data::item_alternate_name(item); !reading.empty())
            suffix = FormatString(bt_menu_text(text::reading).view(), reading);
    }
    // The figures below tell the refining, and the red of a stuck piece is the lists' own.
    wstring_t title = data::item_display_name(item, data::item_name_style::title) + suffix;
    if (item.is_identified()) {
        // The pair a shortcut holds for it: a piece of equipment is registered with its refine
        // value, as its row names it.
        const std::int32_t entry[2] = {item.id, item.is_equipment() ? item.refine : 0};
        title += shortcut_slot_note(entry);
    }
    return title;
}

/// A weapon's or an armour's figure: its base and its refine value, with a change to come.
wstring_t worn_figures(const data::item_t& item, std::int32_t change)
{
    const data::item_figures_t figures = data::item_figures(item);
    const std::int32_t refine = real_to_int(figures.refine);
    const std::int32_t power = real_to_int(figures.power);
    text_id label = text::attack;
    if (item.kind() == unit_kind::armour)
        label = text::defence;
    else if (item.info->is_magic_weapon())
        label = text::magic;

    wstring_t line = bt_menu_text(label);
    if (change != 0) {
        const wstring_t tag = colour_prefix(change > 0 ? text_colour::gain : text_colour::loss);
        line += FormatString(bt_menu_text(text::figures_change).view(), tag,
                             refine + power + change, power, refine, tag, change);
    } else {
        line += FormatString(bt_menu_text(text::figures).view(), refine + power, power,
                             refine >= 0 ? u"+" : u"-", std::abs(refine));
    }
    return line + item_stat_bonus_text(item);
}

} // namespace

void item_value_heading(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
                        const data::item_t& item)
{
    constexpr double value_x = 89;
    constexpr double label_gap = 8;
    const wstring_t label = colour_prefix(text_colour::green) + bt_menu_text(text::value);
    viewer.add_text_right(content, title_y, label, true, value_x - label_gap);
    const bool hidden = item.info && item.info->dungeon_only;
    const wstring_t value = hidden ? wstring_t(u"----")
                                   : FormatString(u"%d", data::scale_by_config_factor(item));
    viewer.add_text_right(content, title_y, value, true, value_x);
}

std::int32_t item_figures_line(balloon_viewer_t& viewer,
                               const balloon_viewer_t::content_t& content,
                               const data::item_t& item, std::int32_t preview_change)
{
    constexpr std::int32_t y = figures_y;
    if (!item.info)
        return y;
    switch (item.kind()) {
    case unit_kind::weapon:
    case unit_kind::armour:
        return add_body(viewer, content, y, worn_figures(item, preview_change));
    case unit_kind::missile:
        return add_body(viewer, content, y,
                        FormatString(u"%s%d", bt_menu_text(text::attack),
                                     real_to_int(data::item_figures(item).power)));
    default:
        if (!item.is_equipment())
            return y;
        return add_body(viewer, content, y, item_stat_bonus_text(item) + u" ");
    }
}

std::shared_ptr<void> make_item_balloon(balloon_viewer_t& viewer, const data::item_t& item,
                                        std::int32_t preview_change, text_id extra_text)
{
    const balloon_viewer_t::content_t content = viewer.open_content();
    viewer.add_text_left(content, title_y, item_title(item), true, false, 0);

    if (item.is_identified()) {
        add_body(viewer, content, description_y, data::item_description(item));
        if (const info::unitinf_t* row = item.info) {
            if (row->kind == unit_kind::consumable) {
                if (const info::skillinf_t* skill = info::find_skillinf(item.id))
                    skill_effect_lines(viewer, content, *skill, false, skill_lines_offset);
            }
            item_value_heading(viewer, content, item);
            const std::int32_t below = item_figures_line(viewer, content, item, preview_change);
            if (!item.is_equipment()) {
                if (row->max_stack > 1) {
                    const text_id stack =
                        row->category_id == category_id::medicine ? text::medicine_stack
                                                                  : text::stack;
                    add_body(viewer, content, below,
                             FormatString(bt_menu_text(stack).view(), row->max_stack));
                }
            } else {
                const wstring_t passives =
                    collect_passive_lines(item, data::build_passive_map(item)).join();
                if (!passives.empty())
                    add_body(viewer, content, below, passives);
            }
        }
    }
    if (extra_text != 0)
        add_body(viewer, content, extra_y, bt_menu_text(extra_text));
    return content.owner;
}

} // namespace pellmar::camp
