#include "effect/special/heart_pop.h"

namespace efEffect {

void fx_heart_pop(const Vec3& position, float size)
{
    const float half = size * uniform(0.4f, 0.6f);
    const float tilt = uniform(-0.2f, 0.2f);
    billboard(u"heart_01")
        .at(position)
        .size(half)
        .rotation(tilt)
        .color(0xC8C86496)
        .life(0.4)
        .growTo(3 * half)
        .fade(0.1f, 0.8f)
        .onTop();
    fx_shine_flash({.position = position,
                    .color = 0x00C86496,
                    .size = 1.5f * size,
                    .endColor = 0x00C86496,
                    .life = 0.5});
}

} // namespace efEffect
