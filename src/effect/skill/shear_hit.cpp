#include "effect/skill/shear_hit.h"

#include "effect/kit/hit_spawners.h"
#include "effect/kit/ring_spawners.h"
#include "effect/kit/spark_spawners.h"
#include "effect/kit/stone_spawners.h"
#include "effect/skill/critical_hit.h"
#include "effect/skill/upper_hits.h"
#include "effect/spell/explosions.h"
#include "effect/spell/smoke_emitters.h"

namespace efEffect {

namespace {

/// A quick ball of flames on a ring from `from` to `to`.
void explode(const Vec3& p, float size, float from, float to, D3DCOLOR color, double duration)
{
    spawn<CExplode>({.centre = p,
                     .endRadius = to,
                     .sphere = true,
                     .color = color,
                     .classes = effect_class::ordinary,
                     .depthTest = false,
                     .duration = duration,
                     .size = size,
                     .startRadius = from});
}

} // namespace

CShearHit::CShearHit(const Args& args) : Recipe(args)
{
    sounds({u"ef073", u"ef060", u"ef061", u"ef704", u"ef803"});
}

bool CShearHit::Update(double)
{
    fx_glyph_flashes(position, 0xA0C83232, size, true);
    fx_critical_spray(position, 0xFFC83232, 8 * size);
    return false;
}

void fx_shear_hit(const Vec3& position, float size, D3DCOLOR explosion, D3DCOLOR streak)
{
    const float s = size;
    fx_ring_model({.position = position,
                   .innerColor = 0xFFC86432,
                   .size = 1.8f * s,
                   .outerColor = 0x3C6464C8,
                   .vExtent = 1.0f,
                   .life = 0.5});
    explode(position, 0.3f * s, 0, 0.3f * s, explosion, 0.4);
    explode(position, 0.3f * s, 0.3f * s, 0.5f * s, explosion, 0.4);
    fx_spark_burst(position, 0, s);
    fx_hit2_streaks({.position = position,
                     .color = streak,
                     .width = 0.3f,
                     .length = 1.2f * s,
                     .lifeFactor = 1.0});
    spawn<CShearHit>({.position = position, .up = {0, 1, 0}, .size = 0.2f * s});
}

void fx_shear_burst(const Vec3& position, bool large, float size)
{
    const float s = size;
    const float k = large ? 1.2f : 1.0f;
    fx_hit2_streaks({.position = position,
                     .color = 0xC8C86432,
                     .width = 0.1f,
                     .length = 1.2f * s,
                     .lifeFactor = 1.0});
    fx_shine_flash({.position = position,
                    .color = 0x00C86432,
                    .size = 2.5f * s * k,
                    .endColor = 0x00C83232,
                    .life = 0.2});
    fx_hit2_ring({.position = position,
                  .color = 0xF0C83232,
                  .size = 1.5f * s * k,
                  .count = 16,
                  .widthFactor = 0.7f,
                  .lifeFactor = 0.8});
    for (const D3DCOLOR gather : {0x786464C8u, 0x78C86432u}) {
        spawn<CConcentrate>({.centre = position,
                             .color = gather,
                             .layer = layer::added,
                             .duration = 0.15,
                             .interval = 0.005,
                             .lengthScale = 8 * s,
                             .widthScale = 0.2f});
        if (!large)
            break;
    }
    for (int i = 0; i < 20; ++i) {
        const Vec3 d = random_direction();
        const float r = uniform();
        fx_explosion_sprite(position + d * (i * s / 40), false, 0.7, (0.2f + 0.2f * r) * s * k,
                            -0.006 * i);
    }
    for (int i = 0; i < 3; ++i)
        explode(position, 0.3f * s * k, 0, s * k, 0x8CC85032, 0.7);
    fx_opening_rings({.position = position, .size = 2 * s, .color = 0x64C83232});
    sounds({u"ef073", u"ef060", u"ef061", u"ef704", u"ef803", u"ef703", u"ef078c"});
}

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
