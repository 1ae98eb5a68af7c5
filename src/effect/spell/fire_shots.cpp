#include "effect/spell/fire_shots.h"

#include <cmath>

namespace efEffect {

namespace {

constexpr double smoke_interval = 0.025;
/// The part of a carrier's width and height that its rectangle loses on every side.
constexpr float rect_inset = 0.5f * 0.39999998f;
constexpr float ball_speed = 20;

/// Cuts a ball's path where it meets the ground, and answers the share of it that is flown. A path
/// that drops by less than a thousandth never meets it, and is flown whole.
float ground_share(const Vec3& start, Vec3& end)
{
    const float drop = start.y - end.y;
    if (!(drop >= 0.001f))
        return 1;
    const float share = start.y / drop;
    end.x = start.x + share * (end.x - start.x);
    end.z = start.z + share * (end.z - start.z);
    end.y = 0;
    return share;
}

} // namespace

FireMissile::FireMissile(double startTime, D3DCOLOR color, float size, int group)
    : Timeline({.layer = group, .startTime = startTime, .registered = false}),
      color_(color), size_(size)
{
}

void FireMissile::CollectRects(std::vector<RECTF>& rects) const
{
    carrier_.collect(rects, rect_inset);
}

bool FireMissile::fly(double dt, bool smokeOnTop)
{
    if (!carrier_.advance(dt))
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, smoke_interval)) {
        const float size = uniform(0.7f, 0.8f) * size_;
        const Particle puff =
            fx_fire_smoke({.position = carrier_.position(), .color = color_, .size = size});
        if (smokeOnTop)
            puff.onTop();
    }
    return true;
}

CFireShoot::CFireShoot(const FireShootArgs& args)
    : FireMissile(args.startTime, args.color, args.size),
      life_(args.life == 0 ? 1.0 : args.life)
{
    const float speed = args.speed == 0 ? 20 : args.speed;
    const Vec3 start = args.start - Vec3{0, 0, 1};
    const float heading = (args.facing - 1) * pi / 2;
    end_ = start + Vec3{std::cos(heading), std::sin(heading), 0} * (speed * static_cast<float>(life_));
    if (args.arcHeight > 0)
        end_.y = 0;
    const Vec3 lift = up(args.arcHeight);

    carrier_.billboard()
        .at(start)
        .life(life_)
        .size(size_)
        .color(0xC8C85032)
        .arcTo(end_, lift);
    fx_fire_trail({.position = start, .color = color_, .size = size_, .life = life_})
        .arcTo(end_, lift)
        .depthTest(true);
    sounds({u"ef064", u"ef063"});
}

bool CFireShoot::Update(double dt)
{
    if (!carrier_ || time >= life_)
        return false;
    return fly(dt, false);
}

void CFireShoot::CollectRects(std::vector<RECTF>& rects) const
{
    if (time < life_)
        FireMissile::CollectRects(rects);
}

CFireBall::CFireBall(double startTime, D3DCOLOR color, float size, int group)
    : FireMissile(startTime, color, size, group)
{
}

CFireBall::CFireBall(const Vec3& start, D3DCOLOR color, float directionY, double startTime,
                     float directionX, float size)
    : CFireBall(startTime, color, size)
{
    const Vec3 from = start - Vec3{0, 0, 1};
    end_ = from + normalized({directionX, directionY, 0}) * ball_speed;
    life_ = ground_share(from, end_);
    launch(from);
}

void CFireBall::launch(const Vec3& start)
{
    carrier_.billboard().at(start).life(life_).size(size_).color(color_).moveTo(end_);
    fx_fire_trail({.position = start, .color = color_, .size = size_, .life = life_}).moveTo(end_);
    sounds({u"ef064", u"ef063"});
}

bool CFireBall::Update(double dt)
{
    return fly(dt, true);
}

CFireBreath2::CFireBreath2(const Vec3& start, D3DCOLOR color, float p, double startTime,
                           float facing, float size)
    : CFireBall(startTime, color, size)
{
    const Vec3 from = start - Vec3{0, 0, 1};
    float angle = -p * pi;
    if (facing < 0)
        angle = pi - angle;
    end_ = from + Vec3{std::cos(angle), std::sin(angle), 0} * ball_speed;
    life_ = ground_share(from, end_);
    launch(from);
}

CRotateFireBall::CRotateFireBall(const Vec3& centre, float, float turn, double startTime,
                                 float size)
    : FireMissile(startTime, 0xC8C85032, size)
{
    constexpr double life = 3;
    const float sign = turn >= 0 ? 1.0f : -1.0f;
    const Vec3 from{0, two_pi * turn, 0};
    const Vec3 to{0, two_pi * turn + two_pi * sign, 5 * size};
    carrier_.billboard().at(centre).life(life).size(size_).color(color_).orbit(from, to);
    fx_fire_trail({.position = centre, .color = color_, .size = size_, .life = life})
        .orbit(from, to);
    sounds({u"ef064", u"ef063"});
}

bool CRotateFireBall::Update(double dt)
{
    return fly(dt, true);
}

CFireShoot& make_fire_shoot(const EffectRequest& request, D3DCOLOR color, bool arc)
{
    const float facing = request.angle();
    for (int c = 1; c <= 4; ++c) {
        const float a = static_cast<float>(c) * pi / 8;
        for (int side = 0; side < 2; ++side) {
            const float push = 2 + uniform();
            const Vec3 drift{(std::cos(a) * facing + 0.7f * facing) * push,
                             (side != 0 ? 1.0f : -1.0f) * std::sin(a) * push, 0};
            const float size = uniform(0.3f, 0.4f) * request.scale;
            fx_fire_smoke({.position = request.position, .color = color, .size = size, .drift = drift})
                .onTop();
        }
    }
    const float p2 = request.param2;
    return *new CFireShoot({.start = request.position,
                            .color = color,
                            .speed = request.param1,
                            .life = arc ? p2 / 10.0 : p2,
                            .arcHeight = arc ? p2 : 0,
                            .startTime = request.startTime,
                            .facing = facing,
                            .size = request.scale});
}

CFireShoot& make_fire_shoot_flash(const EffectRequest& request)
{
    fx_shine_flash({.position = request.position,
                    .color = 0xC86432,
                    .size = 2 * request.scale,
                    .endColor = 0x00C83232,
                    .life = 0.5});
    return make_fire_shoot(request, 0xC8C85032, false);
}

} // namespace efEffect
