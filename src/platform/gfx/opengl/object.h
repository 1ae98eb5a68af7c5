#pragma once

#include <cstdint>
#include <memory>

namespace platform::gl {

class ObjectPool;

enum class ObjectKind {
    Texture,
    Buffer,
};

/// Owns the name of an OpenGL object. Only the device's thread may call OpenGL,
/// so the name is handed back to the device's pool, which deletes it later.
class Object {
public:
    Object() = default;
    Object(const std::shared_ptr<ObjectPool>& pool, ObjectKind kind);
    Object(Object&& other) noexcept;
    Object& operator=(Object&& other) noexcept;
    ~Object();

    unsigned name() const { return name_; }

    /// Never the same for two objects, whereas names are reused. 0 for an empty
    /// handle.
    std::uint64_t serial() const { return serial_; }

    /// The pool that made it; null once the device is gone, and the object with
    /// it.
    std::shared_ptr<ObjectPool> pool() const { return pool_.lock(); }
    bool alive() const { return !pool_.expired(); }

private:
    std::weak_ptr<ObjectPool> pool_;
    ObjectKind kind_ = ObjectKind::Texture;
    unsigned name_ = 0;
    std::uint64_t serial_ = 0;
};

} // namespace platform::gl
