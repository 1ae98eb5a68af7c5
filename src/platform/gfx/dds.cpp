#include "platform/gfx/dds.h"

#include "platform/gfx/format.h"
#include "platform/gfx/texture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace platform {

namespace {

using Bytes = std::span<const std::uint8_t>;

struct Header {
    std::uint32_t magic;
    std::uint32_t size;
    std::uint32_t flags;
    std::uint32_t height;
    std::uint32_t width;
    std::uint32_t pitch;
    std::uint32_t depth;
    std::uint32_t levelCount;
    std::uint32_t reserved[11];
    std::uint32_t formatSize;
    std::uint32_t formatFlags;
    std::uint32_t fourCC;
    std::uint32_t bitsPerPixel;
    std::uint32_t redMask;
    std::uint32_t greenMask;
    std::uint32_t blueMask;
    std::uint32_t alphaMask;
    std::uint32_t caps;
    std::uint32_t faces;
    std::uint32_t unused[3];
};
static_assert(sizeof(Header) == 128);

constexpr std::uint32_t kMagic = FourCC("DDS ");
constexpr std::uint32_t kFormatHasAlpha = 0x1;
constexpr std::uint32_t kFormatIsCompressed = 0x4;
constexpr std::uint32_t kFormatIsRgb = 0x40;
constexpr std::uint32_t kIsCube = 0x200;
constexpr std::uint32_t kAllFaces = 0xFC00;
constexpr std::uint32_t kMaxEdge = 16384;

constexpr int kBlockEdge = 4;
using Block = std::array<D3DCOLOR, kBlockEdge * kBlockEdge>;

std::uint64_t LittleEndian(Bytes bytes)
{
    std::uint64_t value = 0;
    std::memcpy(&value, bytes.data(), bytes.size());
    return value;
}

bool IsCompressed(const Header& header)
{
    return (header.formatFlags & kFormatIsCompressed) != 0;
}

bool IsSupported(const Header& header)
{
    if (header.width == 0 || header.width > kMaxEdge || header.height == 0 ||
        header.height > kMaxEdge)
        return false;
    if (IsCompressed(header))
        return header.fourCC == D3DFMT_DXT1 || header.fourCC == D3DFMT_DXT3 ||
               header.fourCC == D3DFMT_DXT5;
    return (header.formatFlags & kFormatIsRgb) &&
           (header.bitsPerPixel == 16 || header.bitsPerPixel == 24 || header.bitsPerPixel == 32);
}

std::size_t BlockSize(const Header& header)
{
    return header.fourCC == D3DFMT_DXT1 ? 8 : 16;
}

std::size_t LevelSize(const Header& header, std::uint32_t level)
{
    const std::size_t width = std::max(header.width >> level, 1u);
    const std::size_t height = std::max(header.height >> level, 1u);
    if (!IsCompressed(header))
        return width * height * header.bitsPerPixel / 8;
    const auto blocks = [](std::size_t pixels) { return (pixels + kBlockEdge - 1) / kBlockEdge; };
    return blocks(width) * blocks(height) * BlockSize(header);
}

std::size_t FaceSize(const Header& header)
{
    const std::uint32_t allLevels = std::bit_width(std::max(header.width, header.height));
    std::size_t size = 0;
    for (std::uint32_t level = 0; level < std::clamp(header.levelCount, 1u, allLevels); ++level)
        size += LevelSize(header, level);
    return size;
}

/// The bits under a mask, stretched to 0..255.
std::uint32_t Channel(std::uint64_t pixel, std::uint32_t mask)
{
    return mask == 0 ? 0 : ((pixel & mask) * 255 + mask / 2) / mask;
}

Image DecodeRgb(const Header& header, Bytes data)
{
    Image image(header.width, header.height);
    image.hasAlpha = (header.formatFlags & kFormatHasAlpha) && header.alphaMask != 0;
    const std::size_t pixelSize = header.bitsPerPixel / 8;
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        const std::uint64_t pixel = LittleEndian(data.subspan(i * pixelSize, pixelSize));
        image.pixels[i] = D3DCOLOR_ARGB(
            image.hasAlpha ? Channel(pixel, header.alphaMask) : 255, Channel(pixel, header.redMask),
            Channel(pixel, header.greenMask), Channel(pixel, header.blueMask));
    }
    return image;
}

