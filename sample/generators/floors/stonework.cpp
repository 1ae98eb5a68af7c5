#include "stonework.h"

#include "corex/random.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace sample {
namespace {

constexpr int side = 128;

std::string css(const color_t& color)
{
    char text[8];
    const auto level = [](float part) { return static_cast<int>(part * 255) & 0xff; };
    std::snprintf(text, sizeof text, "#%02x%02x%02x", level(color.r), level(color.g),
                  level(color.b));
    return text;
}

/// `shapes` nine times over, so that what leaves by one edge comes in by the other.
std::string tiling(const color_t& ground, const std::string& shapes)
{
    std::ostringstream svg;
    svg << "<svg xmlns='http://www.w3.org/2000/svg' width='" << side << "' height='" << side << "'>"
        << "<rect width='100%' height='100%' fill='" << css(ground) << "'/>";
    for (const int x : {-side, 0, side})
        for (const int y : {-side, 0, side})
            svg << "<g transform='translate(" << x << ' ' << y << ")'>" << shapes << "</g>";
    return svg.str() + "</svg>";
}

} // namespace

std::string stonework_svg(const stonework_t& work)
{
    constexpr float gap = 1.5f;

    xorshift32_t dice;
    const float width = static_cast<float>(side) / work.columns;
    const float height = static_cast<float>(side) / work.rows;
    std::ostringstream stones;
    const auto slab = [&](float x, float y, float shorter_by, const color_t& color) {
        stones << "<rect x='" << x + gap << "' y='" << y + gap << "' width='" << width - 2 * gap
               << "' height='" << height - 2 * gap - shorter_by << "' rx='" << work.roundness
               << "' fill='" << css(color) << "'/>";
    };
    for (int row = 0; row < work.rows; ++row)
        for (int column = 0; column < work.columns; ++column) {
            const float x = (column + (work.staggered && row % 2 ? 0.5f : 0)) * width;
            const color_t face = mix(work.stone, work.tint, dice.canonical() * 0.45);
            slab(x, row * height, 0, mix(face, work.joint, 0.45f));
            slab(x, row * height, 3, face);
        }
    return tiling(work.joint, stones.str());
}

float stonework_height(const stonework_t& work, float u, float v)
{
    // The joints are as wide as the picture's, and a stone's rim slopes over a few pixels more.
    constexpr float joint = 1.5f / side;
    constexpr float slope = 4.0f / side;

    const auto wrap = [](float t) { return t - std::floor(t); };
    const float height = 1.0f / work.rows;
    const float y = wrap(v);
    const int row = static_cast<int>(y / height);
    const float shift = work.staggered && row % 2 ? 0.5f / work.columns : 0;
    const float width = 1.0f / work.columns;
    const float x = wrap(wrap(u) - shift);
    // How far the point lies inside its stone, from the nearest edge, with rounded corners.
    const float across = std::min(std::fmod(x, width), width - std::fmod(x, width));
    const float along = std::min(y - row * height, (row + 1) * height - y);
    const float corner = work.roundness / side;
    const float inside =
        across < corner && along < corner
            ? corner - std::hypot(corner - across, corner - along)
            : std::min(across, along);
    const float rise = std::clamp((inside - joint) / slope, 0.0f, 1.0f);
    return rise * rise * (3 - 2 * rise);
}

std::string blotches_svg(const color_t& ground, const color_t& blotch, int count, float radius)
{
    xorshift32_t dice;
    std::ostringstream blotches;
    for (int i = 0; i < count; ++i) {
        const int x = dice.uniform_int(0, side);
        const int y = dice.uniform_int(0, side);
        const double size = radius * (0.4 + dice.canonical());
        blotches << "<ellipse cx='" << x << "' cy='" << y << "' rx='" << size << "' ry='"
                 << size * 0.75 << "' fill='" << css(blotch) << "' opacity='0.4'/>";
    }
    return tiling(ground, blotches.str());
}

} // namespace sample
