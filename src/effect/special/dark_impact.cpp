#include "effect/special/dark_impact.h"

#include <cmath>

namespace efEffect {

void fx_dark_impact(const Vec3& position, float size)
{
    constexpr D3DCOLOR violet = 0xC8643296;
    fx_hit2_streaks({.position = position,
                     .color = violet,
                     .width = 0.1f,
                     .length = 0.7f * size,
                     .lifeFactor = 1,
                     .delay = 0.1});
    const auto ring = [&](Texture texture, double life, float reach, D3DCOLOR color, int group,
                          double delay) {
        fx_billboard_grow({.texture = texture,
                           .position = position,
                           .life = life,
                           .size = reach,
                           .color = color,
                           .layer = group,
                           .delay = delay});
    };
    const float reach = 2.2f * 0.7f * size;
    for (int i = 0; i < 6; ++i) {
        ring(u"circle_11", 0.4, reach, 0x50644BC8, layer::added, 0.05 * i);
        ring(u"circle_02", 0.4, reach, 0x80808080, layer::subtracted, 0.05 * i);
    }
    for (int i = 0; i < 4; ++i)
        ring(u"circle_04", 0.4, 2.6f * 0.7f * size, 0x50FFFFFF, layer::added, 0.08 * i);
    for (int i = 0; i < 3; ++i)
        ring(u"circle_30", 0.3, 1.6f * size, 0x64C86496, layer::added, 0.05 * i);
    for (int i = 0; i < 32; ++i) {
        const float a1 = random_angle();
        const float a2 = random_angle();
        const Vec3 out = direction_from_angles(a1, a2);
        const float spread = 0.8f * size * std::sqrt(uniform());
        const float w = 0.15f + 1.05f * uniform(); // the same whatever the size
        const Particle mote = billboard(u"ball_02")
                                  .at(position + out * (0.5f * spread))
                                  .life(0.4)
                                  .size(0.5f * w)
                                  .color(violet)
                                  .moveTo(position + out * (0.9f * spread))
                                  .growTo(w, ease_sqrt)
                                  .fade(0.1f, 0.7f)
                                  .onTop();
        mote.startAt(uniform_time(-0.2, 0));
    }
}

} // namespace efEffect
