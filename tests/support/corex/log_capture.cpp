#include "support/corex/log_capture.h"

#include <sstream>

namespace support {

log_capture_t::log_capture_t()
{
    previous_ = SetLogMirror([this](std::u16string_view text) {
        std::string utf8 = wide_to_utf8(text);
        std::erase(utf8, '\r');
        const std::scoped_lock lock(mutex_);
        text_ += utf8;
    });
}

log_capture_t::~log_capture_t()
{
    SetLogMirror(std::move(previous_));
}

std::string log_capture_t::text() const
{
    const std::scoped_lock lock(mutex_);
    return text_;
}

std::vector<std::string> log_capture_t::lines() const
{
    std::vector<std::string> result;
    std::istringstream stream(text());
    for (std::string line; std::getline(stream, line);)
        result.push_back(line);
    return result;
}

bool log_capture_t::contains(std::string_view part) const
{
    return text().find(part) != std::string::npos;
}

void log_capture_t::clear()
{
    const std::scoped_lock lock(mutex_);
    text_.clear();
}

} // namespace support
