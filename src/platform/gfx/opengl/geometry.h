#pragma once

#include "platform/gfx/states.h"

#include <cstddef>
#include <cstdint>

namespace platform {
class Buffer;
}

namespace platform::gl {

/// Bytes that a draw reads: from a buffer, or else from the caller's memory.
struct GeometrySource {
    Buffer* buffer = nullptr;
    std::size_t offset = 0; ///< Into the buffer.
    const void* memory = nullptr;
    std::size_t memorySize = 0;
    std::uint32_t stride = 0;
};

/// One draw, checked already.
struct Geometry {
    D3DPRIMITIVETYPE type = D3DPT_TRIANGLELIST;
    std::uint32_t elementCount = 0; ///< Indices if there are any, else vertices.
    std::int32_t baseVertex = 0;
    GeometrySource vertices;
    GeometrySource indices; ///< A stride of 0 means that there are none.
};

} // namespace platform::gl
