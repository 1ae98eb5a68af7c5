#include "effect/spell/explosions.h"

#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

namespace {

inline constexpr int flames_per_beat = 4;

} // namespace

CExplode::CExplode(const Args& args) : Recipe(args), interval_(args.sphere ? 0.05 : 0.1)
{
    preload({u"explo_00"});
}

Vec3 CExplode::Heading() const
{
    if (sphere)
        return random_direction();
    return random_heading();
}

void CExplode::Flame(const Vec3& at)
{
    const auto brightness = static_cast<int>(xorshift128_next() % 100 + 100);
    const float turn = two_pi * uniform();
    const float life = uniform(0.6f, 0.9f);
    const Particle flame = billboard(u"explo_00")
                               .at(at)
                               .life(life)
                               .rotation(turn)
                               .color(with_alpha(color, alpha_of(color) * brightness / 255));
    const float rise = 0.4f * uniform() * size;
    flame.velocity(up(rise));
    const float grown = uniform(0.7f, 1.4f) * size;
    flame.growTo(grown, ease_root4).fade(0, 0.6f).hidden().classes(classes).depthTest(depthTest);
    ++spawned;
}

bool CExplode::Update(double dt)
{
    if (duration == 0)
        return false;
    const int beats = ticks(dt, interval_).count();
    if (endRadius == filled_disc) {
        for (int i = 0; i < flames_per_beat * beats; ++i) {
            const float distance = std::sqrt(uniform()) * startRadius;
            Flame(centre + Heading() * distance);
        }
    } else {
        for (int beat = 0; beat < beats; ++beat) {
            const double opened = (time - dt + beat * interval_) / duration;
            const float radius = mix(startRadius, endRadius, static_cast<float>(opened));
            for (int i = 0; i < flames_per_beat; ++i) {
                const Vec3 heading = Heading();
                const float spread = uniform(1.2f, 0.8f);
                Flame(centre + heading * (spread * radius));
            }
        }
    }
    return spawned == 0 || time < duration;
}

void spawn_explosion(const ExplosionArgs& args)
{
    for (int i = 0; i < 2; ++i) {
        fx_ring_model_tinted({.position = args.centre,
                              .innerColor = 0x506464C8,
                              .size = 2.4f * args.size,
                              .outerColor = 0x64C85032,
                              .vExtent = 1,
                              .life = 0.6})
            .delayed(0.07 * i);
    }
    for (int i = 0; i < 2; ++i) {
        spawn<CSmoke>({.centre = args.centre + up(args.size / 8),
                       .endRadius = 1.2f * args.size,
                       .color = 0x78F0F0F0})
            .startAt(0.2);
    }
    spawn<CExplode>({.centre = args.centre,
                     .endRadius = args.size,
                     .color = args.color,
                     .classes = effect_class::all,
                     .duration = std::min(0.8, 0.1 * args.size),
                     .size = std::clamp(0.7f * args.size, 3.8f, 6.5f)});
    sounds({u"ef060", u"ef061"});
}

} // namespace efEffect
