#include "effect/skill/side_hits.h"

#include "effect/skill/upper_hits.h"
#include "effect/spell/smoke_emitters.h"
#include "effect/spell/thunder.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

void fx_side_hit_burst(const EffectRequest& request)
{
    const float s = request.scale;
    const float a = request.angle();
    const Vec3 at = request.position + up(0.3f);
    burst_ring_pair(at, s);
    burst_streaks(at, s, a, 115);
    sounds({u"ef061", u"ef933"});
}

void fx_stone_chips_hit(const EffectRequest& request)
{
    const float s = request.scale;
    const Vec3& at = request.position;
    for (int i = 0; i < 12; ++i) {
        const float half = (0.1f + 0.1f * uniform()) * s;
        const double life = 0.4 + 0.1 * random_unit();
        const float turn = two_pi * uniform();
        const Particle chip = billboard(u"stone_01")
                                  .at(at)
                                  .life(life)
                                  .size(half)
                                  .rotation(turn)
                                  .color(0xC86464C8);
        const float b = random_angle();
        const float reach = (0.8f + 0.40000004f * uniform()) * s;
        // Out on a circle in the upright x-y plane that touches the point at its bottom.
        chip.moveTo(at + reach * Vec3{std::sin(b), 1 + std::cos(b), 0}, ease_sqrt)
            .fade(0.1f, 0.7f)
            .onTop();
        chip.startAt(-0.2 * random_unit());
    }
    spawn_smoke(at + up(0.3f + 0.125f * s), 0xA0F0F0F0, 0.8f * s);
    sounds({u"ef060", u"ef061", u"ef803"});
}

void fx_smoke_trail_hit(const EffectRequest& request)
{
    const float s = request.scale;
    const float a = request.angle();
    const Vec3& at = request.position;
    const float c = 0.4f * static_cast<float>(request.param1);
    for (int i = 0; i < 4; ++i) {
        const auto step = static_cast<float>(i);
        spawn_smoke(at + Vec3{0.6f * step * c * a, 0.05f * step * c - 2, 0}, 0xA0F0F0F0,
                    (0.7f - 0.1f * step) * c);
    }
    // A disc facing along x, moved back against the side for the largest blows.
    const float back = -2 * std::max(0.0f, s - 4) * a;
    streak_fan(0.35f * s, {0.3, 0.35, 1.2f, a * 1.5707964f, 0, 0.1}, [&](float b, float d) {
        return at + Vec3{back, d * std::sin(b), d * std::cos(b)};
    });
    sounds({u"ef061", u"ef933"});
}

CLightningVolt& fx_volt_twinkle_hit(const EffectRequest& request)
{
    const float s = request.scale;
    const float a = request.angle();
    const float length = request.param1;
    const Vec3& at = request.position;
    fx_smoke_trail_hit(request);
    fx_shine_flash({.position = at, .color = 0x00C86432, .size = 0.7f * s, .endColor = 0x00C83232,
                    .life = 0.3});
    for (int i = 0; i < 2; ++i) {
        for (const double first : {0.0, 0.07}) {
            fx_ring_model({.position = at,
                           .innerColor = 0x50C86432,
                           .size = 1.3f * s,
                           .outerColor = 0x64C83232,
                           .vExtent = 1,
                           .life = 0.4})
                .delayed(first + 0.15 * i);
        }
    }
    const int bursts = real_to_int(length / 3);
    for (int j = 0; j < bursts; ++j) {
        const float dy = uniform(-0.1f * s, 0.1f * s);
        const Vec3 point{at.x + length * a * static_cast<float>(j) / static_cast<float>(bursts),
                         at.y + dy, at.z};
        spawn<CTwinkleBom>({.position = point,
                            .color = 0x80C86432,
                            .spread = 0.22f * s,
                            .duration = 0.4,
                            .size = 0.2f * s})
            .delayed(0.04 * j);
    }
    return spawn<CLightningVolt>({.position = {at.x, at.y, at.z - 1},
                                  .width = s / 4,
                                  .registered = true,
                                  .startTime = request.startTime,
                                  .angle = a,
                                  .length = length});
}

} // namespace efEffect
