#pragma once

#include "platform/gfx/opengl/geometry.h"
#include "platform/gfx/opengl/object.h"
#include "platform/gfx/vertex_layout.h"

#include <memory>

namespace platform::gl {

/// A buffer that draws from the caller's memory are copied into, one behind the other, so that none
/// has to wait for an earlier one.
class StreamBuffer {
public:
    explicit StreamBuffer(const std::shared_ptr<ObjectPool>& pool);

    /// Copies the source's memory in and returns its offset, a multiple of its stride.
    std::size_t Append(const GeometrySource& source);

    const Object& object() const { return object_; }

private:
    Object object_;
    std::size_t capacity_ = 0;
    std::size_t used_ = 0;
};

/// Points the vertex attributes at a draw's data and issues the draw.
class VertexFeeder {
public:
    explicit VertexFeeder(const std::shared_ptr<ObjectPool>& pool);
    VertexFeeder(const VertexFeeder&) = delete;
    VertexFeeder& operator=(const VertexFeeder&) = delete;
    ~VertexFeeder();

    void Draw(const Geometry& geometry, const VertexLayout& layout);

private:
    struct Binding {
        std::uint64_t buffer = 0;
        std::size_t offset = 0;
        std::uint32_t stride = 0;
        VertexLayout layout;

        bool operator==(const Binding&) const = default;
    };

    /// Returns the number of the data's first vertex.
    int BindVertices(const GeometrySource& source, const VertexLayout& layout);
    /// Returns the offset of the first index.
    std::size_t BindIndices(const GeometrySource& source);

    std::shared_ptr<ObjectPool> pool_;
    unsigned vertexArray_ = 0;
    StreamBuffer vertexStream_;
    StreamBuffer indexStream_;
    Binding boundVertices_;
    std::uint64_t boundIndices_ = 0;
};

} // namespace platform::gl
