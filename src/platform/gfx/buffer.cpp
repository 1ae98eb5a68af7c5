#include "platform/gfx/buffer.h"

#include <epoxy/gl.h>

namespace platform {

Buffer::Buffer(std::size_t byteSize) : bytes_(byteSize) {}

const gl::Object& Buffer::Upload(const std::shared_ptr<gl::ObjectPool>& pool)
{
    const bool isNew = object_.pool() != pool;
    if (isNew)
        object_ = gl::Object(pool, gl::ObjectKind::Buffer);
    if (isNew || changed_) {
        glBindBuffer(GL_COPY_WRITE_BUFFER, object_.name());
        glBufferData(GL_COPY_WRITE_BUFFER, bytes_.size(), bytes_.data(),
                     isNew ? GL_STATIC_DRAW : GL_DYNAMIC_DRAW);
        changed_ = false;
    }
    return object_;
}

} // namespace platform
