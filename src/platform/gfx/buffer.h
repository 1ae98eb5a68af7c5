#pragma once

#include "platform/gfx/format.h"
#include "platform/gfx/opengl/object.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// Geometry that is drawn more often than it changes. It lives in ordinary
/// memory, so it can be made without a device and filled on any thread; the
/// device uploads it when it is drawn after a change.
class Buffer {
public:
    explicit Buffer(std::size_t byteSize);

    std::size_t byteSize() const { return bytes_.size(); }

    /// The contents, for changing. Lock again after every draw; there is nothing
    /// to unlock.
    template <class T = std::uint8_t>
    std::span<T> Lock()
    {
        changed_ = true;
        return {reinterpret_cast<T*>(bytes_.data()), bytes_.size() / sizeof(T)};
    }

    template <class T = std::uint8_t>
    std::span<const T> Contents() const
    {
        return {reinterpret_cast<const T*>(bytes_.data()), bytes_.size() / sizeof(T)};
    }

    /// For the device's own use: its copy of the contents, brought up to date.
    const gl::Object& Upload(const std::shared_ptr<gl::ObjectPool>& pool);

private:
    std::vector<std::uint8_t> bytes_;
    gl::Object object_;
    bool changed_ = true;
};

class VertexBuffer : public Buffer {
public:
    using Buffer::Buffer;
};

class IndexBuffer : public Buffer {
public:
    /// `format` is D3DFMT_INDEX16 or D3DFMT_INDEX32.
    explicit IndexBuffer(std::size_t byteSize, D3DFORMAT format = D3DFMT_INDEX16)
        : Buffer(byteSize), format_(format)
    {
    }

    D3DFORMAT format() const { return format_; }

private:
    D3DFORMAT format_;
};

} // namespace platform
