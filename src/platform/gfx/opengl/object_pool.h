#pragma once

#include "platform/gfx/opengl/object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::gl {

/// The texture unit that textures are edited on. No shader samples it.
inline constexpr unsigned kEditingUnit = 15;

/// All the textures and buffers of one device. Only Retire may be called from another thread.
class ObjectPool {
public:
    ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    unsigned Create(ObjectKind kind);
    void Retire(ObjectKind kind, unsigned name);
    void DeleteRetired();
    /// For the device's end: deletes even what is still held.
    void DeleteAll();

    void SetTextureBytes(unsigned name, std::uint64_t bytes);
    std::uint64_t TextureBytes();

    /// What must happen before a texture is read, written or deleted: the renderer issues the
    /// draws that it holds back.
    void SetBeforeEditing(std::function<void()> hook) { beforeEditing_ = std::move(hook); }
    void BeforeEditing() const
    {
        if (beforeEditing_)
            beforeEditing_();
    }

    /// Makes a colour texture the source of reads and copies.
    void BindForReading(unsigned texture) const;
    /// Lets go of it again, so that it can be deleted.
    void EndReading() const;

private:
    using Key = std::pair<ObjectKind, unsigned>;

    static void Delete(const Key& key);

    std::map<Key, std::uint64_t> bytesOfLiving_;
    std::mutex retiredMutex_;
    std::vector<Key> retired_;
    unsigned readFramebuffer_ = 0;
    std::function<void()> beforeEditing_;
};

} // namespace platform::gl
