#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace pellmar::info {

/// An integer field of a row that was left blank. Blank reals are NaN.
inline constexpr std::int32_t blank = std::numeric_limits<std::int32_t>::min();

/// A 16-bit bound of a row that stands for "no limit".
inline constexpr std::int16_t open_bound = 0x7FFF;

/// Whether an id field names something: it is neither 0 nor blank.
constexpr bool is_given(std::int32_t id)
{
    return id != 0 && id != blank;
}

/// A field of a row whose size does not keep it aligned. Reads and assigns like a `T`.
template <class T>
class unaligned_t {
public:
    constexpr unaligned_t(T value = T{}) : bytes_(std::bit_cast<bytes_t>(value)) {}
    constexpr operator T() const { return get(); }
    constexpr T get() const { return std::bit_cast<T>(bytes_); }

private:
    using bytes_t = std::array<std::byte, sizeof(T)>;
    bytes_t bytes_;
};

/// How many of something to draw, both bounds included.
struct count_range_t {
    std::int8_t min;
    std::int8_t max;
};

/// Maximum HP, attack, defence and magic, indexed by `stat`.
using stats_t = std::array<double, 4>;

namespace stat {
enum : std::size_t { max_hp, attack, defence, magic, count };
}

constexpr stats_t add_stats(stats_t a, const stats_t& b)
{
    for (std::size_t i = 0; i < stat::count; ++i)
        a[i] += b[i];
    return a;
}

} // namespace pellmar::info
