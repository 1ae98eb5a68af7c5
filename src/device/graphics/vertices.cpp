#include "device/graphics/vertices.h"

#include <algorithm>
#include <cstring>

namespace pellmar::graphic {

const std::array<textured_vertex_t<l_vertex_t>, 4>& shadow_quad()
{
    static constexpr std::array<textured_vertex_t<l_vertex_t>, 4> quad{{
        {{{-0.5f, 0.0f, -0.5f}, 0}, 0.0f, 0.0f},
        {{{0.5f, 0.0f, -0.5f}, 0}, 1.0f, 0.0f},
        {{{-0.5f, 0.0f, 0.5f}, 0}, 0.0f, 1.0f},
        {{{0.5f, 0.0f, 0.5f}, 0}, 1.0f, 1.0f},
    }};
    return quad;
}

} // namespace pellmar::graphic

void copy_strided_records(void* destination, const void* source, std::size_t count,
                          std::size_t destinationStride, std::size_t sourceStride,
                          std::size_t recordLength)
{
    if (destination == source || count == 0)
        return;
    if (destinationStride == recordLength && sourceStride == recordLength) {
        std::memcpy(destination, source, count * recordLength);
        return;
    }
    const std::size_t written = std::min(destinationStride, recordLength);
    const std::size_t taken = std::min(sourceStride, written);
    for (std::size_t index = 0; index < count; ++index) {
        auto* record = static_cast<std::byte*>(destination) + index * destinationStride;
        std::memcpy(record, static_cast<const std::byte*>(source) + index * sourceStride, taken);
        std::memset(record + taken, 0, written - taken);
    }
}
