#pragma once

#include "kit/color.h"

#include <string>

// Textures of stone, as SVG documents of 128 pixels a side that tile.

namespace sample {

struct stonework_t {
    color_t stone;
    color_t tint; ///< Each stone leans a little towards this.
    color_t joint;
    int columns;
    int rows;
    float roundness; ///< The radius of a stone's corners, in pixels.
    bool staggered;
};

std::string stonework_svg(const stonework_t& work);

/// How high the stones of `work` stand at (u, v) of their texture: 1 on a stone's face, falling
/// to 0 in the joints, so that a normal map of it lines up with the picture.
float stonework_height(const stonework_t& work, float u, float v);

/// Soft blotches of one colour on another, for earth and rock.
std::string blotches_svg(const color_t& ground, const color_t& blotch, int count, float radius);

} // namespace sample
