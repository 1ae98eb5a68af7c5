#include "effect/spell/wind_sonic.h"

#include "effect/kit/wind_spawners.h"

namespace efEffect {

CWindSonic::CWindSonic(const Args& args)
    : Recipe(args, {.startTime = -args.startDelay}),
      alphaByte_(static_cast<unsigned>(args.alpha * 255))
{
    for (const double at : {0.01, 0.21, 0.41})
        sound(u"ef075b", startDelay + at);
}

D3DCOLOR CWindSonic::Tinted(D3DCOLOR rgb, int share) const
{
    return with_alpha(rgb, static_cast<int>(alphaByte_ * share / 255));
}

void CWindSonic::Burst() const
{
    spawn_hit_burst({.position = position, .color = 0xC832C832, .size = 2 * scale});
    fx_ball_streaks({.position = position,
                     .color = 0x7864F064,
                     .width = 0.15f,
                     .length = 2.2f * scale,
                     .count = 8,
                     .lifeFactor = 0.6});
    fx_billboard_grow({.texture = u"circle_11",
                       .position = position,
                       .life = 0.4,
                       .size = 2.4f * scale,
                       .color = 0x6464F064,
                       .count = 2,
                       .step = 0.05});
}

void CWindSonic::Ring() const
{
    fx_ring_model({.position = position,
                   .innerColor = Tinted(0x64C832, 120),
                   .size = 3 * scale,
                   .outerColor = Tinted(0x6464C8, 150),
                   .vExtent = 1,
                   .life = 0.6});
    fx_billboard_grow_fast({.texture = u"circle_11",
                            .position = position,
                            .life = 0.7,
                            .size = 1.8f * scale,
                            .color = Tinted(0x6464C8, 150)});
    sounds({u"ef810", u"ef061"});
    if (trail)
        sound(u"ef044");
}

void CWindSonic::Swirl(int beats) const
{
    for (int beat = 0; beat < beats; ++beat) {
        for (int k = 0; k < 2; ++k) {
            const Particle sheet = primitive(u"wind_00")
                                       .at(position)
                                       .life(0.5)
                                       .color(Tinted(0x6464C8, 200))
                                       .stretchTo((2 * k + 2) * scale, (2 * k + 2) * scale)
                                       .turnTo(two_pi)
                                       .fade(0.1f, 0.8f);
            sheet.normal(plain_random_direction());
        }
    }
}

bool CWindSonic::Update(double dt)
{
    if (streaks < most_streaks) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, phase / 20)) {
            fx_wind_streak({.position = position,
                            .startSize = 1.5f * scale,
                            .endSize = 0,
                            .color = Tinted(0x6464C8, 200),
                            .life = 0.3});
            if (++streaks == most_streaks)
                break;
        }
    }
    if (time < phase)
        return true;
    if (stage == 0) {
        Burst();
        stage = 1;
    }
    if (stage < 3) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.2)) {
            Ring();
            if (++stage == 3)
                return false;
        }
    }
    if (!trail)
        return true;
    Swirl(ticks(dt, 0.03).count());
    return true;
}

CWindSonic& make_wind_sonic(const Vec3& position, float scale)
{
    return spawn<CWindSonic>({.position = position, .scale = 1.3f * scale});
}

CWindSonic& make_wind_sonic_trail(const Vec3& position, float scale)
{
    CWindSonic& sonic = spawn<CWindSonic>({.position = position, .trail = true, .scale = 1.3f * scale});
    sounds({u"ef933", u"ef810"});
    return sonic;
}

} // namespace efEffect
