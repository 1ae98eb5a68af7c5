#pragma once

#include "corex/code_page.h"
#include "corex/format.h"

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

// The log: a UTF-16 file with CR LF line ends. Any thread may write to it.

/// The log switch, non-zero at start. While it is 0 nothing below writes
/// anything.
extern std::atomic<int> LogEnabled;

/// Turns the log off for a scope.
class log_silence_t {
public:
    log_silence_t() : saved_(LogEnabled.exchange(0)) {}
    log_silence_t(const log_silence_t&) = delete;
    log_silence_t& operator=(const log_silence_t&) = delete;
    ~log_silence_t() { LogEnabled = saved_; }

private:
    int saved_;
};

/// Starts this run's log file anew at `path` (a full path), making missing
/// folders. What stood under that name is replaced, a link too, and never written through.
bool OpenLog(std::u16string_view path);
void CloseLog();
/// Empty until a log is opened.
std::u16string GetLogFilePath();

/// Sees everything that is logged, line ends included, in place of a debugger's
/// output window. It is called under the log's lock and must not log.
using log_mirror_t = std::function<void(std::u16string_view text)>;

/// Sets the mirror (there is none at start) and answers the one before.
log_mirror_t SetLogMirror(log_mirror_t mirror);
/// A mirror for programs that run in a terminal.
void MirrorLogToStandardError(std::u16string_view text);

void LogPrint(std::u16string_view text, bool line_end = true);
void LogPrintA(code_page_t code_page, std::string_view text, bool line_end = true);

/// Logs one formatted line.
template <class... Args>
void debug_printf(std::u16string_view format, const Args&... args)
{
    if (LogEnabled)
        LogPrint(format_text(format, args...));
}

/// Logs one formatted line given in the ANSI code page.
template <class... Args>
void debug_printf_narrow(std::string_view format, const Args&... args)
{
    if (LogEnabled)
        LogPrint(format_text(to_wide(format), args...));
}
