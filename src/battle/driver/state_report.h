#pragma once

#include "battle/driver/state_texts.h"
#include "battle/fwd.h"

#include <cstdint>
#include <string_view>

// The developer's snapshot of a running battle: the marked items, every unit and floor object,
// the floor grid, the candidate tables of the floor and the battle's message log. It goes to the
// log in pieces, so that a long report never grows without bound.

namespace pellmar::battle {

/// The text of the report, which goes to the log whenever it has grown past `flush_size`.
class state_report_t {
public:
    static constexpr std::size_t flush_size = 16383;
    /// A word-wrapped line is ended once it is longer than this.
    static constexpr std::size_t wrap_width = 150;

    state_report_t() = default;
    state_report_t(const state_report_t&) = delete;
    state_report_t& operator=(const state_report_t&) = delete;
    ~state_report_t() { flush(); }

    debug_line_t& line() { return text_; }

    /// CR LF; then the text goes to the log if it has grown too long.
    void end_line();
    /// Hands the text to the log as it is, and begins anew.
    void flush();
    /// " " and the word, then the line's end once the line is too long; nothing for no word.
    void word_wrapped(std::u16string_view word);
    /// " " letter ":" and both values as signed integers, unless both are 0.
    void stat_pair(char16_t letter, double a, double b);
    /// Twenty-five hyphens, and the line's end.
    void rule();

private:
    debug_line_t text_;
    std::size_t line_start_ = 0;
};

/// A figure of the report: the next double away from zero, truncated; 0 for zero and NaN.
std::int64_t report_integer(double value);

/// Whether `a` is listed before `b`: the player, then the companions in their order (those that
/// come late after all others), then the rest, each by the id of its row.
bool report_unit_less(const unit_t& a, const unit_t& b);
/// By the id of the row; items of one row by their records, and the rest by serial.
bool report_object_less(const lower_t& a, const lower_t& b);

} // namespace pellmar::battle
