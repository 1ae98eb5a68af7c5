#include "effect/skill/drain.h"

#include "effect/shapes/beam.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace efEffect {
namespace {

constexpr float head_speed = 60; ///< Units a second.
constexpr double trail_interval = 1.0 / 60;
constexpr double spark_interval = 1.0 / 45;

struct DrainPalette {
    D3DCOLOR beam;
    D3DCOLOR head;
    D3DCOLOR spark;
};

DrainPalette palette_of(DrainColors colors)
{
    switch (colors) {
    case DrainColors::blue: return {0xC82828B4, 0x78283CFF, 0xA05050B4};
    case DrainColors::green: return {0xC828B428, 0x7828FF3C, 0xA050B450};
    case DrainColors::purple: break;
    }
    return {0xC8B428B4, 0x78FF3CFF, 0xA0B450B4};
}

/// A random direction turned upwards, the more so for a larger drain.
Vec3 upward_bend(float size)
{
    Vec3 bend = random_direction();
    bend.y = std::abs(bend.y) + 2 + 2 * size;
    return normalized(bend);
}

} // namespace

CDrain::CDrain(const Args& args) : Recipe(args), head_(args.source), bend_(upward_bend(args.size))
{
    const DrainPalette palette = palette_of(args.colors);
    beamColour = palette.beam;
    headColour = palette.head;
    sparkColour = palette.spark;
}

void CDrain::BuildBeam()
{
    beam_ = new CEffectBeam({.texture = u"beam_00",
                             .color = beamColour,
                             .fades = true,
                             .fadeTime = fadeTime,
                             .halfWidth = 1.6f * 0.7f * size,
                             .vScroll = 1,
                             .uLeft = 0,
                             .uRight = 0.25f});
    beam_->AddPoint(head_);
    CBillboard& light = beam_->AddParticle();
    Particle(light)
        .texture(u"par01")
        .at(head_)
        .life(std::numeric_limits<float>::max())
        .size(4.2f * size)
        .color(headColour)
        .uv(0, 0.5f, 0.5f, 1);
    headLight_ = &light;
}

bool CDrain::Update(double dt)
{
    const double s = speed * time;
    if (!beam_)
        BuildBeam();

    const Vec3 toTarget = target - head_;
    const float distance = D3DXVec3Length(toTarget);
    const auto k = static_cast<float>(std::min(1.0, s));
    const Vec3 velocity = normalized(toTarget) * k + bend_ * (0.6f * (1 - k));
    const auto step = static_cast<float>(head_speed * dt);
    if (arrived_) {
        head_ = target;
    } else if (distance <= step) {
        // The head light fades out over the ribbon's fade time from now.
        const double lasts = s + fadeTime;
        Particle(*headLight_).life(lasts).fade(0, static_cast<float>(s / lasts));
        arrived_ = true;
        head_ = target;
    } else {
        head_ += velocity * step;
    }
    if (Ticks(s, dt, trail_interval).any())
        beam_->AddPoint(head_);
    if (Ticks(s, dt, spark_interval).any())
        Spark();
    return !arrived_;
}

/// A spark that drops away behind the head, faster and faster.
void CDrain::Spark() const
{
    const double life = 0.4 + 0.2 * random_unit();
    const float half = (1 + 2 * uniform()) * size;
    const float angle = random_angle();
    const float reach = 3 * uniform() * size;
    const Vec3 at = head_ + on_circle(angle, reach);
    const Particle spark = billboard(u"ball_02")
                               .at(at)
                               .life(life)
                               .size(half)
                               .color(sparkColour);
    const float drop = (8 + 4 * uniform()) * size;
    spark.moveTo(at - up(drop), ease_square);
}

void fx_drain(const Vec3& source, const Vec3& target, float size, DrainColors colors)
{
    for (int i = 0; i < 3; ++i) {
        spawn<CDrain>({source, target, 0.3f * size, colors, 1.0}).delayed(0.1 * i);
        sound(u"ef048", 0.1 * i);
    }
    sound(u"ef104");
}

void fx_drain_delayed(const Vec3& source, const Vec3& target, float size, DrainColors colors,
                      double delay)
{
    for (int i = 0; i < 3; ++i) {
        spawn<CDrain>({source, target, 0.3f * size, colors, 1.0}).delayed(0.1 * i + delay);
        sound(u"ef048", 0.1 * i + delay);
    }
    sounds({u"ef098", u"ef103"}, delay);
}

void fx_drain_from_side(const EffectRequest& request)
{
    const Vec3& at = request.position;
    const float side = request.angle();
    const Vec3 source{at.x + request.param1 * side, at.y + request.param2, at.z};
    for (int i = 0; i < 6; ++i) {
        spawn<CDrain>({source, at, 0.15f * request.scale, DrainColors::purple, 2.0})
            .delayed(0.1 * i);
        sound(u"ef048", 0.1 * i);
    }
    sounds({u"ef098", u"ef103"});
}

void fx_rising_motes(const Vec3& position, D3DCOLOR color, float radius, int layer)
{
    const int alpha = alpha_of(color);
    const D3DCOLOR tint = with_alpha(color, static_cast<int>(0.6 * (alpha * alpha / 255)));
    for (int i = 0; i < 120; ++i) {
        const float angle = random_angle();
        const float reach = std::sqrt(uniform()) * radius;
        const float w = (0.2f + 0.2f * uniform()) * radius;
        const Vec3 at = position + on_circle(angle, reach);
        const Particle mote =
            billboard(u"ball_02", layer).at(at).life(1.0).size(w, 2 * w).color(tint);
        const float rise = (1 + 0.25f * uniform()) * radius;
        mote.moveBy(up(rise)).fade(0.1f, 0.7f).delayed(0.01 * i);
    }
    sound(u"ef077b");
}

} // namespace efEffect
