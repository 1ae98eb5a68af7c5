#include "corex/log.h"

#include "platform/file.h"

#include <cstdio>
#include <mutex>
#include <unicode/utf16.h>
#include <utility>

std::atomic<int> LogEnabled = 1;

namespace {

constexpr char16_t byte_order_mark = 0xFEFF;

struct log_t {
    std::mutex mutex;
    platform::file_t file;
    std::u16string path;
    log_mirror_t mirror;
};

/// Never destroyed, since the destructors of other statics may still log.
log_t& the_log()
{
    static log_t& log = *new log_t;
    return log;
}

} // namespace

bool OpenLog(std::u16string_view path)
{
    const platform::path_t native = platform::native_path(path);
    platform::create_folders(native.parent_path());

    log_t& log = the_log();
    const std::scoped_lock lock(log.mutex);
    log.path = path;
    // Never through a link of that name: it would empty whatever file the link points at.
    log.file = platform::create_in_place(native);
    return log.file && log.file.write(&byte_order_mark, sizeof byte_order_mark);
}

void CloseLog()
{
    const std::scoped_lock lock(the_log().mutex);
    the_log().file.close();
}

std::u16string GetLogFilePath()
{
    const std::scoped_lock lock(the_log().mutex);
    return the_log().path;
}

log_mirror_t SetLogMirror(log_mirror_t mirror)
{
    const std::scoped_lock lock(the_log().mutex);
    return std::exchange(the_log().mirror, std::move(mirror));
}

void MirrorLogToStandardError(std::u16string_view text)
{
    std::string utf8 = wide_to_utf8(text);
    std::erase(utf8, '\r');
    std::fwrite(utf8.data(), 1, utf8.size(), stderr);
}

void LogPrint(std::u16string_view text, bool line_end)
{
    if (!LogEnabled)
        return;
    std::u16string whole;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        if (unit == u'\n' && !whole.ends_with(u'\r'))
            whole += u'\r';
        // A path keeps a byte that is not UTF-8 as a lone surrogate; the log stays readable text.
        const bool paired = U16_IS_LEAD(unit) ? at + 1 < text.size() && U16_IS_TRAIL(text[at + 1])
                                              : at > 0 && U16_IS_LEAD(text[at - 1]);
        whole += U16_IS_SURROGATE(unit) && !paired ? u'\uFFFD' : unit;
    }
    if (line_end)
        whole += u"\r\n";

    log_t& log = the_log();
    const std::scoped_lock lock(log.mutex);
    if (log.file)
        log.file.write(whole.data(), whole.size() * sizeof(char16_t));
    if (log.mirror)
        log.mirror(whole);
}

void LogPrintA(code_page_t code_page, std::string_view text, bool line_end)
{
    LogPrint(to_wide(text, code_page), line_end);
}
