#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace platform {

/// A SHA-256 digest, fed piece by piece.
class sha256_t {
public:
    sha256_t();
    ~sha256_t();
    sha256_t(const sha256_t&) = delete;
    sha256_t& operator=(const sha256_t&) = delete;

    void add(std::span<const std::uint8_t> bytes);
    /// The digest of all that was added, as 64 lower-case hex digits.
    std::string hex() const;

private:
    struct state_t;
    std::unique_ptr<state_t> state_;
};

} // namespace platform
