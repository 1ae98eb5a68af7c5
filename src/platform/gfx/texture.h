#pragma once

#include "platform/basic_types.h"
#include "platform/gfx/format.h"
#include "platform/gfx/image.h"
#include "platform/gfx/opengl/object.h"

#include <cstdint>

namespace platform {

inline constexpr int kCubeFaceCount = 6;

/// Pixels on the device, of exactly the size asked for: something to sample, to
/// draw into, or both. GraphicsDevice makes them. One may be dropped on any
/// thread and may outlive its device, after which its operations fail.
class Texture {
public:
    struct Description {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t levels = 1;
        D3DFORMAT format = D3DFMT_A8R8G8B8;
        bool cube = false;
    };

    /// Allocates the storage, transparent black. `description` must have been
    /// found valid.
    Texture(const std::shared_ptr<gl::ObjectPool>& pool, const Description& description);
    ~Texture();

    std::uint32_t width() const { return description_.width; }
    std::uint32_t height() const { return description_.height; }
    std::uint32_t levels() const { return description_.levels; }
    D3DFORMAT format() const { return description_.format; }
    bool isCube() const { return description_.cube; }
    bool isDepth() const;
    RECT bounds() const;

    /// Replaces pixels with those of `image`, its top left corner at (x, y). What
    /// falls outside is cut off. The smaller mip levels follow by themselves.
    HRESULT Write(const Image& image, int x = 0, int y = 0, int face = 0);

    /// Sets every pixel of a rectangle, cut to the texture, or of the whole
    /// texture.
    HRESULT Fill(const RECT* rect, D3DCOLOR colour);

    /// The pixels as they are now, with everything drawn so far. Empty on
    /// failure.
    Image Read() const;
    /// The same for a rectangle, cut to the texture: a few pixels cost no more than they hold.
    Image Read(const RECT& area) const;

    /// True while every texel, at every mip level, is known to sample with full
    /// alpha: by its format, or since all that was written into it had it. Drawing
    /// into it or clearing it forgets that, so a shader may leave its alpha
    /// unread.
    bool isOpaque() const { return opaque_; }

    // For the device's own use.
    const gl::Object& object() const { return object_; }
    void NoteChanged()
    {
        mipsStale_ = levels() > 1;
        opaque_ = OpaqueByFormat();
    }
    void RefreshMips();

private:
    bool HoldsColour() const;
    bool OpaqueByFormat() const;
    unsigned BindForEditing() const;

    Description description_;
    gl::Object object_;
    bool mipsStale_ = false;
    bool opaque_ = false;
};

/// The back buffer, other render targets and depth buffers are textures like
/// any other.
using Surface = Texture;

} // namespace platform
