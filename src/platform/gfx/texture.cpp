#include "platform/gfx/texture.h"

#include "platform/gfx/opengl/object_pool.h"
#include "platform/gfx/opengl/texture_storage.h"
#include "platform/gfx/results.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <new>

namespace platform {

namespace {

/// With these two, OpenGL takes and gives pixels as D3DCOLOR words.
constexpr GLenum kPixelFormat = GL_BGRA;
constexpr GLenum kPixelType = GL_UNSIGNED_INT_8_8_8_8_REV;

struct StorageLayout {
    GLint internalFormat;
    GLenum format;
    GLenum type;
    std::uint32_t bytesPerPixel;
    std::array<GLint, 4> swizzle = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
};

StorageLayout LayoutOf(gl::Storage storage)
{
    switch (storage) {
    case gl::Storage::OpaqueColour: return {GL_RGB8, kPixelFormat, kPixelType, 4};
    case gl::Storage::AlphaOnly:
        return {GL_RGBA8, kPixelFormat, kPixelType, 4, {GL_ZERO, GL_ZERO, GL_ZERO, GL_ALPHA}};
    case gl::Storage::HalfFloat:
        return {GL_R16F, GL_RED, GL_HALF_FLOAT, 2, {GL_RED, GL_ONE, GL_ONE, GL_ONE}};
    case gl::Storage::Float:
        return {GL_R32F, GL_RED, GL_FLOAT, 4, {GL_RED, GL_ONE, GL_ONE, GL_ONE}};
    case gl::Storage::DepthStencil:
        return {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, 4};
    case gl::Storage::Colour: break;
    }
    return {GL_RGBA8, kPixelFormat, kPixelType, 4};
}

struct FreeDeleter {
    void operator()(void* block) const { std::free(block); }
};

/// Whether every pixel of `area`, in the coordinates of `image` moved to (x, y), has full alpha.
bool AllOpaque(const Image& image, const RECT& area, int x, int y)
{
    for (int row = area.top; row < area.bottom; ++row) {
        const D3DCOLOR* const first =
            &image.pixels[std::size_t(row - y) * image.width + (area.left - x)];
        if (!std::all_of(first, first + area.width(),
                         [](D3DCOLOR pixel) { return pixel >> 24 == 0xFF; }))
            return false;
    }
    return true;
}

GLenum FaceTarget(bool cube, int face)
{
    return cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D;
}

} // namespace

std::optional<gl::Storage> gl::StorageOf(D3DFORMAT format)
{
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8:
    case D3DFMT_A4L4: return Storage::Colour;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_X8B8G8R8:
    case D3DFMT_R8G8B8:
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_X4R4G4B4: return Storage::OpaqueColour;
    case D3DFMT_A8: return Storage::AlphaOnly;
    case D3DFMT_R16F: return Storage::HalfFloat;
    case D3DFMT_R32F: return Storage::Float;
    case D3DFMT_D16:
    case D3DFMT_D15S1:
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4: return Storage::DepthStencil;
    default: return std::nullopt;
    }
}

Texture::Texture(const std::shared_ptr<gl::ObjectPool>& pool, const Description& description)
    : description_(description), object_(pool, gl::ObjectKind::Texture)
{
    const StorageLayout layout = LayoutOf(*gl::StorageOf(format()));
    const GLenum target = BindForEditing();
    glTexParameteri(target, GL_TEXTURE_MAX_LEVEL, levels() - 1);
    glTexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, layout.swizzle.data());

    // Fresh zeros from calloc: large blocks come straight from the system, already cleared and not
    // yet touched, where a vector would write every byte of them first.
    const std::unique_ptr<std::uint32_t[], FreeDeleter> zeros(static_cast<std::uint32_t*>(
        std::calloc(std::size_t{width()} * height(), sizeof(std::uint32_t))));
    if (!zeros)
        throw std::bad_alloc();
    std::uint64_t bytes = 0;
    for (int face = 0; face < (isCube() ? kCubeFaceCount : 1); ++face) {
        for (std::uint32_t level = 0; level < levels(); ++level) {
            const std::uint32_t levelWidth = std::max(width() >> level, 1u);
            const std::uint32_t levelHeight = std::max(height() >> level, 1u);
            glTexImage2D(FaceTarget(isCube(), face), level, layout.internalFormat, levelWidth,
                         levelHeight, 0, layout.format, layout.type, zeros.get());
            bytes += std::uint64_t{levelWidth} * levelHeight * layout.bytesPerPixel;
        }
    }
    pool->SetTextureBytes(object_.name(), bytes);
    opaque_ = OpaqueByFormat();
}

