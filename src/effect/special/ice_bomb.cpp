#include "effect/special/ice_bomb.h"

#include "effect/kit/glow_spawners.h"
#include "effect/kit/ice_spawners.h"

#include <cmath>

namespace efEffect {

namespace {

/// When each crystal of the burst rises, as a share of the fuse after the burst, where it stands
/// on the circle, and how large it is. The last one stands in the middle.
struct CrystalSpot {
    double delay;
    float angle;
    float size;
    bool centre = false;
};
constexpr CrystalSpot crystal_spots[] = {
    {0.30, pi / 3, 0.4f},     {0.36, pi, 0.4f}, {0.42, -pi / 3, 0.4f},
    {0.48, 2.0943952f, 0.4f}, {0.54, 0, 0.4f},  {0.62, -2.0943952f, 0.4f},
    {0.82, 0, 0.6f, true},
};

} // namespace

CDovanneBomb::CDovanneBomb(const Vec3& position, float size, double fuse)
    : BombCharge(position, size, fuse, 0x64141450)
{
    for (const float angle : {1.0471976f, -1.0471976f, pi})
        primitive(u"s_ring0")
            .at(position + on_circle(angle, 6 * size) + up(0.1f))
            .life(fuse)
            .size(size)
            .color(0x8C141450)
            .turnTo(ring_turn)
            .fade(0.2f, 0.9f)
            .colorTo(0xFF5032C8, ease_late_rise_20_50)
            .moveTo(position + up(0.1f), ease_sqrt_first_fifth);
}

void CDovanneBomb::burst()
{
    for (int i = 0; i < 16; ++i) {
        const float angle = static_cast<float>(i) * pi / 8;
        const D3DCOLOR color = i % 2 == 1 ? 0xC83232C8 : 0xC85032C8;
        for (const float reach : {1.0f, 0.5f}) {
            const double duration = (0.3 + 0.4 * random_unit()) * fuse_;
            new CDovanneBombFire(duration, position_ + on_circle(angle, reach * size_),
                                 0.1f * size_, color);
        }
    }
    for (const CrystalSpot& spot : crystal_spots) {
        const Vec3 d = spot.centre ? Vec3{} : on_circle(spot.angle);
        auto* crystal = new CCrushIce((1 - spot.delay) * fuse_, position_ - d * (0.5f * size_),
                                      normalized(up(2) - d), spot.size * size_, spot.centre);
        crystal->startAt(-spot.delay * fuse_);
    }
    sounds({u"ef063", u"ef064", u"ef077"});
}

CDovanneBombFire::CDovanneBombFire(double duration, const Vec3& position, float size,
                                   D3DCOLOR color)
    : Timeline({}), duration_(duration), position_(position), size_(size), color_(color)
{
}

bool CDovanneBombFire::Update(double dt)
{
    if (time - dt < duration_)
        for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05))
            fx_rising_ember(position_, color_, size_, 0.7, 0);
    return time < duration_;
}

CCrushIce::CCrushIce(double duration, const Vec3& position, const Vec3& direction, float size,
                     bool endSounds)
    : Timeline({}), duration_(duration), position_(position), direction_(direction), size_(size),
      endSounds_(endSounds)
{
    preload({u"ice_00", u"cross_00", u"wind_00"});
}

bool CCrushIce::Update(double dt)
{
    if (crossed(dt, 0.01))
        sounds({u"ef376", u"ef051"});
    if (!burst_ && ticks(dt, 0.01).any()) {
        burst_ = true;
        make_crystal();
    }
    // Only the crystal that closes the burst ends its effect; the others stay, idle, until the
    // battle clears its effects, while their crystals, glows and dust end on their own.
    if (endSounds_ && burst_ && time >= duration_) {
        sounds({u"ef095", u"ef376"});
        if (size_ >= 0.6f)
            sound(u"ef806");
        if (size_ >= 0.8f)
            sound(u"ef803");
        return false;
    }
    return true;
}

void CCrushIce::make_crystal() const
{
    const double life = duration_ - time;
    const float s = size_;
    fx_ice_crystal_model({.position = position_,
                          .life = life,
                          .scale = {s, 0, s},
                          .scaleTo = {s, 3 * s, s},
                          .axis = direction_,
                          .breakSize = static_cast<int>(5 * s)});
    for (int i = 0; i < 2; ++i) {
        const double dustLife = 0.7 + 0.2 * random_unit();
        fx_frost_dust(position_, 0x78FFFFFF, 3.5f * s * uniform(0.8f, 1.2f), dustLife);
    }
    for (int i = 0; i < 2; ++i) {
        fx_ice_glow(position_, 0.6f * s, life);
        for (const bool second : {false, true}) {
            const float r = uniform();
            fx_ice_sparkle(position_ + direction_ * (3 * s * r), 0.4f * s, life, second);
        }
        const double glowLife = 1.5 + 0.7 * random_unit();
        const float r = uniform();
        const float glowSize = (2 + 2 * uniform()) * s;
        fx_heal_glow({.position = position_ + direction_ * (3 * s * r),
                      .color = 0xFF6464C8,
                      .life = glowLife,
                      .size = glowSize,
                      .rotation = pi / 4});
    }
}

} // namespace efEffect
