#include "effect/special/fire_bomb.h"

#include "effect/shapes/beam.h"
#include "effect/special/explosion.h"
#include "effect/spell/explosions.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

namespace {

Vec3 above_ground(const Vec3& position)
{
    return position + up(0.1f);
}

} // namespace

BombCharge::BombCharge(const Vec3& position, float size, double fuse, D3DCOLOR flashColor)
    : Timeline({}), position_(position), size_(size), fuse_(fuse), flashColor_(flashColor)
{
}

bool BombCharge::Update(double dt)
{
    if (crossed(dt, 0.2 * fuse_))
        primitive(u"s_ring0")
            .at(above_ground(position_))
            .life(0.7)
            .size(size_)
            .color(flashColor_)
            .turnTo(ring_turn)
            .fade(0, 0.5f)
            .growTo(1.8f * size_, ease_sqrt);
    if (crossed(dt, 0.3 * fuse_)) {
        burst();
        return false;
    }
    return true;
}

CFessaBomb::CFessaBomb(const Vec3& position, float size, double fuse)
    : BombCharge(position, size, fuse, 0x50286408)
{
    primitive(u"s_ring0")
        .at(above_ground(position))
        .life(fuse)
        .size(6 * size)
        .color(0xB4286408)
        .turnTo(ring_turn)
        .fade(0.2f, 0.9f)
        .colorTo(0xFFC86432, ease_late_rise_20_50)
        .growTo(size, ease_sqrt_first_fifth);
}

void CFessaBomb::burst()
{
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * 0.3926991f;
        const double outer = (0.3 + 0.4 * random_unit()) * fuse_;
        new CFessaBombFire(outer, position_ + on_circle(angle, size_), 0.1f * size_, false, true);
        const double inner = (0.3 + 0.4 * random_unit()) * fuse_;
        new CFessaBombFire(inner, position_ + on_circle(angle, 0.5f * size_), 0.1f * size_, false,
                           false);
    }
    new CFessaBombFire(0.8 * fuse_, position_, 0.3f * size_, true, true);
    sounds({u"ef063", u"ef064", u"ef077"});
}

CFessaBombFire::CFessaBombFire(double duration, const Vec3& position, float size, bool dropFromSky,
                               bool loud)
    : Timeline({}), duration_(duration), position_(position), size_(size),
      dropFromSky_(dropFromSky), loud_(loud)
{
}

bool CFessaBombFire::Update(double dt)
{
    if (!dropFromSky_ && time - dt < duration_)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05))
            fx_rising_ember(position_, 0xC8C85032, size_, 0.7, 0);
    if (crossed(dt, duration_ - 0.5))
        primitive(u"ball_03")
            .at(above_ground(position_))
            .life(1.0)
            .size(1.4f * size_)
            .color(0xFFC86432)
            .fade(0.5f, 0.5f);
    if (time >= duration_) {
        fx_spark_fountain({.texture = u"ball_05",
                           .position = position_,
                           .size = 0.3f * size_,
                           .radius = size_,
                           .rise = 15 * size_,
                           .color = 0xC8C85032,
                           .count = 4});
        new CFessaBombMeteo(1.0, position_, 0.7f * size_, 30, dropFromSky_, loud_);
        return false;
    }
    return true;
}

CFessaBombMeteo::CFessaBombMeteo(double duration, const Vec3& position, float size, float height,
                                 bool dropFromSky, bool loud)
    : Timeline({}), duration_(duration), position_(position), size_(size), height_(height),
      dropFromSky_(dropFromSky), loud_(loud)
{
    beam_ = new CEffectBeam({.texture = u"beam_00",
                             .color = 0xFFB47832,
                             .fades = true,
                             .fadeTime = trailLife,
                             .halfWidth = size,
                             .vScroll = 1,
                             .uLeft = 0.5f,
                             .uRight = 0.75f,
                             .depthTest = false});
    beam_->AddPoint(dropFromSky ? position + up(height) : position);
    const double lasts = duration + trailLife;
    Particle(beam_->AddParticle())
        .texture(u"ball_03")
        .at(position)
        .life(lasts)
        .size(2 * size)
        .color(0xDCFF3C28)
        .fade(0, static_cast<float>(duration / lasts));
    if (loud)
        sound(u"ef933");
}

