#include "platform/gfx/opengl/object_pool.h"

#include <epoxy/gl.h>

namespace platform::gl {

namespace {

std::uint64_t lastSerial = 0;

} // namespace

Object::Object(const std::shared_ptr<ObjectPool>& pool, ObjectKind kind)
    : pool_(pool), kind_(kind), name_(pool->Create(kind)), serial_(++lastSerial)
{
}

Object::Object(Object&& other) noexcept
{
    *this = std::move(other);
}

Object& Object::operator=(Object&& other) noexcept
{
    std::swap(pool_, other.pool_);
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    std::swap(serial_, other.serial_);
    return *this;
}

Object::~Object()
{
    if (const auto pool = pool_.lock())
        pool->Retire(kind_, name_);
}

ObjectPool::ObjectPool()
{
    glGenFramebuffers(1, &readFramebuffer_);
}

unsigned ObjectPool::Create(ObjectKind kind)
{
    DeleteRetired();
    GLuint name = 0;
    if (kind == ObjectKind::Texture)
        glGenTextures(1, &name);
    else
        glGenBuffers(1, &name);
    bytesOfLiving_[{kind, name}] = 0;
    return name;
}

void ObjectPool::Retire(ObjectKind kind, unsigned name)
{
    const std::lock_guard lock(retiredMutex_);
    retired_.emplace_back(kind, name);
}

void ObjectPool::DeleteRetired()
{
    std::vector<Key> retired;
    {
        const std::lock_guard lock(retiredMutex_);
        retired.swap(retired_);
    }
    if (retired.empty())
        return;
    BeforeEditing();
    for (const Key& key : retired) {
        Delete(key);
        bytesOfLiving_.erase(key);
    }
}

void ObjectPool::DeleteAll()
{
    for (const auto& [key, bytes] : bytesOfLiving_)
        Delete(key);
    bytesOfLiving_.clear();
    glDeleteFramebuffers(1, &readFramebuffer_);
}

void ObjectPool::Delete(const Key& key)
{
    if (key.first == ObjectKind::Texture)
        glDeleteTextures(1, &key.second);
    else
        glDeleteBuffers(1, &key.second);
}

void ObjectPool::SetTextureBytes(unsigned name, std::uint64_t bytes)
{
    bytesOfLiving_[{ObjectKind::Texture, name}] = bytes;
}

std::uint64_t ObjectPool::TextureBytes()
{
    DeleteRetired();
    std::uint64_t total = 0;
    for (const auto& [key, bytes] : bytesOfLiving_)
        total += bytes;
    return total;
}

void ObjectPool::BindForReading(unsigned texture) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFramebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
}

void ObjectPool::EndReading() const
{
    BindForReading(0);
}

} // namespace platform::gl
