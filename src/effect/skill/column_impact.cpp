#include "effect/skill/column_impact.h"

#include "effect/spell/smoke_emitters.h"

namespace efEffect {

void fx_column_impact(const Vec3& position, float size)
{
    const float s = size;
    const float w = 0.4f * s;
    for (int wave = 0; wave < 2; ++wave) {
        for (int i = 0; i < 3; ++i) {
            // It widens while it sinks.
            fx_light_tube({.position = position,
                           .axis = {0, 1, 0},
                           .life = 0.4,
                           .scale = {0, 1.6f * s, 0},
                           .endScale = {w, 0.5f * w, w},
                           .curve = ease_linear,
                           .flashSize = 0.5f * s,
                           .delay = 0.05 * i + 0.2 * wave});
        }
    }
    for (int i = 0; i < 2; ++i)
        fx_ring_model_tinted({.position = position,
                              .innerColor = 0x506464C8,
                              .size = 1.5f * s,
                              .outerColor = 0x64C85032,
                              .vExtent = 1.0f,
                              .life = 0.7})
            .delayed(0.07 * i);
    // Begun a fifth of a second in, so they puff only for the rest of their course.
    for (int i = 0; i < 2; ++i)
        spawn_smoke(position + up(0.0625f * s), 0x78F0F0F0, 0.5f * s);
    sounds({u"se910", u"ef060", u"ef073"});
}

void fx_column_burst(const Vec3& position, float size, double delay)
{
    const float s = size;
    for (const auto& [color, layer] :
         {std::pair{0xFF5AC8FFu, layer::blended}, std::pair{0x40FFFFFFu, layer::added}}) {
        fx_column_model({.position = position,
                         .color = color,
                         .width = 0.8f * s,
                         .height = 8 * s,
                         .topRadius = 1.0f,
                         .layer = layer,
                         .life = 0.5,
                         .delay = delay});
        fx_column_model({.position = position,
                         .color = color,
                         .width = s,
                         .height = 4 * s,
                         .topRadius = 2.0f,
                         .layer = layer,
                         .life = 0.5,
                         .delay = delay});
    }
    fx_spark_fountain({.texture = u"ball_03",
                       .position = position,
                       .size = 0.2f * s,
                       .radius = 1.2f * s,
                       .rise = 8 * s,
                       .color = 0x6487CDEB,
                       .layer = layer::added,
                       .count = 12,
                       .depthTest = false,
                       .delay = delay});
    for (int i = 0; i < 6; ++i) {
        const float m = (0.8f + 0.4f * uniform()) * s;
        fx_dust_cloud({.position = position + up(0.1f),
                       .life = 0.6,
                       .startSize = 0.5f * m,
                       .endSize = 2 * m,
                       .color = i % 2 == 0 ? 0xA0FFFFFFu : 0xA087CDEBu,
                       .layer = layer::added})
            .delayed(0.25 + 0.08 * i + delay);
    }
}

} // namespace efEffect
