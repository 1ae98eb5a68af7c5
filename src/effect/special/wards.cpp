#include "effect/special/wards.h"

#include "effect/spell/sparkles.h"

namespace efEffect {

namespace {

/// The rings of the cage: how often each is made, and its height and radius as shares of the size.
struct CageRing {
    double interval;
    float height;
    float radius;
};

constexpr CageRing cage[] = {{0.05, 0, 1}, {0.1, 0.8f, 0.8f}, {0.15, 0.65f, 0.65f},
                             {0.2, 0.55f, 0.55f}};

constexpr double pulse_interval = 0.3;

} // namespace

CEncount::CEncount(const Vec3& position, float size)
    : Timeline({.registered = false}), position_(position), size_(size)
{
}

bool CEncount::Update(double dt)
{
    for (const CageRing& ring : cage) {
        const int count = ticks(dt, ring.interval).count();
        for (int i = 0; i < count; ++i)
            fx_sparkle_circle({.centre = position_ + up(ring.height * size_),
                               .radius = ring.radius * size_,
                               .size = 0.35f * size_});
    }
    return true;
}

CMagicBarrier::CMagicBarrier(const Vec3& position, float size)
    : SpotMarker(position, size, 0xC8C85032)
{
}

void CMagicBarrier::pulse(double age) const
{
    billboard(u"mag_deff")
        .at(position_ + up(size_))
        .life(1.6)
        .size(size_)
        .color(colour_)
        .growTo(1.7f * size_, ease_sqrt)
        .fade(0.2f, 0.7f)
        .depthTest(true)
        .startAt(age);
}

bool CMagicBarrier::Update(double dt)
{
    if (alpha_ == 0)
        return true;
    const int count = ticks(dt, pulse_interval).count();
    for (int i = 0; i < count; ++i)
        pulse(0);
    return true;
}

CMagicBarrier& make_magic_barrier(const Vec3& position, float size)
{
    auto* barrier = new CMagicBarrier(position, size);
    for (int i = 0; i < 60; ++i)
        barrier->pulse(pulse_interval * i);
    return *barrier;
}

} // namespace efEffect