void CFessaBombMeteo::land() const
{
    const Vec3 at = above_ground(position_);
    fx_primitive_grow_fast({.texture = u"circle_11",
                            .position = at,
                            .life = 0.7,
                            .size = 10 * size_,
                            .color = 0xC8C85032});
    if (dropFromSky_) {
        for (int i = 0; i < 2; ++i)
            primitive(u"ball_03")
                .at(at)
                .life(1.1 * trailLife)
                .size(1.4f * size_)
                .color(0xFFC86432)
                .fade(0.1f, 0.8f);
        new CExplosion(at, loud_, 1.0f, 1, 5 * size_);
    } else {
        spawn<CExplode>({.centre = at,
                         .endRadius = 3 * size_,
                         .color = 0x8CC85032,
                         .depthTest = false,
                         .duration = 0.5,
                         .size = 3 * size_});
    }
    fx_spark_fountain({.texture = u"stone_01",
                       .position = at,
                       .size = size_,
                       .radius = 3 * size_,
                       .rise = 12 * size_,
                       .color = 0xFFFFDCC8,
                       .layer = layer::blended,
                       .count = 2});
    if (loud_)
        sounds({u"ef060", u"ef061"});
}

bool CFessaBombMeteo::Update(double dt)
{
    if (crossed(dt, duration_))
        land();
    // The ribbon may end and go in a frame as long as its points live: from the landing on, a
    // long frame lets go of it first.
    if (time >= duration_ && dt >= 0.5)
        beam_ = nullptr;
    if (beam_) {
        const double f = std::min(1.0, time / duration_);
        if (dropFromSky_ && f < 0.5)
            return true;
        const Vec3 head = position_ + up(height_ * ease_abs_sin_half(f));
        if (ticks(dt, 1.0 / 60).any())
            beam_->AddPoint(head);
        if (time >= 0.5 * duration_ && time < duration_)
            for ([[maybe_unused]] const Tick tick : ticks(dt, 0.01))
                fx_meteor_streak(head, 1.8f * size_, 0.5);
    }
    return time < duration_ + trailLife;
}

Particle fx_rising_ember(const Vec3& position, D3DCOLOR color, float size, double life,
                         double startTime)
{
    return fx_rising_smoke({.texture = u"ball_02",
                            .position = position,
                            .color = color,
                            .size = size,
                            .spread = 5,
                            .layer = layer::added,
                            .life = life,
                            .startTime = startTime});
}

Particle fx_meteor_streak(const Vec3& centre, float size, double lifeScale)
{
    const double life = (0.4 + 0.2 * random_unit()) * lifeScale;
    const float width = size * uniform(0.02f, 0.06f);
    const float length = size * uniform(0.8f, 1.6f);
    const float q = uniform(0.7f, 0.9f);
    const float angle = two_pi * uniform();
    const float k = uniform(0.6f, 1.0f);
    const float r = uniform();
    const Vec3 from = centre + on_circle(angle, q * size);
    const Vec3 to = centre + Vec3{1.25f * q * size * std::cos(angle), (2 + r) * size,
                                  1.25f * q * size * std::sin(angle)};
    const int alpha = std::min(255, static_cast<int>(k * 255 + 0.5f));
    return primitive(u"effect06")
        .at(from)
        .life(life)
        .size(width, length)
        .color(with_alpha(0xFF5032, alpha))
        .moveTo(to)
        .along(normalized(to - from))
        .fade(0.2f, 0.8f);
}

} // namespace efEffect
