#include "platform/gfx/vertex_layout.h"

#include <algorithm>

namespace platform {

namespace {

constexpr int kColourSize = 4;
constexpr int kVector2Size = 2 * sizeof(float);
constexpr int kVector3Size = 3 * sizeof(float);
constexpr int kVector4Size = 4 * sizeof(float);
constexpr std::uint32_t kTexCoordCountMask = 0xF00;

} // namespace

VertexLayout VertexLayout::FromFVF(std::uint32_t fvf)
{
    int next = 0;
    const auto take = [&next](bool present, int size) {
        if (!present)
            return kAbsent;
        next += size;
        return next - size;
    };

    VertexLayout layout;
    layout.fvf = fvf;
    layout.pretransformed = (fvf & D3DFVF_XYZRHW) != 0;
    layout.position = take(fvf & (D3DFVF_XYZ | D3DFVF_XYZRHW),
                           layout.pretransformed ? kVector4Size : kVector3Size);
    layout.normal = take(fvf & D3DFVF_NORMAL, kVector3Size);
    layout.diffuse = take(fvf & D3DFVF_DIFFUSE, kColourSize);
    layout.specular = take(fvf & D3DFVF_SPECULAR, kColourSize);
    layout.texCoord0 = take((fvf & kTexCoordCountMask) >= D3DFVF_TEX1, kVector2Size);
    layout.texCoord1 = take((fvf & kTexCoordCountMask) >= D3DFVF_TEX2, kVector2Size);
    return layout;
}

std::uint32_t VertexLayout::size() const
{
    const auto end = [](int offset, int size) { return offset == kAbsent ? 0 : offset + size; };
    return std::max(
        {end(position, pretransformed ? kVector4Size : kVector3Size), end(normal, kVector3Size),
         end(diffuse, kColourSize), end(specular, kColourSize), end(texCoord0, kVector2Size),
         end(texCoord1, kVector2Size), end(tangent, kVector3Size), end(binormal, kVector3Size)});
}

} // namespace platform
