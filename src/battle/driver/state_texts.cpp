// The diagnostic lines of the battle: the pointer over the screen, and the floor in the log.

#include "battle/driver/state_texts.h"

#include "battle/driver/main.h"
#include "battle/floor_items.h"
#include "battle/system.h"
#include "corex/code_page.h"
#include "corex/log.h"
#include "data/state/dungeon.h"
#include "data/text/text_tables.h"

#include <cmath>

namespace pellmar::battle {

namespace {

/// What a pointer angle is multiplied by to give degrees.
constexpr float degrees_per_radian = 57.29578f;
/// The border of two cells that a floor keeps around what can be walked on.
constexpr std::int32_t border_cells = 2;

std::u16string_view floor_kind_name(std::uint8_t kind)
{
    constexpr std::u16string_view names[] = {u"normal", u"monster", u"rest",
                                             u"boss",   u"event",   u"rescue"};
    return kind < std::size(names) ? names[kind] : std::u16string_view();
}

void write_style(debug_line_t& line, data::dungeon_kind style)
{
    switch (static_cast<std::int32_t>(style)) {
    case 0: line << u"Normal"; break;
    case 1: line << u"Kaerazu"; break;
    case 2: line << u"_rouge"; break;
    case 3: line << u"Kodoku"; break;
    default: line << static_cast<std::int32_t>(style); break;
    }
}

/// The rounding of the cell under a float position: halves go to the even neighbour.
std::int32_t round_half_even(float value)
{
    if (std::isnan(value) || std::abs(value) >= 2147483648.0f)
        return pointer_t::no_cell;
    return static_cast<std::int32_t>(std::nearbyint(value));
}

} // namespace

// The line

debug_line_t& debug_line_t::operator<<(std::u16string_view text)
{
    text_ += text;
    return *this;
}

debug_line_t& debug_line_t::operator<<(char16_t character)
{
    text_ += character;
    return *this;
}

debug_line_t& debug_line_t::operator<<(std::int32_t value)
{
    text_ += format_text(u"%d", value);
    return *this;
}

debug_line_t& debug_line_t::operator<<(std::uint32_t value)
{
    text_ += format_text(u"%u", value);
    return *this;
}

debug_line_t& debug_line_t::operator<<(std::int64_t value)
{
    text_ += format_text(u"%lld", value);
    return *this;
}

debug_line_t& debug_line_t::operator<<(double value)
{
    text_ += format_text(u"%g", value);
    return *this;
}

std::u16string grid_pair_text(std::int32_t a, std::int32_t b)
{
    debug_line_t line;
    line.pair(a, b);
    return line.text();
}

std::u16string direction_name(std::int32_t direction)
{
    if (direction == stratum::dir::none || stratum::is_dir(direction))
        return to_wide(stratum::dir_name(direction));
    return format_text(u"DIR(%d)", direction);
}

std::int32_t cell_index_of(std::int32_t x, std::int32_t z)
{
    const auto width = static_cast<std::uint32_t>(stratum::floor_width());
    const auto height = static_cast<std::uint32_t>(stratum::floor_height());
    if (static_cast<std::uint32_t>(x) >= width || static_cast<std::uint32_t>(z) >= height)
        return -1;
    return x + z * static_cast<std::int32_t>(width);
}

// Over the screen

std::u16string pointer_cell_text(const pointer_t& pointer, const turn_counters_t& turn)
{
    // The none value stays as it is, so that a ray that missed the ground reads as such.
    const auto inner = [](std::int32_t value) {
        return value == pointer_t::no_cell ? value : value - border_cells;
    };
    debug_line_t line;
    line << u"grid" << grid_pair_text(inner(pointer.cell_x), inner(pointer.cell_z));
    line << u" internal(" << pointer.cell_x << u',' << pointer.cell_z << u':'
         << cell_index_of(pointer.cell_x, pointer.cell_z) << u')';
    line << u" offset" << grid_pair_text(pointer.rounded_x, pointer.rounded_z);
    line << u" dir(" << direction_name(pointer.direction) << u')';
    line << u" turn(" << turn.round << u':' << turn.player << u':' << turn.steps;
    if (turn.stopped != 0)
        line << u'-' << turn.stopped;
    line << u')';
    return line.text();
}

std::u16string pointer_float_text(const pointer_t& pointer)
{
    debug_line_t line;
    line << u"grid";
    line.pair(pointer.grid_x - 2.0f, pointer.grid_z - 2.0f);
    line << u" internal(" << pointer.grid_x << u',' << pointer.grid_z << u':'
         << cell_index_of(round_half_even(pointer.grid_x), round_half_even(pointer.grid_z)) << u')';
    line << u" offset";
    line.pair(pointer.offset_x, pointer.offset_z);
    line << u" dir(" << pointer.angle * degrees_per_radian << u')';
    return line.text();
}

std::u16string pointer_screen_text(const pointer_t& pointer)
{
    debug_line_t line;
    line << (pointer.captured ? u"On Screen" : pointer.inside ? u"on screen" : u"OffScreen");
    line << u" world(" << pointer.world[0] << u',' << pointer.world[1] << u',' << pointer.world[2]
         << u')';
    line << u" screen";
    line.pair(pointer.screen_x, pointer.screen_y);
    return line.text();
}

std::vector<std::shared_ptr<void>> register_state_texts(main_t& driver)
{
    debugdraw::debug_t& overlay = driver.system.debug;
    std::vector<std::shared_ptr<void>> handles;
    handles.push_back(overlay.raw_push([&driver](wstring_t& text) {
        text = pointer_cell_text(*driver.pointer_view, driver.system.turn);
    }));
    handles.push_back(overlay.raw_push(
        [&driver](wstring_t& text) { text = pointer_float_text(*driver.pointer_view); }));
    handles.push_back(overlay.raw_push(
        [&driver](wstring_t& text) { text = pointer_screen_text(*driver.pointer_view); }));
    return handles;
}

// In the log

void write_floor_header(debug_line_t& line, std::string_view label, std::int32_t serial,
                        std::int32_t level, const info::floor_descriptor_t& floor)
{
    if (!label.empty())
        line << to_wide(label) << u'\t';
    // The word after the floor number: the kind in its low byte, the flags above.
    const auto type = static_cast<std::uint16_t>(static_cast<std::uint32_t>(floor.word()) >> 16);
    const auto kind = static_cast<std::uint8_t>(type & 0xFF);
    line << u"serial:" << serial << u" floor:" << static_cast<std::int32_t>(floor.number)
         << u" level:" << level << u" type:";
    if (const std::u16string_view name = floor_kind_name(kind); !name.empty())
        line << name;
    else
        line << u'(' << static_cast<std::int32_t>(kind) << u')';
    constexpr std::pair<std::uint16_t, std::u16string_view> flag_words[] = {
        {0x400, u":no_rest"}, {0x1000, u":pre_rest"}, {0x200, u":pre_boss"},
        {0x100, u":last"},    {0x800, u":all_last"},
    };
    for (const auto& [bit, word] : flag_words)
        if ((type & bit) != 0)
            line << word;
}

std::u16string floor_state_text(const system_t& system, std::string_view label)
{
    const floor_state_t& floor = system.floor_info;
    debug_line_t line;
    write_floor_header(line, label, floor.id, floor.level, floor.descriptor);
    line << u" style:";
    write_style(line, floor.dungeon);
    if (floor.references.item && *floor.references.item)
        line << u" item:" << (*floor.references.item)->id;
    if (floor.references.trap && *floor.references.trap)
        line << u" trap:" << (*floor.references.trap)->id;
    if (const std::int32_t maze = data::maze_rank(); maze > 0) {
        line << u" maze_like:" << maze;
        if (const std::int32_t second = data::special_dungeon().level; second != 0)
            line << u':' << second;
    }
    line << u" difficulty:" << bt_text_get(text_table::difficulty, system.difficulty.id).view();
    const turn_counters_t& turn = system.turn;
    line << u" turn:pc" << turn.player << u":ex" << turn.steps << u":en" << turn.round;
    if (turn.stopped != 0)
        line << u":tw" << turn.stopped;
    return line.text();
}

void log_floor_state(const system_t& system, std::string_view label)
{
    LogPrint(floor_state_text(system, label));
}

} // namespace pellmar::battle
