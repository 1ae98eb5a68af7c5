#include "effect/skill/poison_blood.h"

#include "corex/geometry.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr int bubbles_a_step = 10;

const SpriteSheetAnim bubble_sheet{
    .columns = 2, .frameU = 1.0f / 2, .frameV = 1.0f / 2, .frameCount = 4, .period = 0.7, .mode = SpriteSheetAnim::Mode::hold};
const SpriteSheetAnim blood_sheet{
    .columns = 4, .frameU = 1.0f / 4, .frameV = 1.0f / 4, .frameCount = 4, .period = 0.7, .mode = SpriteSheetAnim::Mode::hold};

/// A splash of animated blood that doubles in size.
Particle blood(Texture texture, const Vec3& at, float half)
{
    return sprite(texture, blood_sheet, layer::blended)
        .at(at)
        .life(0.7)
        .size(half)
        .color(0xFFFFFFFF)
        .growTo(2 * half)
        .fade(0.1f, 0.8f)
        .onTop();
}

} // namespace

CBubblePoison::CBubblePoison(const Args& args)
    : Recipe(args), orientation_(rotation_between(up(1), args.direction).matrix())
{
    sounds({u"ef807z", u"ef703", u"ef061"});
}

bool CBubblePoison::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1))
        for (int i = 0; i < bubbles_a_step; ++i)
            Bubble();
    return time < 1.0;
}

void CBubblePoison::Bubble() const
{
    const float half = 0.6f + 0.39999998f * uniform();
    const Particle bubble = sprite(u"bubble_00", bubble_sheet, layer::blended)
                                .at(position)
                                .life(0.7)
                                .size(half)
                                .color(color);
    const float angle = random_angle();
    const Vec3 across = D3DXVec3TransformNormal(on_circle(angle), orientation_);
    const float r = 0.6f * uniform();
    const float k = (0.8f + 0.40000004f * uniform()) * size;
    bubble.moveTo(position + (direction + across * r) * k, ease_sqrt).fade(0.1f, 0.7f).onTop();
}

void fx_ball_swirl_column(const EffectRequest& request)
{
    const float s = request.scale;
    const Vec3 foot = request.position - up(s);
    double widening = 0;
    for (int k = 0; k < 20; ++k, widening += 0.05) {
        const float base = s + static_cast<float>(widening);
        const double life = 0.4 + 0.1 * random_unit();
        const float w = (0.9f + 0.20000005f * uniform()) * base;
        billboard(u"ball_02")
            .at(foot)
            .life(life)
            .size(0.5f * w, 0)
            .pivot(0, -1)
            .color(0xC86464C8)
            .stretchTo(1.25f * w, 5 * w)
            .turnTo(k % 2 == 1 ? pi : -pi, ease_sqrt)
            .fade(0.4f, 0.9f)
            .onTop()
            .startAt(-0.05 * k);
    }
    for (const float m : {2.5f, 5.0f}) {
        billboard(u"ball_03")
            .at(request.position)
            .life(1.5)
            .color(0xFF6464C8)
            .stretchTo(m * s, 2 * m * s, ease_sqrt)
            .fade(0.1f, 0.8f)
            .onTop();
    }
    sound(u"ef104");
}

void fx_blood_splash(const Vec3& position, float size)
{
    const float q = size / 3;
    for (int i = 0; i < 24; ++i) {
        const Vec3 direction = random_direction();
        const float reach = 3.8f * std::sqrt(uniform()) * q;
        const float half = (0.5f + 0.5f * uniform()) * q;
        blood(u"blood_00", position + direction * reach, half).delayed(0.28 + 0.02 * i);
    }
    blood(u"blood_00", position, 2.8f * q);
    sounds({u"ef098", u"sb022", u"sb023"});
}

void fx_blood_burst(const Vec3& position, float size)
{
    blood(u"blood_01", position, 2.8f * size / 3);
    sound(u"se089");
}

} // namespace efEffect
