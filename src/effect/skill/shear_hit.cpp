#include "effect/skill/shear_hit.h"

#include "effect/skill/upper_hits.h"

namespace efEffect {

void fx_spark_burst(const Vec3& position, D3DCOLOR color, float size)
{
    const D3DCOLOR rgb = color == 0 ? 0xFFFFFFu : rgb_of(color);
    for (int i = 0; i < 24; ++i) {
        const double life = 0.4 + 0.1 * random_unit();
        const float half = (1.6f + 0.99999988f * uniform()) * 1.5f * 0.35f * size;
        const float rotation = two_pi * uniform();
        const float width = (0.002f + 0.018f * uniform()) * half;
        const int alpha = 160 + static_cast<int>(xorshift128_next() % 80);
        const float travel = 2.7f + 0.5f * uniform();
        hit_streak({.position = position,
                    .alpha = alpha,
                    .life = life,
                    .halfLength = half,
                    .halfWidth = width,
                    .rotation = rotation,
                    .travel = travel,
                    .rgb = rgb})
            .delayed(0.2 * random_unit());
    }
}

} // namespace efEffect
