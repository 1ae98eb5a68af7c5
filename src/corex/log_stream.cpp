#include "corex/log_stream.h"

#include "corex/log.h"

#include <utility>

namespace pellmar::LOG {
namespace {

/// The path from "src/" on, so that a line reads the same wherever the game was built.
std::string_view project_path(std::string_view path)
{
    const std::size_t root = path.rfind("/src/");
    return root == std::string_view::npos ? path : path.substr(root + 1);
}

logstream& begin_report(const std::source_location& where, const char* kind)
{
    return get_stream() << project_path(where.file_name()) << "(" << where.line() << kind;
}

} // namespace

logstream& logstream::operator<<(const format_arg_t& value)
{
    return append(std::holds_alternative<const void*>(value.value()) ? u"%p" : u"%s", value);
}

logstream& logstream::operator<<(char character)
{
    return *this << std::string_view(&character, 1);
}

logstream& logstream::operator<<(char16_t character)
{
    line_ += character;
    return *this;
}

void logstream::end_line()
{
    LogPrint(std::exchange(line_, {}));
}

logstream& logstream::append(std::u16string_view format, const format_arg_t& value)
{
    line_ += format_text(format, value);
    return *this;
}

logstream& get_stream()
{
    thread_local logstream stream;
    return stream;
}

logstream& error(std::source_location where)
{
    return begin_report(where, "): error: ");
}

logstream& warning(std::source_location where)
{
    return begin_report(where, "): warning: ");
}

std::u16string hex(const format_arg_t& value, int digits)
{
    return format_text(u"%0*x", digits, value);
}

} // namespace pellmar::LOG

pellmar::LOG::logstream& log_end_line(pellmar::LOG::logstream& stream)
{
    stream.end_line();
    return stream;
}
