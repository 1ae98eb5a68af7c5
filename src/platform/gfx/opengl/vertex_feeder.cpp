#include "platform/gfx/opengl/vertex_feeder.h"

#include "platform/gfx/buffer.h"
#include "platform/gfx/opengl/vertex_attributes.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform::gl {

namespace {

constexpr std::size_t kStreamCapacity = 512 * 1024;

GLenum PrimitiveMode(D3DPRIMITIVETYPE type)
{
    constexpr GLenum kModes[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                 GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    return kModes[type - D3DPT_POINTLIST];
}

const void* BufferOffset(std::size_t offset)
{
    return reinterpret_cast<const void*>(offset);
}

void PointAttributes(const VertexLayout& layout, std::size_t start, std::uint32_t stride)
{
    for (GLuint location = 0; location < std::size(kVertexAttributes); ++location) {
        const VertexAttribute& attribute = kVertexAttributes[location];
        const int offset = layout.*attribute.offset;
        if (offset == VertexLayout::kAbsent) {
            glDisableVertexAttribArray(location);
            continue;
        }
        const bool hasRhw = attribute.offset == &VertexLayout::position && layout.pretransformed;
        const void* pointer = BufferOffset(start + offset);
        glEnableVertexAttribArray(location);
        if (attribute.floats == 0)
            glVertexAttribPointer(location, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer);
        else
            glVertexAttribPointer(location, hasRhw ? 4 : attribute.floats, GL_FLOAT, GL_FALSE,
                                  stride, pointer);
    }
}

} // namespace

StreamBuffer::StreamBuffer(const std::shared_ptr<ObjectPool>& pool)
    : object_(pool, ObjectKind::Buffer)
{
}

std::size_t StreamBuffer::Append(const GeometrySource& source)
{
    std::size_t offset = (used_ + source.stride - 1) / source.stride * source.stride;
    glBindBuffer(GL_COPY_WRITE_BUFFER, object_.name());
    if (offset + source.memorySize > capacity_) {
        capacity_ = std::max(kStreamCapacity, source.memorySize);
        glBufferData(GL_COPY_WRITE_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    glBufferSubData(GL_COPY_WRITE_BUFFER, offset, source.memorySize, source.memory);
    used_ = offset + source.memorySize;
    return offset;
}

VertexFeeder::VertexFeeder(const std::shared_ptr<ObjectPool>& pool)
    : pool_(pool), vertexStream_(pool), indexStream_(pool)
{
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
}

VertexFeeder::~VertexFeeder()
{
    glDeleteVertexArrays(1, &vertexArray_);
}

void VertexFeeder::Draw(const Geometry& geometry, const VertexLayout& layout)
{
    const GLenum mode = PrimitiveMode(geometry.type);
    const int firstVertex = BindVertices(geometry.vertices, layout) + geometry.baseVertex;
    if (geometry.indices.stride == 0) {
        glDrawArrays(mode, firstVertex, geometry.elementCount);
        return;
    }
    const GLenum indexType =
        geometry.indices.stride == sizeof(GLuint) ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    glDrawElementsBaseVertex(mode, geometry.elementCount, indexType,
                             BufferOffset(BindIndices(geometry.indices)), firstVertex);
}

int VertexFeeder::BindVertices(const GeometrySource& source, const VertexLayout& layout)
{
    const Object& buffer = source.buffer ? source.buffer->Upload(pool_) : vertexStream_.object();
    const std::size_t firstVertex =
        source.buffer ? 0 : vertexStream_.Append(source) / source.stride;

    const Binding binding{buffer.serial(), source.offset, source.stride, layout};
    if (binding != boundVertices_) {
        glBindBuffer(GL_ARRAY_BUFFER, buffer.name());
        PointAttributes(layout, source.offset, source.stride);
        boundVertices_ = binding;
    }
    return static_cast<int>(firstVertex);
}

std::size_t VertexFeeder::BindIndices(const GeometrySource& source)
{
    const Object& buffer = source.buffer ? source.buffer->Upload(pool_) : indexStream_.object();
    if (buffer.serial() != boundIndices_) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.name());
        boundIndices_ = buffer.serial();
    }
    return source.buffer ? source.offset : indexStream_.Append(source);
}

} // namespace platform::gl
