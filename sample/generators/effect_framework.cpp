// The pictures that the effect framework asks for by name: glows for sparks and motes, and the
// strips that bolts of lightning are drawn with. They are white, so that effects tint them.

#include "kit/generator.h"
#include "kit/image.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace sample;

namespace {

constexpr color_t white{1, 1, 1, 1};

/// A round glow whose alpha falls from the centre as (1 - r)^`falloff`.
image_t glow(int edge, float falloff, float core)
{
    return image_t(edge, edge).paint([=](float u, float v) {
        const float r = std::min(2 * std::hypot(u - 0.5f, v - 0.5f), 1.0f);
        const float alpha = std::pow(1 - r, falloff) + (r < core ? 1 - r / core : 0);
        return white.with_alpha(std::min(alpha, 1.0f));
    });
}

/// A bolt's strip: each quarter of the width is one ribbon across, bright in its middle; down the
/// picture the brightness wavers, as the bolt slides along it.
image_t bolt(float width, float crackle)
{
    return image_t(64, 64).paint([=](float u, float v) {
        const float across = std::abs(std::fmod(u * 4, 1.0f) - 0.5f) * 2;
        const float waver = 1 - crackle * (0.5f + 0.5f * std::sin(v * 6.2831853f * 5 + u * 9));
        const float core = std::pow(std::max(1 - across / width, 0.0f), 1.5f);
        return white.with_alpha(std::clamp(core * waver, 0.0f, 1.0f));
    });
}

} // namespace

SAMPLE_GENERATOR(effect_framework)
{
    const std::string folder = "bmp/effect/";
    out.write(folder + "ball_02.png", encode_png(glow(64, 2, 0)));
    out.write(folder + "firefly.png", encode_png(glow(32, 3, 0.25f)));
    out.write(folder + "thunder_00.png", encode_png(bolt(0.8f, 0.2f)));
    out.write(folder + "thunder_04.png", encode_png(bolt(0.6f, 0.6f)));
    out.write(folder + "thunder_10.png", encode_png(bolt(1.0f, 0.1f)));
}
