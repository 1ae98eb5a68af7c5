// The pictures that only the fire family shows: the frying pan that falls on a foe, the bright
// bubble of a burst, the glowing ribbon of a meteor and the stones it throws up.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// A pan seen from above at a slant: a dark round body with a rim and a long handle.
image_t frying_pan()
{
    image_t image(128, 128);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        const float r = std::sqrt((x + 0.2f) * (x + 0.2f) + y * y);
        const float body = 1 - smooth(0.58f, 0.62f, r);
        const float rim = body * smooth(0.48f, 0.56f, r);
        const bool handle = x > 0.3f && x < 0.98f && std::abs(y) < 0.07f + 0.02f * (x - 0.3f);
        if (handle)
            return color_t{0.35f, 0.22f, 0.12f, 1};
        const float shine = std::max(0.0f, 1 - std::hypot(x + 0.45f, y + 0.25f) / 0.3f);
        const float grey = 0.18f + 0.25f * rim + 0.35f * shine * (1 - rim);
        return color_t{grey, grey, grey * 1.05f, body};
    });
    return image;
}

/// A clear bubble: a bright skin, a faint inside and a highlight.
image_t bubble()
{
    image_t image(64, 64);
    image.paint([](float u, float v) {
        const float r = radius(u, v);
        const float skin = std::exp(-std::pow((r - 0.82f) / 0.08f, 2.0f));
        const float inside = r < 0.82f ? 0.15f : 0;
        const float highlight = std::max(0.0f, 1 - std::hypot(u - 0.35f, v - 0.32f) / 0.12f);
        return white(skin + inside + highlight);
    });
    return image;
}

/// Bands of glow across the width, one to each quarter of the height, each brightest in its middle.
image_t ribbon()
{
    image_t image(64, 128);
    image.paint([](float u, float v) {
        const float across = std::sin(pi * u);
        const float band = 0.6f + 0.4f * std::sin(pi * std::fmod(4 * v, 1.0f));
        return white(std::pow(across, 3.0f) * band);
    });
    return image;
}

/// A rough grey stone, lit from the upper left.
image_t stone()
{
    image_t image(32, 32);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        const float edge = 0.75f + 0.12f * std::sin(5 * std::atan2(y, x));
        const float r = std::hypot(x, y);
        const float light = std::clamp(0.55f - 0.3f * (x + y), 0.2f, 0.9f);
        return color_t{light, light * 0.95f, light * 0.9f, 1 - smooth(edge - 0.08f, edge, r)};
    });
    return image;
}

} // namespace

SAMPLE_GENERATOR(fire_textures)
{
    write(out, "frypan", frying_pan());
    write(out, "Bubble_add", bubble());
    write(out, "beam_00", ribbon());
    write(out, "stone_01", stone());
}
