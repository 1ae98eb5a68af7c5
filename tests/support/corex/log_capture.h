#pragma once

#include "corex/log.h"

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace support {

/// Collects, as UTF-8, what is logged while it lives.
class log_capture_t {
public:
    log_capture_t();
    ~log_capture_t();

    /// Everything so far, with "\n" for line ends.
    std::string text() const;
    std::vector<std::string> lines() const;
    bool contains(std::string_view part) const;
    bool empty() const { return text().empty(); }
    void clear();

private:
    mutable std::mutex mutex_;
    std::string text_;
    log_mirror_t previous_;
};

} // namespace support
