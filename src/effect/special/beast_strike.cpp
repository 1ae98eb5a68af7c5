#include "effect/special/beast_strike.h"

#include "effect/special/explosion.h"

#include <cmath>
#include <limits>

namespace efEffect {

const BeamScheme& beam_scheme(int scheme)
{
    static constexpr BeamScheme red{0xC8B42828, 0x78FF3C28, 0xA0B45050, 0xC8C86432,
                                    0x00C86432, 0x00C83232, 0x64C86432};
    static constexpr BeamScheme yellow{0xC88C8C28, 0x78C8C828, 0xA08C8C50, 0xC8969632,
                                       0x00969632, 0x00502814, 0x64969632};
    static constexpr BeamScheme purple{0xC87828B4, 0x78B43CFF, 0xA07850B4, 0xC8C86496,
                                       0x00C86496, 0x0028143C, 0x64C86496};
    static constexpr BeamScheme blue{0xC82828C8, 0x783C3CFF, 0xA05050C8, 0xC86464C8,
                                     0x006464C8, 0x003232C8, 0x646464C8};
    static constexpr BeamScheme green{0xC828A028, 0x7828DC28, 0xA050A050, 0xC864FA14,
                                      0x0064FA14, 0x00145014, 0x6464FA14};
    switch (scheme) {
    case 1: return red;
    case 4: return yellow;
    case 5: return purple;
    case 7: return blue;
    default: return green;
    }
}

bool CByako::Update(double dt)
{
    if (!beam_) {
        makeBeam();
        if (!beam_)
            return true; // tried again next frame
    }
    // A travel of no time hits at once.
    const float f = fraction(time, travelTime);
    if (!hit_ && f < 1) {
        head_ = origin + (target - origin) * f;
    } else if (!hit_) {
        if (light_) {
            // It fades out over the time it still lives.
            light_->life = time + fade_time;
            Particle(*light_).fade(0, static_cast<float>(time / (time + fade_time)));
        }
        hit_ = true;
        head_ = target;
    } else {
        head_ = target;
    }
    beam_->AddPoint(head_);
    sparks(dt);
    return !hit_;
}

void CByako::makeBeam()
{
    const BeamScheme& colors = beam_scheme(scheme);
    const float w = 0.7f * width;
    beam_ = new CEffectBeam({.texture = u"beam_00",
                             .color = colors.beam,
                             .fades = false, // the ribbon narrows as its points age
                             .fadeTime = fade_time,
                             .halfWidth = 1.6f * w,
                             .vScroll = 1.0f,
                             .uLeft = 0,
                             .uRight = 0.25f,
                             .depthTest = false});
    beam_->AddPoint(head_);
    CBillboard& light = beam_->AddParticle();
    Particle(light)
        .texture(u"par01")
        .at(head_)
        .size(6 * w)
        .color(colors.head)
        .uv(0, 0.5f, 0.5f, 1.0f)
        .life(std::numeric_limits<float>::max())
        .onTop();
    light_ = &light;
}

void CByako::sparks(double dt) const
{
    const D3DCOLOR rgb = rgb_of(beam_scheme(scheme).sparks);
    for ([[maybe_unused]] const Tick tick : ticks(dt, spark_interval)) {
        const double life = 0.4 + 0.2 * random_unit();
        const float half = (1 + 2 * uniform()) * width;
        const int alpha = 100 + random_below(60);
        const float angle = random_angle();
        const float out = 3 * uniform() * width;
        const Vec3 at = head_ + on_circle(angle, out);
        const Particle spark =
            billboard(u"ball_02").at(at).size(half).color(with_alpha(rgb, alpha)).life(life);
        spark.moveTo(at - up((8 + 4 * uniform()) * width), ease_square);
    }
}

void fx_beast_strike(const Vec3& position, float size)
{
    for (int i = 0; i < 30; ++i) {
        const double delay = 0.075 * i;
        const float angle = two_pi * uniform();
        const float radius = 20 * std::sqrt(uniform());
        const Vec3 ground = position + on_circle(angle, radius);
        const Vec3 sky = ground + Vec3{5, 20, 0};
        primitive(u"ball_05")
            .at(ground)
            .color(0xF0C85032)
            .life(2.0)
            .sizeTween({.function = tween_lerp2_early,
                        .curve = ease_linear,
                        .p1 = {7 * size, 7 * size},
                        .p2 = {0.5f, 0.5f}})
            .fade(0.5f, 0.95f)
            .delayed(delay);
        for (int k = 0; k < 2; ++k) {
            spawn<CByako>({.origin = sky,
                           .target = ground,
                           .travelTime = 0.1,
                           .width = 2 * size,
                           .scheme = 1})
                .delayed(delay + 1.0);
        }
        if (i % 2 == 0)
            sounds({u"ef044", u"ef082", u"ef933"}, delay + 1.0);
        (new CExplosion(ground, i % 3 == 0, 0.3f, 1, 8 * size))->delayed(delay + 1.1);
    }
    for (int j = 0; j < 3; ++j)
        sounds({u"ef077", u"ef147", u"ef148"}, 0.9 * j);
    sound(u"ef104");
}

void fx_beam_strike(const Vec3& from, const Vec3& to, float size, int scheme, double travelTime)
{
    const BeamScheme& colors = beam_scheme(scheme);
    for (int i = 0; i < 3; ++i) {
        fx_hit2_streaks({.position = from,
                         .color = colors.streaks,
                         .width = 0.1f,
                         .length = 13.5f,
                         .lifeFactor = 1.0,
                         .delay = 0.07 * i});
        fx_shine_flash({.position = from,
                        .color = colors.flashFrom,
                        .size = 18.75f,
                        .endColor = colors.flashTo,
                        .life = 0.2,
                        .delay = 0.07 * i});
    }
    for (int k = 0; k < 2; ++k) {
        spawn<CByako>({.origin = from,
                       .target = to,
                       .travelTime = travelTime,
                       .width = 1.2f,
                       .scheme = scheme});
    }
    sounds({u"ef044", u"ef082", u"ef933"});
    fx_beam_impact(to, scheme, size, travelTime);
}

void fx_beam_impact(const Vec3& target, int scheme, float size, double delay)
{
    fx_primitive_grow({.texture = u"circle_11",
                       .position = target,
                       .life = 0.4,
                       .size = 3 * size,
                       .color = beam_scheme(scheme).rings,
                       .delay = delay,
                       .count = 2,
                       .step = 0.08});
    fx_primitive_grow({.texture = u"circle_04",
                       .position = target,
                       .life = 0.4,
                       .size = 6 * size,
                       .color = 0x64FFFFFF,
                       .delay = delay});
    (new CExplosion(target, true, 1.0f, scheme, size))->delayed(delay);
}

} // namespace efEffect
