#pragma once

#include "kit/color.h"

#include <cstdint>
#include <vector>

namespace sample {

/// A picture in the making; transparent at first.
class image_t {
public:
    image_t(int width, int height, const color_t& fill = {});

    int width() const { return width_; }
    int height() const { return height_; }

    color_t& at(int x, int y) { return pixels_[y * width_ + x]; }
    const color_t& at(int x, int y) const { return pixels_[y * width_ + x]; }

    /// Lays `shade(u, v)` over every pixel. Both run from 0 at the top left to 1 at the bottom
    /// right, and are taken at the pixel's centre.
    template <class Shade>
    image_t& paint(const Shade& shade)
    {
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x)
                at(x, y) = over(shade((x + 0.5f) / width_, (y + 0.5f) / height_), at(x, y));
        }
        return *this;
    }

    /// Lays `top` over this picture with its corner at (`left`, `upper`), as for a cell of a sheet.
    image_t& draw(const image_t& top, int left, int upper);

private:
    int width_;
    int height_;
    std::vector<color_t> pixels_;
};

/// A PNG file with 8 bits a component, and alpha.
std::vector<std::uint8_t> encode_png(const image_t& image);

} // namespace sample
