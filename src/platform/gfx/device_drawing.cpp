// The four kinds of draw: each checks what it would read and describes it to the renderer.

#include "platform/gfx/device.h"

#include "platform/gfx/opengl/geometry.h"
#include "platform/gfx/opengl/renderer.h"

#include <utility>

namespace platform {

namespace {

/// More than this in one draw is a count that went below zero.
constexpr std::uint32_t kMaxPrimitives = 1 << 24;

/// The vertices or indices that so many primitives take; 0 when the draw makes no sense.
std::uint32_t ElementCount(D3DPRIMITIVETYPE type, std::uint32_t primitives)
{
    if (primitives == 0 || primitives > kMaxPrimitives)
        return 0;
    switch (type) {
    case D3DPT_POINTLIST: return primitives;
    case D3DPT_LINELIST: return primitives * 2;
    case D3DPT_LINESTRIP: return primitives + 1;
    case D3DPT_TRIANGLELIST: return primitives * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN: return primitives + 2;
    }
    return 0;
}

std::uint32_t IndexSize(D3DFORMAT format)
{
    return format == D3DFMT_INDEX32 ? sizeof(std::uint32_t) : sizeof(std::uint16_t);
}

/// The last vertex ends with its own last part, which may come before the stride is up.
std::uint64_t VertexBytes(std::uint64_t count, std::uint32_t stride, const VertexLayout& layout)
{
    return count == 0 ? 0 : (count - 1) * stride + layout.size();
}

bool StreamHolds(const DeviceState& state, std::uint64_t vertexCount)
{
    const StreamSource& stream = state.stream;
    return stream.buffer && stream.offset + VertexBytes(vertexCount, stream.stride, state.layout) <=
                                stream.buffer->byteSize();
}

gl::GeometrySource StreamVertices(const StreamSource& stream)
{
    return {.buffer = stream.buffer.get(), .offset = stream.offset, .stride = stream.stride};
}

} // namespace

HRESULT GraphicsDevice::DrawPrimitive(D3DPRIMITIVETYPE type, std::uint32_t startVertex,
                                      std::uint32_t primitiveCount)
{
    const std::uint32_t count = ElementCount(type, primitiveCount);
    if (!StreamHolds(state_, std::uint64_t{startVertex} + count))
        return D3DERR_INVALIDCALL;
    return Draw({.type = type,
                 .elementCount = count,
                 .baseVertex = static_cast<std::int32_t>(startVertex),
                 .vertices = StreamVertices(state_.stream)},
                primitiveCount);
}

HRESULT GraphicsDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, std::int32_t baseVertex,
                                             std::uint32_t minIndex, std::uint32_t vertexCount,
                                             std::uint32_t startIndex, std::uint32_t primitiveCount)
{
    const std::int64_t firstVertex = std::int64_t{baseVertex} + minIndex;
    if (!state_.indices || firstVertex < 0 || !StreamHolds(state_, firstVertex + vertexCount))
        return D3DERR_INVALIDCALL;

    const std::uint32_t count = ElementCount(type, primitiveCount);
    const std::uint32_t indexSize = IndexSize(state_.indices->format());
    if ((std::uint64_t{startIndex} + count) * indexSize > state_.indices->byteSize())
        return D3DERR_INVALIDCALL;
    return Draw({.type = type,
                 .elementCount = count,
                 .baseVertex = baseVertex,
                 .vertices = StreamVertices(state_.stream),
                 .indices = {.buffer = state_.indices.get(),
                             .offset = std::size_t{startIndex} * indexSize,
                             .stride = indexSize}},
                primitiveCount);
}

HRESULT GraphicsDevice::DrawPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t primitiveCount,
                                        const void* vertices, std::uint32_t stride)
{
    if (!vertices && primitiveCount > 0)
        return D3DERR_INVALIDCALL;
    const std::uint32_t count = ElementCount(type, primitiveCount);
    return Draw({.type = type,
                 .elementCount = count,
                 .vertices = {.memory = vertices,
                              .memorySize = VertexBytes(count, stride, state_.layout),
                              .stride = stride}},
                primitiveCount);
}

HRESULT GraphicsDevice::DrawIndexedPrimitiveUP(D3DPRIMITIVETYPE type, std::uint32_t minIndex,
                                               std::uint32_t vertexCount,
                                               std::uint32_t primitiveCount, const void* indices,
                                               D3DFORMAT indexFormat, const void* vertices,
                                               std::uint32_t stride)
{
    if ((!vertices || !indices || vertexCount == 0) && primitiveCount > 0)
        return D3DERR_INVALIDCALL;
    const std::uint32_t count = ElementCount(type, primitiveCount);
    const std::uint64_t verticesReached = std::uint64_t{minIndex} + vertexCount;
    return Draw({.type = type,
                 .elementCount = count,
                 .vertices = {.memory = vertices,
                              .memorySize = VertexBytes(verticesReached, stride, state_.layout),
                              .stride = stride},
                 .indices = {.memory = indices,
                             .memorySize = std::size_t{count} * IndexSize(indexFormat),
                             .stride = IndexSize(indexFormat)}},
                primitiveCount);
}

HRESULT GraphicsDevice::Draw(const gl::Geometry& geometry, std::uint32_t primitiveCount)
{
    if (primitiveCount == 0)
        return S_OK;
    if (geometry.elementCount == 0 || state_.layout.position == VertexLayout::kAbsent ||
        geometry.vertices.stride < state_.layout.size())
        return D3DERR_INVALIDCALL;

    ++statistics_.drawCalls;
    statistics_.primitives += primitiveCount;
    if (!rasterEnabled_ || state_.viewport.Width == 0 || state_.viewport.Height == 0)
        return S_OK;
    return renderer_->Draw(state_, std::exchange(changedGroups_, 0), effect_, geometry);
}

} // namespace platform
