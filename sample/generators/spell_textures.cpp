// The pictures of the kit's spawners and of the battle's everyday spell effects, which skill
// effects share: glows, sparks, spikes, rings, smoke and flames, the magic circle and the juice
// drops of a blow. Most are white on transparent, so that the game can tint them with any colour;
// the drops keep colours of their own. The softest glow, "ball_02", is the framework's.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace sample;
using namespace sample::effect_art;

namespace {

float angle(float u, float v)
{
    return std::atan2(2 * v - 1, 2 * u - 1);
}

/// A bump of `width` around `at`.
float band(float x, float at, float width)
{
    return std::exp(-std::pow((x - at) / width, 2.0f));
}

/// Value noise on a grid of `cells`, the same in every run.
float noise(float u, float v, int cells, std::uint32_t seed)
{
    const auto hash = [seed](int x, int y) {
        std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                          static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
    };
    const float x = u * cells;
    const float y = v * cells;
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = smooth(0, 1, x - x0);
    const float fy = smooth(0, 1, y - y0);
    const float top = hash(x0, y0) + (hash(x0 + 1, y0) - hash(x0, y0)) * fx;
    const float bottom = hash(x0, y0 + 1) + (hash(x0 + 1, y0 + 1) - hash(x0, y0 + 1)) * fx;
    return top + (bottom - top) * fy;
}

float cloud(float u, float v, std::uint32_t seed)
{
    return 0.55f * noise(u, v, 4, seed) + 0.3f * noise(u, v, 8, seed + 1) +
           0.15f * noise(u, v, 16, seed + 2);
}

template <class Shade>
image_t picture(int width, int height, const Shade& shade)
{
    image_t image(width, height);
    image.paint(shade);
    return image;
}

/// A glow with a hot heart.
image_t glow(int size, float heart, float power)
{
    return picture(size, size, [=](float u, float v) {
        const float r = radius(u, v);
        return white(std::pow(std::max(0.0f, 1 - r), power) + band(r, 0, heart));
    });
}

/// A ring at `at` of the radius, with a faint fill inside.
image_t ring(int size, float at, float width, float fill)
{
    return picture(size, size, [=](float u, float v) {
        const float r = radius(u, v);
        return white(band(r, at, width) + (r < at ? fill * r / at : 0));
    });
}

/// A star of `rays` thin rays around a soft heart.
image_t star(int size, int rays, float sharpness)
{
    return picture(size, size, [=](float u, float v) {
        const float r = radius(u, v);
        const float ray = std::pow(std::abs(std::cos(angle(u, v) * rays / 2)), sharpness);
        return white(ray * std::max(0.0f, 1 - r) + 0.6f * std::pow(std::max(0.0f, 1 - 2 * r), 2));
    });
}

/// A blade that tapers to both ends, along the height.
image_t spike(int width, int height)
{
    return picture(width, height, [](float u, float v) {
        const float across = std::abs(2 * u - 1);
        const float thickness = std::sin(pi * v);
        const float edge = std::max(0.0f, 1 - across / std::max(thickness, 0.01f));
        return white(std::pow(edge, 0.7f) * (0.6f + 0.4f * v));
    });
}

/// Four streaks side by side, each with a bright head at the top.
image_t spark_sheet()
{
    return picture(256, 64, [](float u, float v) {
        const float cell = u * 4 - std::floor(u * 4);
        const float across = std::abs(2 * cell - 1);
        const float tail = std::pow(1 - v, 0.5f);
        return white((1 - smooth(0.0f, 0.5f, across)) * tail + band(v, 0.15f, 0.12f) * band(across, 0, 0.3f));
    });
}

image_t puff(int size, std::uint32_t seed, float grey)
{
    return picture(size, size, [=](float u, float v) {
        const float r = radius(u, v);
        const float body = smooth(1.0f, 0.35f, r + 0.35f * (cloud(u, v, seed) - 0.5f));
        const float shade = grey + (1 - grey) * (1 - v);
        return color_t{shade, shade, shade, body * (0.55f + 0.45f * cloud(u, v, seed + 7))};
    });
}

/// Stripes that repeat across, and fade towards the bottom: the side of a ring or a column.
image_t band_texture()
{
    return picture(64, 64, [](float u, float v) {
        const float stripe = 0.55f + 0.45f * std::cos(2 * pi * u);
        return white(stripe * std::pow(1 - v, 0.6f) * smooth(0.0f, 0.15f, v));
    });
}

image_t flame_puff()
{
    return picture(128, 128, [](float u, float v) {
        const float r = radius(u, v);
        const float billow = cloud(u, v, 31);
        const float body = smooth(1.0f, 0.3f, r + 0.45f * (billow - 0.5f));
        const float heat = std::clamp(1.3f - r, 0.0f, 1.0f);
        return color_t{1, 0.75f + 0.25f * heat, 0.45f + 0.55f * heat, body * (0.5f + 0.5f * billow)};
    });
}

/// Two rings with marks between them, and a six-pointed star inside.
image_t magic_circle()
{
    return picture(256, 256, [](float u, float v) {
        const float r = radius(u, v);
        const float a = angle(u, v);
        float line = band(r, 0.94f, 0.018f) + band(r, 0.8f, 0.014f) + band(r, 0.5f, 0.012f);
        const float marks = std::pow(std::abs(std::sin(a * 12)), 40.0f);
        line += (r > 0.81f && r < 0.93f) ? 0.8f * marks : 0;
        for (int side = 0; side < 6; ++side) {
            // The six sides of two triangles, each the line at distance 0.4 from the centre.
            const float normal = side * pi / 3 + pi / 6;
            const float distance = (2 * u - 1) * std::cos(normal) + (2 * v - 1) * std::sin(normal);
            if (r < 0.8f)
                line += band(distance, 0.4f, 0.012f);
        }
        return white(line);
    });
}

/// Four rows of four drops that burst and fall away, in rose with a light rim.
image_t drop_sheet()
{
    return picture(256, 256, [](float u, float v) {
        const int cell = static_cast<int>(v * 4) * 4 + static_cast<int>(u * 4);
        const float cu = u * 4 - std::floor(u * 4);
        const float cv = v * 4 - std::floor(v * 4);
        const float grown = (cell % 4 + 1) / 4.0f;
        color_t colour{0.91f, 0.54f, 0.6f, 0};
        for (int drop = 0; drop < 3; ++drop) {
            const float x = 0.5f + (drop - 1) * 0.22f * grown;
            const float y = 0.35f + 0.3f * grown * (drop == 1 ? 1.0f : 0.6f);
            const float size = 0.16f * (1.2f - 0.5f * grown) * (drop == 1 ? 1.3f : 1.0f);
            const float d = std::hypot(cu - x, (cv - y) * 0.8f) / size;
            colour.a = std::max(colour.a, smooth(1.0f, 0.8f, d) * (1.1f - 0.6f * grown));
        }
        return colour;
    });
}

image_t swirl()
{
    return picture(128, 128, [](float u, float v) {
        const float r = radius(u, v);
        const float arms = 0.5f + 0.5f * std::cos(3 * angle(u, v) + 9 * r);
        return white(arms * smooth(1.0f, 0.6f, r) * smooth(0.05f, 0.3f, r));
    });
}

/// A streak of wind: a crescent on a ring that thins and fades towards its tail, for spinning.
image_t wind_streak()
{
    return picture(64, 64, [](float u, float v) {
        const float r = radius(u, v);
        const float along = (angle(u, v) + pi) / (2 * pi);
        const float head = smooth(1.0f, 0.85f, along); // rounded off, not cut
        return white(band(r, 0.7f, 0.09f + 0.06f * along) * std::pow(along, 1.5f) * head);
    });
}

} // namespace

SAMPLE_GENERATOR(spell_glows)
{
    write(out, "ball_03", glow(64, 0.25f, 1.2f));
    write(out, "shine_00", star(128, 8, 24));
    write(out, "hit1", star(128, 12, 6));
    write(out, "hit2", spike(32, 128));
    write(out, "spark_ball", spark_sheet());
}

SAMPLE_GENERATOR(spell_rings)
{
    write(out, "circle_11", ring(128, 0.88f, 0.05f, 0.05f));
    write(out, "circle_18", ring(128, 0.8f, 0.12f, 0.15f));
    write(out, "circle_30", ring(128, 0.7f, 0.22f, 0.1f));
    write(out, "effect06", band_texture());
    write(out, "s_ring0", magic_circle());
}

SAMPLE_GENERATOR(spell_smoke)
{
    write(out, "smoke", puff(128, 11, 0.7f));
    write(out, "smoke_00", puff(128, 23, 0.6f));
    write(out, "explo_00", flame_puff());
    write(out, "wind_00", swirl());
    write(out, "wind_03", wind_streak());
    write(out, "blood_00", drop_sheet());
}
