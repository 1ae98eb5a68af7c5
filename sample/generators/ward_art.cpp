// The pictures of the wards that mark a spot on the field: the barrier's sign, a six-pointed star
// in a double ring, white on transparent for the game to tint.

#include "kit/effect_art.h"
#include "kit/generator.h"
#include "kit/image.h"

#include <algorithm>
#include <cmath>

using namespace sample;
using namespace sample::effect_art;

namespace {

/// How close a point is to a line of `width` at the distance `at` from the centre.
float line(float distance, float at, float width)
{
    return std::exp(-std::pow((distance - at) / width, 2.0f));
}

/// Two rings, and between them a star of two triangles whose lines glow.
image_t ward_sign(int size)
{
    image_t image(size, size);
    image.paint([](float u, float v) {
        const float x = 2 * u - 1;
        const float y = 2 * v - 1;
        const float r = radius(u, v);
        float star = 0;
        for (int k = 0; k < 6; ++k) {
            // The six sides of the two triangles, each as far from the centre as half the radius
            // of their corners.
            const float a = pi / 2 + static_cast<float>(k) * pi / 3;
            const float along = x * std::cos(a) + y * std::sin(a);
            star = std::max(star, line(along, 0.4f, 0.03f) * (r < 0.82f ? 1.0f : 0.0f));
        }
        const float rings = std::max(line(r, 0.92f, 0.03f), line(r, 0.82f, 0.02f));
        const float haze = 0.15f * std::max(0.0f, 1 - r);
        return white(std::max(star, rings) + haze);
    });
    return image;
}

} // namespace

SAMPLE_GENERATOR(ward_art)
{
    write(out, "mag_deff", ward_sign(128));
}
