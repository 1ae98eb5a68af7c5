#pragma once

/// What the reader and the writer of tagged values agree on (see docs/formats.md).

#include <array>
#include <cstddef>
#include <cstdint>

namespace tagged_format {

/// Bits 0 to 3 of a tag.
enum type_t : std::uint8_t {
    nothing = 0, ///< Carries a close mark that no value follows.
    null = 1,
    false_value = 2,
    true_value = 3,
    signed_integer = 4,
    unsigned_integer = 5,
    real = 6,
    inline_string = 7,
    array = 8,
    object = 9,
    binary = 10,
    pooled_string = 11,
    string_pool = 12,
};

inline constexpr std::uint8_t type_mask = 0x0f;
inline constexpr std::uint8_t width_mask = 0x70;
inline constexpr int width_shift = 4;

/// Closes the open container before the rest of the tag takes effect.
inline constexpr std::uint8_t close_mark = 0x80;

/// How many bytes follow a tag, by its width code.
inline constexpr std::array<std::size_t, 5> widths = {0, 1, 2, 4, 8};

/// Containers nest no deeper, which bounds the reader's stack.
inline constexpr std::size_t max_depth = 64;

} // namespace tagged_format
