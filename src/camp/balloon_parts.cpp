// What a description is made of: its lines of text and its under-lines, and the line breaks and
// shortcut notes of its texts.

#include "camp/balloon_viewer.h"

#include "corex/app_settings.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/state/party.h"
#include "data/state/script_values.h"
#include "data/text/text_tables.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"

namespace pellmar::camp {

namespace {

constexpr std::uint32_t text_size = 20;
/// The units of a quarter line: a pitch of 28 for text of size 20.
constexpr double quarter_line = 7.0;
/// Where a line of y 0 lies below the top of the balloon.
constexpr double first_line = 20.0 - 3.75;
/// An under-line lies this far below its line.
constexpr double under_line_drop = 4.0 + 2.0;
/// The outline of text in a battle's balloon.
constexpr std::uint32_t battle_outline = 0xFFF0F1DA;
/// How long the first under-line of the visit waits before it shows.
constexpr double under_line_delay = 1.0 / 3.0;
/// The text that names the keys of a shortcut.
constexpr std::int32_t slot_note_text = 139;

float to_float(double value)
{
    return static_cast<float>(round_half_even(value));
}

} // namespace

void balloon_viewer_t::text_part_t::build(draw::has_children_t& root, built_t& built,
                                          balloon_viewer_t& viewer)
{
    const D3DXVECTOR2 position{to_float(x * 10.0), to_float(y * quarter_line + first_line)};
    auto line = std::make_shared<widget::font_text_t>(text_size, position, colour, 1.0);
    line->set_text(text);
    line->set_align(align, 1);
    line->set_icons(picture ? picture : viewer.default_picture);
    std::uint32_t flags = line->flags() & ~D3DFont::kGreyIcons;
    flags = styled ? flags | D3DFont::kTransformTags : flags & ~D3DFont::kTransformTags;
    line->set_flags(flags);
    if (viewer.in_battle) {
        line->effect = widget::text_effect::thick_outline;
        line->effect_color = battle_outline;
    }
    root.children.push(line);
    built.push_back(std::move(line));
}

void balloon_viewer_t::under_line_part_t::build(draw::has_children_t& root, built_t& built,
                                                balloon_viewer_t& viewer)
{
    // The line is drawn under the balloon's root like the text it underlines, so the view's
    // letterbox offset is already in its transform; taking it off again would put the line
    // beside and above its text whenever the window is letterboxed.
    const float line_y = to_float(y * quarter_line + first_line + under_line_drop);
    const auto scale = static_cast<float>(AppSettings.display_scale);
    auto line = std::make_shared<widget::line_segment_t>(
        D3DXVECTOR2{to_float(left * 10.0), line_y}, D3DXVECTOR2{to_float(right * 10.0), line_y},
        colour, width * scale);
    root.children.push(line);
    built.push_back(line);
    if (!viewer.first_under_line_)
        return;
    // The first under-line of the visit comes in a moment after its text.
    viewer.first_under_line_ = false;
    line->set_color((colour & 0x00FFFFFFu) | 0x01000000u);
    auto effect = std::make_shared<effect_t>(
        [weak = std::weak_ptr(line), colour = colour,
         left = under_line_delay](const advancer::state_t& state) mutable {
            if (!state.running)
                return true;
            left -= state.elapsed;
            if (left > 0.0)
                return true;
            if (const auto shown = weak.lock())
                shown->set_color(colour);
            return false;
        });
    built.push_back(effect);
    viewer.effects.push_back(effect);
}

std::vector<std::pair<wstring_t, std::int32_t>> split_balloon_lines(const wstring_t& text)
{
    std::vector<std::pair<wstring_t, std::int32_t>> lines;
    const std::u16string_view rest = text.view();
    std::size_t start = 0;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const char16_t c = rest[at];
        if (c != u'\r' && c != u'\n' && c != u'/')
            continue;
        const std::int32_t advance = c == u'\n' ? 1 : 4;
        lines.emplace_back(wstring_t(rest.substr(start, at - start)), advance);
        if (c == u'\r' && at + 1 < rest.size() && rest[at + 1] == u'\n')
            ++at;
        start = at + 1;
    }
    if (start < rest.size())
        lines.emplace_back(wstring_t(rest.substr(start)), 4);
    return lines;
}

std::vector<std::u16string> fit_balloon_line(std::u16string_view line, float room,
                                             const std::vector<bool>& breaks,
                                             const std::function<float(std::u16string_view)>& width)
{
    std::vector<std::u16string> pieces;
    std::size_t start = 0;
    while (width(line.substr(start)) > room) {
        // The last break after which the piece still fits, else the first one at all.
        std::size_t end = 0;
        for (std::size_t at = start + 1; at < line.size() && at < breaks.size(); ++at) {
            if (!breaks[at])
                continue;
            if (end != 0 && width(line.substr(start, at - start)) > room)
                break;
            end = at;
        }
        if (end == 0)
            break;
        pieces.emplace_back(line.substr(start, end - start));
        start = end;
        while (start < line.size() && line[start] == u' ')
            ++start;
    }
    pieces.emplace_back(line.substr(start));
    return pieces;
}

wstring_t shortcut_slot_note(const std::int32_t* entry)
{
    const std::int32_t player = data::active_player_id();
    if (!entry || (player != 10 && player != 20))
        return {};
    const data::shortcut_entry_t wanted{static_cast<std::uint32_t>(entry[0]),
                                        static_cast<std::uint32_t>(entry[1])};
    const std::size_t first = player == 10 ? 0 : data::shortcut_slots;
    std::u16string keys;
    for (std::size_t n = 1; n <= data::shortcut_slots; ++n) {
        if (data::shortcut_table()[first + n - 1] != wanted)
            continue;
        if (!keys.empty())
            keys += u", ";
        keys += static_cast<char16_t>(u'0' + n % 10);
    }
    if (keys.empty())
        return {};
    return FormatString(bt_menu_text(slot_note_text).view(), keys);
}

} // namespace pellmar::camp
