#pragma once

#include "platform/math/color.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// A picture in memory: ARGB pixels with straight alpha, top row first.
struct Image {
    int width = 0;
    int height = 0;
    bool hasAlpha = true; ///< False when its file had no alpha channel; every
                          ///< pixel is then opaque.
    std::vector<D3DCOLOR> pixels;

    Image() = default;
    Image(int width, int height, D3DCOLOR fill = 0);

    bool empty() const { return pixels.empty(); }
    std::size_t byteSize() const { return pixels.size() * sizeof(D3DCOLOR); }
    D3DCOLOR& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    D3DCOLOR at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

enum class ImageFileFormat {
    Bmp,
    Jpeg,
    Png,
};

/// Decodes a PNG, JPEG, BMP or DDS file. Empty when it is none of them, or
/// damaged.
Image DecodeImage(std::span<const std::uint8_t> file);

/// The six faces (+x, -x, +y, -y, +z, -z) of a DDS cube map; none when the file
/// is not one.
std::vector<Image> DecodeCubeImage(std::span<const std::uint8_t> file);

/// The bytes of an image file; none on failure. `quality` (0 to 100) matters to
/// JPEG only.
std::vector<std::uint8_t> EncodeImage(const Image& image, ImageFileFormat format, int quality = 90);

/// A smoothly resized copy. Channels are averaged each on its own, as a texture
/// filter would.
Image ScaleImage(const Image& image, int width, int height);

} // namespace platform
