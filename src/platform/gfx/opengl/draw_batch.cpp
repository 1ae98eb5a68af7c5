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
    return triangles && !geometry.vertices.buffer && geometry.vertices.memory &&
           geometry.indices.stride == 0 && geometry.baseVertex == 0 && geometry.elementCount >= 3 &&
           geometry.vertices.memorySize <= kMostVertexBytes;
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
        firstType_ = geometry.type;
        stride_ = stride;
    }
    if (draws_ == 1)
        AddIndices(firstType_, 0, vertexCount_);
    // Each vertex takes its whole stride, so that the next draw's start is a multiple of it.
    const std::size_t start = vertices_.size();
    vertices_.resize(start + std::size_t{geometry.elementCount} * stride);
    std::memcpy(vertices_.data() + start, geometry.vertices.memory, geometry.vertices.memorySize);
    if (draws_ >= 1)
        AddIndices(geometry.type, vertexCount_, geometry.elementCount);
    vertexCount_ += geometry.elementCount;
    ++draws_;
}

void DrawBatch::AddIndices(D3DPRIMITIVETYPE type, std::uint32_t first, std::uint32_t count)
{
    const auto triangle = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        indices_.insert(indices_.end(), {first + a, first + b, first + c});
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

Geometry DrawBatch::Combined() const
{
    if (draws_ == 1)
        return {.type = firstType_,
                .elementCount = vertexCount_,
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
