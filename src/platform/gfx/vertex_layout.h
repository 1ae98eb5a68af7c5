#pragma once

#include <cstdint>

// Flexible vertex formats: the parts that are present follow one another in
// this order.
inline constexpr std::uint32_t D3DFVF_XYZ = 0x002;
inline constexpr std::uint32_t D3DFVF_XYZRHW = 0x004; ///< Already in pixels, centres on integers.
inline constexpr std::uint32_t D3DFVF_NORMAL = 0x010;
inline constexpr std::uint32_t D3DFVF_DIFFUSE = 0x040;
inline constexpr std::uint32_t D3DFVF_SPECULAR = 0x080;
inline constexpr std::uint32_t D3DFVF_TEX1 = 0x100;
inline constexpr std::uint32_t D3DFVF_TEX2 = 0x200;

namespace platform {

/// Where each part of a vertex lies, in bytes from its start. Most callers give
/// the device an FVF instead; meshes with tangents, or with parts in another
/// order, fill one in themselves.
struct VertexLayout {
    static constexpr int kAbsent = -1;

    int position = kAbsent;  ///< 3 floats, or 4 when pre-transformed
    int normal = kAbsent;    ///< 3 floats
    int diffuse = kAbsent;   ///< D3DCOLOR
    int specular = kAbsent;  ///< D3DCOLOR
    int texCoord0 = kAbsent; ///< 2 floats
    int texCoord1 = kAbsent; ///< 2 floats
    int tangent = kAbsent;   ///< 3 floats, for effects only
    int binormal = kAbsent;  ///< 3 floats, for effects only
    bool pretransformed = false;
    std::uint32_t fvf = 0; ///< The format it was made from, if any.

    static VertexLayout FromFVF(std::uint32_t fvf);

    /// Bytes up to the end of the last part.
    std::uint32_t size() const;

    bool operator==(const VertexLayout&) const = default;
};

} // namespace platform
