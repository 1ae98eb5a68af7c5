// The descriptions with a title of the caller's own, and those of the commands on an item.

#include "camp/balloon_viewer.h"
#include "camp/item_balloon.h"
#include "camp/itemlike_submenu.h"
#include "camp/plain_balloons.h"
#include "corex/format.h"
#include "corex/text_pattern.h"
#include "data/info/tables.h"
#include "data/item/item_name.h"
#include "data/text/text_tables.h"

namespace pellmar::camp {
namespace {

using info::unit_kind;

constexpr std::int32_t title_y = 1;
constexpr std::int32_t description_y = 5;
constexpr std::int32_t item_line_y = 13;
constexpr std::int32_t item_note_y = 17;
constexpr double item_x = 2;
constexpr std::size_t description_variant = 1;

namespace text {
enum : text_id {
    use = 0x56,
    equip = 0x57,
    read = 0x58,
    armour_note = 0x62,
    accessory_note = 0x63,
    medicine_note = 0x64,
    talisman_condition = 0x65,
    talisman_rust = 0x66,
    blanked_pattern = 0xa9,
};
}

/// The skill that a talisman casts.
constexpr std::int32_t talisman_skill_id(std::int32_t item_id)
{
    return (item_id & 0xffbf) | 0x10000040;
}

bool describes_item(text_id command)
{
    return command == text::use || command == text::equip || command == text::read;
}

/// What a talisman gives; empty when it gives no named condition.
wstring_t talisman_line(const data::item_t& item)
{
    const info::skillinf_t* skill = info::find_skillinf(talisman_skill_id(item.id));
    if (!skill || skill->type != info::action_type::condition)
        return {};
    const std::int32_t condition = skill->params[0];
    if (condition == condition_id::rust)
        return bt_menu_text(text::talisman_rust);
    const wstring_t name = bt_name(condition);
    return name.empty() ? wstring_t()
                        : FormatString(bt_menu_text(text::talisman_condition).view(), name);
}

void add_item_lines(balloon_viewer_t& viewer, const balloon_viewer_t::content_t& content,
                    const data::item_t& item)
{
    const auto add = [&](std::int32_t y, const wstring_t& line) {
        viewer.add_text_left(content, y, blank_out_pattern(line), true, false, item_x);
    };
    switch (item.kind()) {
    case unit_kind::missile:
    case unit_kind::weapon:
        item_figures_line(viewer, content, item, 0);
        break;
    case unit_kind::armour:
        item_figures_line(viewer, content, item, 0);
        add(item_note_y, bt_menu_text(text::armour_note));
        break;
    case unit_kind::accessory:
        add(item_line_y, bt_menu_text(text::accessory_note));
        break;
    case unit_kind::consumable:
        switch (item.info->category_id) {
        case category_id::talisman:
            if (const wstring_t line = talisman_line(item); !line.empty())
                add(item_line_y, line);
            break;
        case category_id::medicine:
            add(item_line_y, bt_menu_text(text::medicine_note));
            break;
        case category_id::food:
        case category_id::scroll:
            add(item_line_y, data::item_description(item));
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

} // namespace

std::shared_ptr<void> make_titled_balloon(balloon_viewer_t& viewer, const wstring_t& title,
                                          const wstring_t& text, bool title_style,
                                          bool text_style)
{
    const balloon_viewer_t::content_t content = viewer.open_content();
    viewer.add_text_left(content, title_y, title, false, title_style, 0);
    viewer.add_text_left(content, description_y, text, true, text_style, 0);
    return content.owner;
}

std::shared_ptr<void> make_title_balloon(balloon_viewer_t& viewer, const wstring_t& title)
{
    return make_titled_balloon(viewer, title, {}, false, false);
}

std::shared_ptr<void> make_command_balloon(balloon_viewer_t& viewer, text_id command,
                                           std::int32_t race, const data::item_t& item)
{
    const balloon_viewer_t::content_t content = viewer.open_content();
    // A command that names the member it is for ("Give to %s") is titled with the name filled in.
    viewer.add_text_left(content, title_y, command_label(race, command, 0), true, false, 0);
    viewer.add_text_left(content, description_y, bt_menu_text(command, description_variant), true,
                         false, 0);
    if (item.is_identified() && item.info && describes_item(command))
        add_item_lines(viewer, content, item);
    return content.owner;
}

wstring_t blank_out_pattern(const wstring_t& text)
{
    static const text_pattern_t pattern(bt_menu_text(text::blanked_pattern).view());
    const auto blanked = pattern.replace_all(text.view(), u" ");
    return blanked ? wstring_t(*blanked) : text;
}

} // namespace pellmar::camp
