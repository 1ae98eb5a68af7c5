#include "effect/spell/tornadoes.h"

#include "effect/kit/wind_spawners.h"

#include <cmath>

namespace efEffect {

CTornado::CTornado(const Args& args)
    : Recipe(args), segmentCount(static_cast<int>(6 * args.height))
{
    preload({u"wind_00", u"wind_03"});
    sounds({u"ef077", u"ef121"});
}

void CTornado::Segment()
{
    const float f = static_cast<float>(segmentsMade) / static_cast<float>(segmentCount);
    const float q = std::sin(pi * f);
    const float k = 0.5f * width * uniform(0.9f, 1.1f) * (2 - q);
    const double life = (2.0 + 0.4 * uniform()) / speed;
    fx_wind_orbit({.position = base + up(f * height),
                   .color = 0xA0FFFFFF,
                   .startSize = k,
                   .endSize = k,
                   .radius = width * q / 5,
                   .azimuth = 2 * two_pi * f,
                   .layer = layer::blended,
                   .life = life});
    ++segmentsMade;
}

bool CTornado::Update(double dt)
{
    if (segmentsMade < segmentCount) {
        const int steps = 5 * ticks(dt, 0.02 / speed).count();
        for (int step = 0; step < steps && segmentsMade < segmentCount; ++step)
            Segment();
    }
    const Vec3 centre = base + up(height / 2);
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.2 / speed)) {
        const double life = (1.6 + 0.4 * uniform()) / speed;
        fx_wind_streak({.position = centre,
                        .startSize = 3 * width,
                        .endSize = 0,
                        .color = 0x64FFFFFF,
                        .layer = layer::blended,
                        .life = life});
    }
    return segmentsMade < segmentCount || time <= 1 / speed;
}

CMoveTornado::CMoveTornado(const Args& args)
    : Recipe(args, {.layer = layer::added, .startTime = args.startTime})
{
    const double life = 15 / speed;
    const Vec3 foot = position - Vec3{0, 0, 1};
    carrier.billboard({}, layer::added)
        .at(foot)
        .life(life)
        .size(1.2f * size, 2.4f * size)
        .pivot(0, 0.5f)
        .color(color)
        .moveTo(foot + Vec3{15 * direction, 0, 0})
        .stretchTo(0.6f * size, 2.4f * size, ease_square);

    constexpr int wisps = 120;
    for (int i = 0; i < wisps; ++i) {
        const float u = static_cast<float>(i) / wisps;
        const float q = std::sin(pi * u);
        const float k = uniform(0.9f, 1.1f) * 1.2f * size * (2 - q) * 0.5f;
        const double wispLife = (0.9 + 0.2 * uniform()) * life;
        fx_tornado_wisp({.position = foot + up(2.4f * size * u),
                         .size = k,
                         .endSize = k / 2,
                         .radius = 1.2f * size / 5 * q,
                         .azimuth = 2 * two_pi * u,
                         .drift = 15 * direction,
                         .life = wispLife});
    }
    sounds({u"ef940", u"ef077b", u"ef048", u"ef064"});
}

bool CMoveTornado::Update(double dt)
{
    return carrier.advance(dt);
}

void CMoveTornado::CollectRects(std::vector<RECTF>& rects) const
{
    carrier.collect(rects, 0.2f);
}

Particle fx_tornado_wisp(const TornadoWispArgs& args)
{
    const float turn = two_pi * uniform();
    // Each half of the picture is mirrored when its word is even.
    const float m = xorshift128_next() % 2 == 0 ? 1.0f : 0.0f;
    const float n = xorshift128_next() % 2 == 0 ? 1.0f : 0.0f;
    const auto life = static_cast<float>(args.life);
    const Particle wisp = primitive(u"wind_00", layer::blended)
                              .at(args.position)
                              .life(args.life)
                              .size(args.size)
                              .rotation(turn)
                              .color(0xA0FFFFFF)
                              .uv(1 - m, 1 - n, m, n)
                              .positionTween({.function = orbit_drift_tween,
                                              .p1 = {args.azimuth, 0, args.radius},
                                              .p2 = {args.azimuth + two_pi * life, args.drift,
                                                     args.radius}})
                              .growTo(args.endSize, ease_square)
                              .turnBy(2 * two_pi * life)
                              .fade(0.2f, 0.8f)
                              .hidden()
                              .onTop();
    wisp.normal(normalized({0, 1, -0.2f}));
    return wisp;
}

bool orbit_drift_tween(D3DXVECTOR3& out, const D3DXVECTOR3& start, TweenTime at,
                       const Tween3& tween)
{
    const D3DXVECTOR3 now = mix(tween.p1, tween.p2, tween.eased(at));
    const float azimuth = now.x;
    const float drift = now.y;
    const float radius = now.z;
    out = start + D3DXVECTOR3{std::cos(azimuth) * radius + drift, 0, std::sin(azimuth) * radius};
    return true;
}

} // namespace efEffect
