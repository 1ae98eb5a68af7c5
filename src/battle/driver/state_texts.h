#pragma once

#include "battle/fwd.h"
#include "data/info/floor_row.h"

#include <cstdint>
#include <string>
#include <string_view>

// The battle's diagnostic texts: the lines over the screen that tell where the pointer is, and the
// lines of the log that tell which floor is in play and how far its turns have come. Numbers are
// written as the C locale writes them, never grouped.

namespace pellmar::battle {

struct pointer_t;
struct turn_counters_t;

/// A line of diagnostic text that numbers are appended to as a stream would write them.
class debug_line_t {
public:
    debug_line_t& operator<<(std::u16string_view text);
    debug_line_t& operator<<(char16_t character);
    debug_line_t& operator<<(std::int32_t value);
    debug_line_t& operator<<(std::uint32_t value);
    debug_line_t& operator<<(std::int64_t value);
    /// As a stream's default float form: six significant digits, "nan" and "inf" as such.
    debug_line_t& operator<<(double value);
    debug_line_t& operator<<(float value) { return *this << static_cast<double>(value); }

    /// "(" a "," b ")".
    template <class A, class B>
    debug_line_t& pair(A a, B b)
    {
        return *this << u'(' << a << u',' << b << u')';
    }

    const std::u16string& text() const { return text_; }
    std::u16string& text() { return text_; }
    std::size_t size() const { return text_.size(); }

private:
    std::u16string text_;
};

/// "(" a "," b ")".
std::u16string grid_pair_text(std::int32_t a, std::int32_t b);

/// "North", "NE" ... "NW" for 0 to 7, "Unknown" for -1, "DIR(" n ")" for anything else.
std::u16string direction_name(std::int32_t direction);

/// The floor's number of the cell, -1 when it lies off the floor.
std::int32_t cell_index_of(std::int32_t x, std::int32_t z);

// The three lines over the screen.

/// Where the pointer's cell is, which way it points from the player, and the turn.
std::u16string pointer_cell_text(const pointer_t& pointer, const turn_counters_t& turn);
/// The same in the floor's own coordinates, unrounded.
std::u16string pointer_float_text(const pointer_t& pointer);
/// Whether the pointer is over the screen, and where it is in the world and on the screen.
std::u16string pointer_screen_text(const pointer_t& pointer);

// The lines of the log.

/// The floor's serial, number, level, kind and flags, after `label` and a tab when there is one.
void write_floor_header(debug_line_t& line, std::string_view label, std::int32_t serial,
                        std::int32_t level, const info::floor_descriptor_t& floor);
/// The header of the floor in play, its style, finds, maze, difficulty and turns, as one line.
std::u16string floor_state_text(const system_t& system, std::string_view label);
/// Writes that line to the log.
void log_floor_state(const system_t& system, std::string_view label);

} // namespace pellmar::battle
