#pragma once

#include "battle/driver/state_texts.h"
#include "battle/fwd.h"

#include <cstdint>
#include <string_view>
#include <utility>

// The developer's snapshot of a running battle: the marked items, every unit and floor object,
// the floor grid, the candidate tables of the floor and the battle's message log. It goes to the
// log in pieces, so that a long report never grows without bound.

namespace pellmar::battle {

/// The report's text. It goes to the log whenever it has grown past `report_flush_size`, and
/// what is left when it ends.
struct console_report_t {
    console_report_t() = default;
    console_report_t(const console_report_t&) = delete;
    console_report_t& operator=(const console_report_t&) = delete;
    ~console_report_t();

    debug_line_t text;
    std::size_t line_start = 0; ///< Where the line being written began.
};

inline constexpr std::size_t report_flush_size = 16383;
/// A word-wrapped line is ended once it is longer than this.
inline constexpr std::size_t report_wrap_width = 150;

/// CR LF; then the text goes to the log if it has grown too long.
void report_end_line(console_report_t& report);
/// Hands the text to the log as it is, and begins anew.
void report_flush(console_report_t& report);
/// " " and the word, then the line's end once the line is too long; nothing for no word.
void report_word_wrapped(console_report_t& report, std::u16string_view word);
/// " " letter ":" and both values as signed integers, unless both are 0.
void report_stat_pair(console_report_t& report, char16_t letter, double a, double b);
/// Twenty-five hyphens, and the line's end.
void report_rule(console_report_t& report);

/// A figure of the report: the next double away from zero, truncated; 0 for zero and NaN.
std::int64_t report_integer(double value);

/// The place of a unit among the others: whether it came late to the party, then its number.
std::pair<bool, std::int32_t> report_unit_key(const unit_t& unit);
/// Whether `a` is listed before `b`: the player, then the companions in their order (those that
/// come late after all others), then the rest, each by the id of its row.
bool report_unit_less(const unit_t& a, const unit_t& b);
/// By the id of the row; items of one row by their records, and the rest by serial.
bool report_object_less(const lower_t& a, const lower_t& b);

} // namespace pellmar::battle