Texture::~Texture() = default;

bool Texture::isDepth() const
{
    return gl::StorageOf(format()) == gl::Storage::DepthStencil;
}

RECT Texture::bounds() const
{
    return {0, 0, static_cast<std::int32_t>(width()), static_cast<std::int32_t>(height())};
}

HRESULT Texture::Write(const Image& image, int x, int y, int face)
{
    if (!HoldsColour() || face < 0 || face >= (isCube() ? kCubeFaceCount : 1))
        return D3DERR_INVALIDCALL;
    if (x >= bounds().right || y >= bounds().bottom)
        return S_OK;
    const RECT area = intersection({x, y, x + image.width, y + image.height}, bounds());
    if (area.empty())
        return S_OK;

    // Mip levels made from opaque texels are opaque too. A cube's faces are not followed apart.
    const bool restOpaque = opaque_ || area == bounds();
    const std::size_t firstPixel = std::size_t(area.top - y) * image.width + (area.left - x);
    BindForEditing();
    glPixelStorei(GL_UNPACK_ROW_LENGTH, image.width);
    glTexSubImage2D(FaceTarget(isCube(), face), 0, area.left, area.top, area.width(), area.height(),
                    kPixelFormat, kPixelType, &image.pixels[firstPixel]);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    NoteChanged();
    if (!opaque_)
        opaque_ = restOpaque && !isCube() && AllOpaque(image, area, x, y);
    return S_OK;
}

HRESULT Texture::Fill(const RECT* rect, D3DCOLOR colour)
{
    const RECT area = rect ? intersection(*rect, bounds()) : bounds();
    return Write(Image(area.width(), area.height(), colour), area.left, area.top);
}

Image Texture::Read() const
{
    return Read(bounds());
}

Image Texture::Read(const RECT& rect) const
{
    const RECT area = intersection(rect, bounds());
    if (!HoldsColour() || isCube() || area.width() <= 0 || area.height() <= 0)
        return {};
    Image image(area.width(), area.height());
    image.hasAlpha = gl::StorageOf(format()) != gl::Storage::OpaqueColour;
    const auto pool = object_.pool();
    pool->BeforeEditing();
    pool->BindForReading(object_.name());
    glReadPixels(area.left, area.top, image.width, image.height, kPixelFormat, kPixelType,
                 image.pixels.data());
    pool->EndReading();
    return image;
}

void Texture::RefreshMips()
{
    if (!mipsStale_)
        return;
    mipsStale_ = false;
    glGenerateMipmap(BindForEditing());
}

bool Texture::HoldsColour() const
{
    return object_.alive() && !isDepth();
}

bool Texture::OpaqueByFormat() const
{
    const gl::Storage storage = *gl::StorageOf(format());
    return storage == gl::Storage::OpaqueColour || storage == gl::Storage::HalfFloat ||
           storage == gl::Storage::Float;
}

unsigned Texture::BindForEditing() const
{
    if (const auto pool = object_.pool())
        pool->BeforeEditing();
    const GLenum target = isCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    glActiveTexture(GL_TEXTURE0 + gl::kEditingUnit);
    glBindTexture(target, object_.name());
    return target;
}

} // namespace platform