D3DXCOLOR FromRgb565(std::uint64_t pixel)
{
    return D3DXCOLOR(
        D3DCOLOR_XRGB(Channel(pixel, 0xF800), Channel(pixel, 0x07E0), Channel(pixel, 0x001F)));
}

/// Two end colours, then two bits a pixel that choose between them.
Block DecodeColours(Bytes data, bool mayBeTransparent)
{
    const std::uint64_t first = LittleEndian(data.subspan(0, 2));
    const std::uint64_t second = LittleEndian(data.subspan(2, 2));
    const auto between = [&](float t) {
        return D3DXColorLerp(FromRgb565(first), FromRgb565(second), t).packed();
    };
    const bool hasHole = mayBeTransparent && first <= second;
    const D3DCOLOR palette[] = {between(0.0f), between(1.0f), between(hasHole ? 0.5f : 1.0f / 3),
                                hasHole ? 0 : between(2.0f / 3)};

    const std::uint64_t choices = LittleEndian(data.subspan(4, 4));
    Block block;
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = palette[choices >> (2 * i) & 3];
    return block;
}

/// Two end values, then three bits a pixel that choose between them.
std::uint32_t InterpolatedAlpha(Bytes data, std::size_t pixel)
{
    const std::uint32_t first = data[0];
    const std::uint32_t second = data[1];
    const std::uint32_t choice = LittleEndian(data.subspan(2, 6)) >> (3 * pixel) & 7;
    if (choice < 2)
        return choice == 0 ? first : second;
    const std::uint32_t steps = first > second ? 7 : 5;
    if (choice > steps)
        return choice == 6 ? 0 : 255;
    return (first * (steps + 1 - choice) + second * (choice - 1)) / steps;
}

Block DecodeBlock(std::uint32_t format, Bytes data)
{
    if (format == D3DFMT_DXT1)
        return DecodeColours(data, true);
    const Bytes alphas = data.first(8);
    Block block = DecodeColours(data.subspan(8), false);
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = with_alpha(block[i], format == D3DFMT_DXT3
                                            ? Channel(LittleEndian(alphas) >> (4 * i), 0xF)
                                            : InterpolatedAlpha(alphas, i));
    }
    return block;
}

Image DecodeCompressed(const Header& header, Bytes data)
{
    Image image(header.width, header.height);
    for (int top = 0; top < image.height; top += kBlockEdge) {
        for (int left = 0; left < image.width; left += kBlockEdge) {
            const Block block = DecodeBlock(header.fourCC, data.first(BlockSize(header)));
            data = data.subspan(BlockSize(header));
            const int columns = std::min(kBlockEdge, image.width - left);
            for (int row = 0; row < std::min(kBlockEdge, image.height - top); ++row)
                std::copy_n(&block[row * kBlockEdge], columns, &image.at(left, top + row));
        }
    }
    return image;
}

} // namespace

bool IsDdsFile(Bytes file)
{
    return file.size() >= sizeof kMagic && LittleEndian(file.first(sizeof kMagic)) == kMagic;
}

std::vector<Image> DecodeDds(Bytes file)
{
    Header header;
    if (!IsDdsFile(file) || file.size() < sizeof header)
        return {};
    std::memcpy(&header, file.data(), sizeof header);

    const bool cube = (header.faces & kIsCube) != 0;
    const bool wholeCube = (header.faces & kAllFaces) == kAllFaces && header.width == header.height;
    if (!IsSupported(header) || (cube && !wholeCube))
        return {};

    const Bytes data = file.subspan(sizeof header);
    const std::size_t faceCount = cube ? kCubeFaceCount : 1;
    const std::size_t faceSize = FaceSize(header);
    if (data.size() < faceCount * faceSize)
        return {};

    std::vector<Image> faces;
    for (std::size_t face = 0; face < faceCount; ++face) {
        const Bytes faceData = data.subspan(face * faceSize, faceSize);
        faces.push_back(IsCompressed(header) ? DecodeCompressed(header, faceData)
                                             : DecodeRgb(header, faceData));
    }
    return faces;
}

} // namespace platform
