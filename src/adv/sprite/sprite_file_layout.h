#pragma once

// The places and sizes of a sprite file's parts, which its reader and its writer share.

#include "adv/sprite/sprite_file.h"

#include <array>
#include <string_view>

namespace sprite_file_layout {

inline constexpr std::size_t kTextureEntrySize = 256;
inline constexpr std::size_t kTextureNameSize = 252;
inline constexpr std::size_t kCellEntrySize = 16;
inline constexpr std::size_t kTransformSize = 28;
inline constexpr std::size_t kAnimationEntrySize = 36;
inline constexpr std::size_t kAnimationNameSize = 32;
inline constexpr std::size_t kMaxTextures = 256;
inline constexpr std::size_t kOldHeaderSize = 12;
inline constexpr std::size_t kNewHeaderSize = 36;
/// The scripts are found by 16-bit offsets.
inline constexpr std::size_t kScriptReach = 0x10000;
/// Closes a point list of a version-3 file, which always has room for two.
inline constexpr std::uint32_t kPointListEnd = 0x7FFF7FFF;
inline constexpr std::size_t kFixedPointCount = 2;

struct magic_t {
    std::string_view text;
    bool is3D;
    int version;
};

inline constexpr std::array<magic_t, 8> kMagics{{
    {"SPA5", false, 5},
    {"SPA4", false, 4},
    {"SPA3", false, 3},
    {"SPA2", false, 2},
    {"SPX5", true, 5},
    {"SPX4", true, 4},
    {"SPX3", true, 3},
    {"SPX0", true, 0},
}};

struct section_offsets_t {
    std::uint32_t textures = 0;
    std::uint32_t points = 0;
    std::uint32_t cells = 0;
    std::uint32_t transforms = 0; ///< 0 for none.
    std::uint32_t animations = 0;
};

inline bool has_point_lists(int version)
{
    return version >= 3;
}

inline bool has_variable_point_lists(int version)
{
    return version >= 4;
}

inline POINT unpack_point(std::uint32_t value)
{
    return {static_cast<std::int16_t>(value & 0xFFFF), static_cast<std::int16_t>(value >> 16)};
}

inline std::uint32_t pack_point(POINT point)
{
    return static_cast<std::uint16_t>(point.x) | std::uint32_t{static_cast<std::uint16_t>(point.y)}
                                                     << 16;
}

} // namespace sprite_file_layout
