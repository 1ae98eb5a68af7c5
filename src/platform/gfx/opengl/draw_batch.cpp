#include "platform/gfx/opengl/draw_batch.h"

#include <cstring>

namespace platform::gl {

namespace {

/// A bound on what one gathered draw holds, so that the memory stays small.
constexpr std::size_t kMostVertexBytes = 256 * 1024;

} // namespace

bool DrawBatch::Gathers(const Geometry& geometry)
{
    const bool triangles = geometry.type == D3DPT_TRIANGLELIST ||
                           geometry.type == D3DPT_TRIANGLESTRIP ||
                           geometry.type == D3DPT_TRIANGLEFAN;
    const bool indexedFromMemory = geometry.indices.stride == 0 ||
                                   (!geometry.indices.buffer && geometry.indices.memory);
    return triangles && indexedFromMemory && !geometry.vertices.buffer &&
           geometry.vertices.memory && geometry.vertices.stride > 0 && geometry.baseVertex == 0 &&
           geometry.elementCount >= 3 && geometry.vertices.memorySize <= kMostVertexBytes;
}

bool DrawBatch::Takes(const Geometry& geometry) const
{
    return !empty() && Gathers(geometry) && geometry.vertices.stride == stride_ &&
           vertices_.size() + geometry.vertices.memorySize <= kMostVertexBytes;
}

void DrawBatch::Add(const Geometry& geometry)
{
    const std::uint32_t stride = geometry.vertices.stride;
    if (draws_ == 0) {
        first_ = {geometry.type, geometry.elementCount, geometry.indices.stride != 0};
        stride_ = stride;
    }
    // A draw alone keeps its own form; the first takes the common one when a second joins it.
    if (draws_ == 1 && !first_.indexed)
        AddTriangles(first_.type, first_.elementCount, [](std::uint32_t n) { return n; });
    // Each vertex takes its whole stride, so that the next draw's start is a multiple of it.
    const std::uint32_t vertices =
        static_cast<std::uint32_t>((geometry.vertices.memorySize + stride - 1) / stride);
    const std::size_t start = vertices_.size();
    vertices_.resize(start + std::size_t{vertices} * stride);
    std::memcpy(vertices_.data() + start, geometry.vertices.memory, geometry.vertices.memorySize);
    if (draws_ >= 1 || geometry.indices.stride != 0)
        AddIndices(geometry, vertexCount_);
    vertexCount_ += vertices;
    ++draws_;
}

template <class VertexOf>
void DrawBatch::AddTriangles(D3DPRIMITIVETYPE type, std::uint32_t count, const VertexOf& vertex)
{
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.insert(indices_.end(), {vertex(a), vertex(b), vertex(c)});
    };
    for (std::uint32_t i = 0; i + 2 < count; i += type == D3DPT_TRIANGLELIST ? 3 : 1) {
        if (type == D3DPT_TRIANGLELIST)
            triangle(i, i + 1, i + 2);
        else if (type == D3DPT_TRIANGLEFAN)
            triangle(i + 1, i + 2, 0);
        else if (i % 2 == 0)
            triangle(i, i + 1, i + 2);
        else
            triangle(i, i + 2, i + 1);
    }
}

void DrawBatch::AddIndices(const Geometry& geometry, std::uint32_t first)
{
    const GeometrySource& indices = geometry.indices;
    if (indices.stride == 0) {
        AddTriangles(geometry.type, geometry.elementCount,
                     [first](std::uint32_t n) { return first + n; });
    } else if (indices.stride == sizeof(std::uint32_t)) {
        const auto* numbers = static_cast<const std::uint32_t*>(indices.memory);
        AddTriangles(geometry.type, geometry.elementCount,
                     [first, numbers](std::uint32_t n) { return first + numbers[n]; });
    } else {
        const auto* numbers = static_cast<const std::uint16_t*>(indices.memory);
        AddTriangles(geometry.type, geometry.elementCount,
                     [first, numbers](std::uint32_t n) { return first + numbers[n]; });
    }
}

Geometry DrawBatch::Combined() const
{
    if (draws_ == 1 && !first_.indexed)
        return {.type = first_.type,
                .elementCount = first_.elementCount,
                .vertices = {.memory = vertices_.data(),
                             .memorySize = vertices_.size(),
                             .stride = stride_}};
    return {.type = D3DPT_TRIANGLELIST,
            .elementCount = static_cast<std::uint32_t>(indices_.size()),
            .vertices = {.memory = vertices_.data(),
                         .memorySize = vertices_.size(),
                         .stride = stride_},
            .indices = {.memory = indices_.data(),
                        .memorySize = indices_.size() * sizeof(std::uint32_t),
                        .stride = sizeof(std::uint32_t)}};
}

void DrawBatch::Clear()
{
    draws_ = 0;
    vertexCount_ = 0;
    vertices_.clear();
    indices_.clear();
}

} // namespace platform::gl
