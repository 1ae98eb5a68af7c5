#pragma once

#include "corex/format.h"

#include <source_location>
#include <string>

namespace pellmar::LOG {

/// Builds a log line piece by piece: `LOG::error() << u"no unit " << id <<
/// log_end_line;`
class logstream {
public:
    /// Text of either width, a number or a pointer.
    logstream& operator<<(const format_arg_t& value);
    logstream& operator<<(char character);
    logstream& operator<<(char16_t character);
    logstream& operator<<(logstream& (*manipulator)(logstream&)) { return manipulator(*this); }

    template <std::unsigned_integral T>
    logstream& operator<<(T value)
    {
        return append(u"%u", value);
    }

    template <class T>
    requires std::signed_integral<T> || std::is_enum_v<T> logstream& operator<<(T value)
    {
        return append(u"%d", value);
    }

    template <std::floating_point T>
    logstream& operator<<(T value)
    {
        return append(u"%g", value);
    }

    void end_line();

private:
    logstream& append(std::u16string_view format, const format_arg_t& value);

    std::u16string line_;
};

/// The calling thread's stream, so that lines of different threads never mix.
logstream& get_stream();

/// The stream, with a line begun as "source path(line): error: ".
logstream& error(std::source_location where = std::source_location::current());
/// The stream, with a line begun as "source path(line): warning: ".
logstream& warning(std::source_location where = std::source_location::current());

/// `value` in lower-case hexadecimal, padded with zeros to `digits`.
std::u16string hex(const format_arg_t& value, int digits = 0);

} // namespace pellmar::LOG

/// Ends the line and writes it to the log.
pellmar::LOG::logstream& log_end_line(pellmar::LOG::logstream& stream);
