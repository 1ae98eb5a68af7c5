#pragma once

#include "kit/image.h"
#include "kit/model.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// Normal maps, made from a height that tiles.

namespace sample {

/// The normal map of `height(u, v)`, 128 pixels a side: red is to the right, green up, and alpha
/// the height.
template <class Height>
std::vector<std::uint8_t> normal_map(float steepness, Height height)
{
    constexpr float step = 1 / 128.0f;
    return encode_png(image_t(128, 128).paint([&](float u, float v) {
        const D3DXVECTOR3 normal =
            D3DXVec3Normalize({(height(u - step, v) - height(u + step, v)) * steepness,
                               (height(u, v + step) - height(u, v - step)) * steepness, 1});
        return color_t{normal.x / 2 + 0.5f, normal.y / 2 + 0.5f, normal.z / 2 + 0.5f,
                       std::max(height(u, v), 0.01f)};
    }));
}

} // namespace sample
