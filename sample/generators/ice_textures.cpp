// The pictures of ice: the frost that crystals are wrapped in, and the flakes and shards that fly
// when they break; the dark disc of a black hole; and what the rain of fire leaves: a soft ring of
// glow and a sheet of an explosion.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// Frost that tiles: pale streaks along the height over a faint blue-white, lighter at the top.
image_t frost()
{
    image_t image(64, 64);
    image.paint([](float u, float v) {
        const float streaks = 0.5f +
                              0.25f * std::sin(2 * pi * (3 * u + 0.3f * std::sin(2 * pi * v))) +
                              0.25f * std::sin(2 * pi * (7 * u - v));
        const float grain =
            0.5f + 0.5f * std::sin(2 * pi * (11 * u + 5 * v)) * std::sin(2 * pi * (13 * v - 3 * u));
        const float light = std::clamp(0.55f + 0.3f * streaks + 0.15f * grain, 0.0f, 1.0f);
        return color_t{light * 0.85f, light * 0.93f, light, 0.6f + 0.4f * light};
    });
    return image;
}

/// A sharp splinter with a bright edge, in the square (u0, v0) to (u0 + 1, v0 + 1) of `u` and `v`.
float splinter(float u, float v, float lean, float width)
{
    const float x = 2 * u - 1;
    const float y = 2 * v - 1;
    const float along = x * std::cos(lean) + y * std::sin(lean);
    const float across = -x * std::sin(lean) + y * std::cos(lean);
    const float half = width * std::max(0.0f, 1 - std::abs(along) / 0.9f);
    const float body = 1 - smooth(half * 0.7f, half, std::abs(across));
    const float edge = std::exp(-std::pow(across / (0.25f * half + 0.01f), 2.0f));
    return std::clamp(body * (0.55f + 0.45f * edge), 0.0f, 1.0f);
}

color_t ice(float alpha)
{
    return color_t{0.85f, 0.93f, 1, std::clamp(alpha, 0.0f, 1.0f)};
}

/// One small flake: two crossed splinters.
image_t flake()
{
    image_t image(32, 32);
    image.paint([](float u, float v) {
        return ice(std::max(splinter(u, v, 0.5f, 0.35f), splinter(u, v, 2.1f, 0.25f)));
    });
    return image;
}

/// Four quarters, each a shard of its own; `count` of them are filled from the upper left.
image_t shards(int count)
{
    image_t image(128, 128);
    image.paint([count](float u, float v) {
        const int column = u < 0.5f ? 0 : 1;
        const int row = v < 0.5f ? 0 : 1;
        const int quarter = row * 2 + column;
        if (quarter >= count && !(count == 1 && quarter == 3))
            return ice(0);
        const float lu = 2 * u - static_cast<float>(column);
        const float lv = 2 * v - static_cast<float>(row);
        return ice(
            splinter(lu, lv, 0.6f + 0.9f * static_cast<float>(quarter), 0.3f + 0.05f * quarter));
    });
    return image;
}

/// A disc that is darkest at its heart and rimmed with light.
image_t dark_disc()
{
    image_t image(128, 128);
    image.paint([](float u, float v) {
        const float r = radius(u, v);
        const float rim = std::exp(-std::pow((r - 0.85f) / 0.07f, 2.0f));
        const float body = 1 - smooth(0.8f, 0.95f, r);
        return white(0.35f * body + 0.65f * rim);
    });
    return image;
}

/// A soft ring that fades inwards.
image_t soft_ring()
{
    image_t image(64, 64);
    image.paint([](float u, float v) {
        const float r = radius(u, v);
        return white(std::exp(-std::pow((r - 0.75f) / 0.18f, 2.0f)));
    });
    return image;
}

/// Sixteen cells, four by four, of a ball of fire that swells, breaks up and fades to smoke.
image_t explosion_sheet()
{
    image_t image(256, 256);
    image.paint([](float u, float v) {
        const int column = std::min(3, static_cast<int>(4 * u));
        const int row = std::min(3, static_cast<int>(4 * v));
        const float t = static_cast<float>(row * 4 + column) / 15;
        const float lu = 4 * u - static_cast<float>(column);
        const float lv = 4 * v - static_cast<float>(row);
        const float x = 2 * lu - 1;
        const float y = 2 * lv - 1;
        const float r = std::hypot(x, y) / (0.45f + 0.5f * std::sqrt(t));
        const float lumps = 0.12f * std::sin(7 * std::atan2(y, x) + 9 * t) * t;
        const float body = 1 - smooth(0.75f + lumps, 1.0f + lumps, r);
        const float heat = std::clamp(1 - t * 1.2f + 0.3f * (1 - r), 0.0f, 1.0f);
        const float hole = t > 0.5f ? smooth(0.0f, 0.6f, r) : 1.0f;
        return color_t{0.4f + 0.6f * heat, 0.25f + 0.6f * heat * heat,
                       0.15f + 0.5f * heat * heat * heat, body * hole * (1 - 0.6f * t)};
    });
    return image;
}

} // namespace

SAMPLE_GENERATOR(ice_textures)
{
    write(out, "ice_00", frost());
    write(out, "ice_01", flake());
    // "ice_04" shows its lower right quarter only; "ice_05" all but its lower left one.
    write(out, "ice_04", shards(1));
    write(out, "ice_05", shards(4));
    write(out, "circle_19", dark_disc());
    write(out, "circle_10", soft_ring());
    write(out, "explo_16", explosion_sheet());
}
