#include "kit/image.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include <zlib.h>

namespace sample {
namespace {

using file_bytes_t = std::vector<std::uint8_t>;

constexpr std::uint8_t bits_per_component = 8;
constexpr std::uint8_t color_type_rgba = 6;
constexpr std::uint8_t filter_left_difference = 1;

void put_big_endian(file_bytes_t& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void put_chunk(file_bytes_t& png, std::string_view type, const file_bytes_t& body)
{
    put_big_endian(png, body.size());
    const std::size_t start = png.size();
    png.insert(png.end(), type.begin(), type.end());
    png.insert(png.end(), body.begin(), body.end());
    put_big_endian(png, crc32_z(0, png.data() + start, png.size() - start));
}

std::uint8_t to_byte(float component)
{
    return component > 0 ? static_cast<std::uint8_t>(std::min(component, 1.0f) * 255 + 0.5f) : 0;
}

file_bytes_t filtered_rows(const image_t& image)
{
    file_bytes_t rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.push_back(filter_left_difference);
        std::array<std::uint8_t, 4> left{};
        for (int x = 0; x < image.width(); ++x) {
            const color_t& color = image.at(x, y);
            const std::array pixel{to_byte(color.r), to_byte(color.g), to_byte(color.b),
                                   to_byte(color.a)};
            for (std::size_t i = 0; i < pixel.size(); ++i)
                rows.push_back(static_cast<std::uint8_t>(pixel[i] - left[i]));
            left = pixel;
        }
    }
    return rows;
}

file_bytes_t compressed(const file_bytes_t& bytes)
{
    uLongf size = compressBound(bytes.size());
    file_bytes_t packed(size);
    if (compress(packed.data(), &size, bytes.data(), bytes.size()) != Z_OK)
        throw std::runtime_error("a picture cannot be compressed");
    packed.resize(size);
    return packed;
}

} // namespace

image_t::image_t(int width, int height, const color_t& fill)
    : width_(width), height_(height), pixels_(width * height, fill)
{
}

image_t& image_t::draw(const image_t& top, int left, int upper)
{
    for (int y = std::max(upper, 0); y < std::min(upper + top.height(), height_); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + top.width(), width_); ++x)
            at(x, y) = over(top.at(x - left, y - upper), at(x, y));
    }
    return *this;
}

std::vector<std::uint8_t> encode_png(const image_t& image)
{
    file_bytes_t header;
    put_big_endian(header, image.width());
    put_big_endian(header, image.height());
    for (const std::uint8_t field : {bits_per_component, color_type_rgba, {}, {}, {}})
        header.push_back(field);

    file_bytes_t png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    put_chunk(png, "IHDR", header);
    put_chunk(png, "IDAT", compressed(filtered_rows(image)));
    put_chunk(png, "IEND", {});
    return png;
}

} // namespace sample
