#include "camp/skill_balloon.h"

#include "camp/formula_lines.h"
#include "camp/system.h"
#include "corex/format.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "data/text/text_tables.h"

namespace pellmar::camp {
namespace {

constexpr std::int32_t title_y = 1;
constexpr std::int32_t description_y = 5;
constexpr double body_x = 2;
constexpr double support_x = 40;

constexpr std::int32_t reading_text = 0x8c;
constexpr std::int32_t support_text = 0x8d;
constexpr std::int32_t open_to_all_text = 0xc4;
/// Ids of this class are the supports that the members give one another.
constexpr std::uint32_t support_class = 0x13;
/// A support row with this member is not listed.
constexpr std::int32_t no_member = 0x7fff;

wstring_t reading_of(std::int32_t id)
{
    if (!is_japanese_language())
        return {};
    const wstring_t reading = bt_name(id, name_form::reading);
    return reading.empty() ? wstring_t() : FormatString(bt_menu_text(reading_text).view(), reading);
}

/// Whom a partner's support is open to, from the first row that names it.
wstring_t support_note(std::int32_t id)
{
    for (const info::passiveinf_t& row : info::passiveinf_equal_range(passive_owner::partner)) {
        if (row.kind != info::passive::partner_passive || row.subject != id ||
            row.arg_c == no_member)
            continue;
        const wstring_t member = row.arg_c == 0 ? bt_menu_text(open_to_all_text) : bt_name(row.arg_c);
        return FormatString(bt_menu_text(support_text).view(), member);
    }
    return {};
}

/// Skills that scale only with mastery keep their figures to themselves.
bool hides_numbers(const info::skillinf_t& skill)
{
    return skill.type == info::action_type::attack && skill.attack.needs_mastery;
}

} // namespace

std::shared_ptr<void> make_skill_balloon(balloon_viewer_t& viewer, std::int32_t id,
                                         const std::int32_t* shortcut_entry,
                                         const info::skillinf_t* skill)
{
    const balloon_viewer_t::content_t content = viewer.open_content();
    const wstring_t title = bt_name(id) + reading_of(id);
    if (static_cast<std::uint32_t>(id) >> 24 == support_class) {
        viewer.add_text_left(content, title_y, title, true, false, 0);
        if (const wstring_t note = support_note(id); !note.empty())
            viewer.add_text_left(content, title_y, note, true, false, support_x);
    } else {
        viewer.add_text_left(content, title_y, title + shortcut_slot_note(shortcut_entry), true,
                             false, 0);
    }

    const io_t* io = viewer.system.io;
    const std::int32_t next_y = viewer.add_text_left(
        content, description_y, io ? io->get_skill_text(id, skill) : wstring_t(), true, false,
        body_x);
    if (skill)
        skill_effect_lines(viewer, content, *skill, hides_numbers(*skill), 0);
    if (const wstring_t note = io ? io->skill_note(skill) : wstring_t(); !note.empty())
        viewer.add_text_left(content, next_y, note, true, false, body_x);
    return content.owner;
}

} // namespace pellmar::camp
