#pragma once

#include <cstdint>

namespace menu2 {

/// Numbers widgets and appearances in the order they were made, from 1 again once all are gone.
class CSerial {
public:
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    const std::uint32_t id = ++last_id_;

protected:
    CSerial() { ++live_count_; }
    ~CSerial()
    {
        if (--live_count_ == 0)
            last_id_ = 0;
    }

private:
    static inline std::uint32_t live_count_ = 0;
    static inline std::uint32_t last_id_ = 0;
};

} // namespace menu2
