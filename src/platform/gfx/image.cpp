#include "platform/gfx/image.h"

#include "platform/gfx/dds.h"
#include "platform/gfx/texture.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace platform {

namespace {

const char* CodecName(ImageFileFormat format)
{
    switch (format) {
    case ImageFileFormat::Bmp: return "BMP";
    case ImageFileFormat::Jpeg: return "JPEG";
    case ImageFileFormat::Png: break;
    }
    return "PNG";
}

/// The codec that a file's first bytes call for. Naming it keeps all others away from game data.
const char* CodecFor(std::span<const std::uint8_t> file)
{
    const std::string_view start(reinterpret_cast<const char*>(file.data()), file.size());
    if (start.starts_with("\x89PNG"))
        return CodecName(ImageFileFormat::Png);
    if (start.starts_with("\xFF\xD8"))
        return CodecName(ImageFileFormat::Jpeg);
    return start.starts_with("BM") ? CodecName(ImageFileFormat::Bmp) : nullptr;
}

Image FromQImage(QImage source)
{
    const bool hasAlpha = source.hasAlphaChannel();
    source.convertTo(QImage::Format_ARGB32);
    Image image(source.width(), source.height());
    image.hasAlpha = hasAlpha;
    if (!image.empty())
        std::memcpy(image.pixels.data(), source.constBits(), image.byteSize());
    return image;
}

/// The source pixels that make up one pixel of a resized row, and their shares.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

/// Shrinking averages the area that a pixel covers; growing interpolates between the nearest two.
std::vector<Footprint> Footprints(int from, int to)
{
    const double step = static_cast<double>(from) / to;
    const double reach = std::max(step, 1.0) / 2;
    std::vector<Footprint> footprints(to);
    for (int i = 0; i < to; ++i) {
        const double begin = std::max((i + 0.5) * step - reach, 0.0);
        const double end = std::min<double>((i + 0.5) * step + reach, from);
        footprints[i].first = static_cast<int>(begin);
        for (int pixel = footprints[i].first; pixel < end; ++pixel) {
            const double covered = std::min(end, pixel + 1.0) - std::max<double>(begin, pixel);
            footprints[i].weights.push_back(static_cast<float>(covered / (end - begin)));
        }
    }
    return footprints;
}

/// Resizes the rows and turns them into columns, so that doing it twice resizes the picture.
Image ScaleRowsTransposed(const Image& image, int length)
{
    const std::vector<Footprint> footprints = Footprints(image.width, length);
    Image result(image.height, length);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < length; ++x) {
            D3DXCOLOR sum;
            int source = footprints[x].first;
            for (const float weight : footprints[x].weights)
                sum += D3DXCOLOR(image.at(source++, y)) * weight;
            result.at(y, x) = sum.packed();
        }
    }
    return result;
}

} // namespace

Image::Image(int width, int height, D3DCOLOR fill)
{
    if (width <= 0 || height <= 0)
        return;
    this->width = width;
    this->height = height;
    pixels.assign(static_cast<std::size_t>(width) * height, fill);
}

Image DecodeImage(std::span<const std::uint8_t> file)
{
    if (IsDdsFile(file)) {
        std::vector<Image> faces = DecodeDds(file);
        return faces.empty() ? Image() : std::move(faces.front());
    }
    const char* codec = CodecFor(file);
    if (!codec || file.size() > std::numeric_limits<int>::max())
        return {};
    return FromQImage(QImage::fromData(file.data(), static_cast<int>(file.size()), codec));
}

std::vector<Image> DecodeCubeImage(std::span<const std::uint8_t> file)
{
    std::vector<Image> faces = DecodeDds(file);
    if (faces.size() != kCubeFaceCount)
        faces.clear();
    return faces;
}

std::vector<std::uint8_t> EncodeImage(const Image& image, ImageFileFormat format, int quality)
{
    const QImage view(reinterpret_cast<const uchar*>(image.pixels.data()), image.width,
                      image.height, image.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    constexpr int kCodecDefault = -1;
    if (!buffer.open(QIODevice::WriteOnly) ||
        !view.save(&buffer, CodecName(format),
                   format == ImageFileFormat::Jpeg ? quality : kCodecDefault))
        return {};
    return {bytes.cbegin(), bytes.cend()};
}

Image ScaleImage(const Image& image, int width, int height)
{
    if (image.empty() || width <= 0 || height <= 0)
        return {};
    Image result = ScaleRowsTransposed(ScaleRowsTransposed(image, width), height);
    result.hasAlpha = image.hasAlpha;
    return result;
}

} // namespace platform
