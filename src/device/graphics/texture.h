#pragma once

#include "device/graphics/image_cache.h"
#include "platform/basic_types.h"
#include "platform/gfx/format.h"
#include "platform/gfx/rect_f.h"
#include "platform/gfx/texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Pictures are loaded at their size divided by this. Set it around a load and
/// put it back.
extern std::uint32_t texture_reduction_divisor;

/// The mip levels that loaded pictures get, 0 for all. Set it around a load and
/// put it back.
extern std::uint32_t texture_mip_levels;

/// `wanted` when textures can have that format, else the picture's own.
D3DFORMAT TextureFormatFor(const platform::Image& picture, D3DFORMAT wanted);

/// A texture that knows where its picture came from. Those loaded from files
/// are shared by path, ignoring case, for as long as someone holds them. Always
/// owned by a std::shared_ptr.
///
/// Where a format is asked for, D3DFMT_UNKNOWN means that of the picture, or of
/// the back buffer.
class D3DTexture : public std::enable_shared_from_this<D3DTexture> {
public:
    /// `flags`: made empty by Create, so that lookups by path may pass over it.
    static constexpr std::uint32_t kCreatedEmpty = 1;
    /// `flags`: a cube map.
    static constexpr std::uint32_t kCube = 2;
    /// For LoadFile: a texture of one's own, even when the file is loaded
    /// already.
    static constexpr std::uint32_t kLoadUnshared = 1;

    /// A picture that waits to be copied into the texture.
    struct PendingImage {
        ImageData data;
        RECT destination{};
    };

    D3DTexture();
    D3DTexture(const D3DTexture&) = delete;
    D3DTexture& operator=(const D3DTexture&) = delete;
    ~D3DTexture();

    /// E_FAIL, and null, when the file cannot be read. A file that cannot be
    /// decoded is logged and gives S_OK and a texture without an image.
    static HRESULT LoadFile(std::u16string_view path, std::shared_ptr<D3DTexture>& out,
                            std::uint32_t loadFlags = 0, D3DFORMAT format = D3DFMT_UNKNOWN);
    static HRESULT LoadCubeFile(std::u16string_view path, std::shared_ptr<D3DTexture>& out);
    /// An empty texture, which can be a render target.
    static HRESULT CreateNew(std::shared_ptr<D3DTexture>& out, std::uint32_t width,
                             std::uint32_t height, D3DFORMAT format = D3DFMT_UNKNOWN);
    static HRESULT CreateFromMemory(std::span<const std::uint8_t> file,
                                    std::shared_ptr<D3DTexture>& out,
                                    D3DFORMAT format = D3DFMT_UNKNOWN);

    /// The oldest texture with that path, of that format if one is given.
    static std::shared_ptr<D3DTexture> FindCached(std::u16string_view path,
                                                  bool skipCreated = false,
                                                  D3DFORMAT format = D3DFMT_UNKNOWN);

    /// Takes the image and the path from every texture, when the device goes.
    static void ReleaseAll();

    // These replace the image. `errorName` names the picture in the log.
    HRESULT Create(std::uint32_t width, std::uint32_t height, D3DFORMAT format = D3DFMT_UNKNOWN);
    HRESULT LoadFromMemory(std::span<const std::uint8_t> file, D3DFORMAT format = D3DFMT_UNKNOWN,
                           std::u16string_view errorName = {});
    HRESULT CreateCubeTex(std::span<const std::uint8_t> file);

    /// Copies a picture into a rectangle of the image, scaled to it; null is the
    /// whole image.
    HRESULT Load(const ImageData& data, const RECT* destination);
    /// Copies a picture file into the image with its top left corner at (x, y).
    HRESULT LoadFileAt(std::u16string_view picturePath, int x, int y);
    /// Reads a picture file now and adds it to `pendingImages`, for a later Load.
    HRESULT QueueFileAt(std::u16string_view picturePath, int x, int y);
    /// Sets the pixels of a rectangle, cut to the image, or all of them.
    HRESULT ColorFill(const RECT* rect, D3DCOLOR colour);

    void SetName(std::u16string_view newName) { name = newName; }
    /// Files the texture under another path, or none. True when it has a path
    /// now.
    bool SetPath(std::u16string_view newPath);
    const std::u16string& path() const { return path_; }

    /// Draws part of a texture, in pixels of its source picture, over the pixels
    /// of `destination`, turned about its centre by `angle` radians. Without a
    /// texture the colour alone is drawn.
    static HRESULT DrawQuad(const D3DTexture* texture, const RECTF& destination,
                            const RECTF* source = nullptr, D3DCOLOR colour = 0xFFFFFFFF,
                            float angle = 0.0f);
    static HRESULT DrawRect(const D3DTexture* texture, const RECT& destination,
                            const RECT* source = nullptr, D3DCOLOR colour = 0xFFFFFFFF,
                            float angle = 0.0f);

    /// The texture coordinates of a rectangle given in pixels of the source
    /// picture.
    RECTF ToTexCoords(const RECTF& source) const;

    std::uint32_t flags = 0;
    std::u16string name;                        ///< For the log; the file's name unless set.
    std::shared_ptr<platform::Texture> texture; ///< The image; may be null.
    D3DFORMAT format = D3DFMT_UNKNOWN;
    std::vector<PendingImage> pendingImages;
    std::uint32_t textureWidth = 0; ///< The size of the image on the device.
    std::uint32_t textureHeight = 0;
    std::uint32_t usedWidth = 0; ///< The part of that which holds the picture.
    std::uint32_t usedHeight = 0;
    std::uint32_t sourceWidth = 0; ///< The size of the picture in its file.
    std::uint32_t sourceHeight = 0;

private:
    HRESULT LoadPicture(const platform::Image* picture, D3DFORMAT wanted);
    HRESULT LoadFaces(std::span<const platform::Image> faces, D3DFORMAT wanted);
    HRESULT CopyIn(const platform::Image* picture, const RECT* destination);
    void Adopt(std::shared_ptr<platform::Texture> image, std::uint32_t pictureWidth,
               std::uint32_t pictureHeight);

    std::u16string path_;
    std::u16string pathKey_;
};
