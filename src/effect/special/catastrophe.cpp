#include "effect/special/catastrophe.h"

#include "effect/kit/stone_spawners.h"
#include "effect/spell/screen_fades.h"
#include "effect/spell/special_fire.h"

#include <cmath>

namespace efEffect {

namespace {

/// The stones rise until 4.4 seconds, one every 0.03.
inline constexpr double stones_until = 4.4;
inline constexpr double stone_interval = 0.03;
/// The bursts go off from 0.55 to 6 seconds, one every tenth.
inline constexpr double bursts_from = 0.55;
inline constexpr double bursts_until = 6.0;
inline constexpr double burst_interval = 0.1;
/// The rumble is heard every two seconds while the stones rise.
inline constexpr double rumble_until = 4.5;
inline constexpr double rumble_interval = 2.0;

/// The reach of the stones and bursts, and of the explosions, in sizes.
inline constexpr float reach = 45;
inline constexpr float explosion_reach = 54;

} // namespace

CCatastrophe::CCatastrophe(const Vec3& position, float size)
    : Timeline({}), position_(position), size_(size)
{
    preload({u"explo_16"});
    cameraHold_.take();
}

CCatastrophe::~CCatastrophe()
{
    // The hold goes first, then the fade starts; the resources are let go of last.
    cameraHold_.release();
    NewFieldFade({.duration = 1.0, .target = 1.0f});
}

void CCatastrophe::stone() const
{
    const double life = (0.8 + 0.4 * random_unit()) * 3;
    const float r1 = (1.2f + 0.6f * uniform()) * size_;
    const float r2 = (0.7f + 0.7f * uniform()) * r1;
    const float depth = 22.5f * r2;
    const float theta = random_angle();
    const float r = std::sqrt(uniform()) * reach * size_;
    const float spin = (2.4f * uniform() - 1.2f) * pi;
    const Vec3 start = position_ + on_circle(theta, r) - up(depth);
    new CCatasStone(random_bit() ? u"effect\\space_stone02" : u"effect\\space_stone01",
                    {r1, r2, r1}, start, depth + 112.5f, spin, life);
    sound(random_bit() ? u"ef060" : u"ef073");
}

void CCatastrophe::burst()
{
    const double life = 0.5 + 0.4 * random_unit();
    const float width = (0.2f + 0.2f * uniform()) * reach * size_;
    const float height = (0.4f + 0.4f * uniform()) * reach * size_;
    const float theta = random_angle();
    const float r = uniform() * reach * size_;
    // Bursts that throw stones and explode take turns with bursts of lava sparks.
    fx_fire_impact({.position = position_ + on_circle(theta, r),
                    .heavy = (burstCount_ & 1) != 0,
                    .life = life,
                    .width = width,
                    .height = height,
                    .depthTest = true});
    for (int i = 0; i < 3; ++i) {
        const float angle = random_angle();
        const float distance = std::sqrt(uniform()) * explosion_reach * size_;
        const float half = (0.2f + 0.2f * uniform()) * reach * size_;
        fx_explosion_sprite(position_ + on_circle(angle, distance), true, 1.0, half, 0);
    }
    ++burstCount_;
    sound(random_bit() ? u"ef803" : u"ef061");
}

bool CCatastrophe::Update(double dt)
{
    const double t = time;
    if (t < stones_until)
        for (int i = ticks(dt, stone_interval).count(); i > 0; --i)
            stone();
    if (t >= bursts_from && t < bursts_until)
        for (int i = ticks(dt, burst_interval).count(); i > 0; --i)
            burst();
    if (t - dt < rumble_until && ticks(dt, rumble_interval).any())
        sounds({u"ef077b", u"ef147", u"ef148"});
    return t < lasts;
}

} // namespace efEffect
