#include "effect/skill/knife_volleys.h"

#include "corex/geometry.h"
#include "effect/skill/knife_skill.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/shear_hit.h"
#include "effect/skill/slash_strikes.h"
#include "effect/skill/thrust_hit.h"

namespace efEffect {

namespace {

constexpr D3DCOLOR hit_spike = 0xC8C86432;
constexpr D3DCOLOR stone = 0xC8F08C46;
constexpr int rising_count = 40;
constexpr int stone_count = 12;

/// A knife streak at `at` with its sound, `delay` late.
void knife_strike(const Vec3& at, D3DCOLOR knife, float size, float rotation, double delay)
{
    spawn<CKnifeSkill>({.position = at,
                        .color = knife,
                        .rotation = rotation,
                        .thickness = 0.7f,
                        .size = 7.5f * size})
        .time = -delay;
    sound(u"ef908", delay);
}

void hit_spikes(const Vec3& at, float size, double delay)
{
    fx_hit2_streaks({.position = at,
                     .color = hit_spike,
                     .width = 0.1f,
                     .length = size,
                     .lifeFactor = 1.0,
                     .delay = delay});
}

void rising_spark(const Vec3& position, float size)
{
    const float theta = random_angle();
    const float rho = size - 0.5f * size * uniform();
    const Particle spark = primitive(u"ball_03")
                               .at(position + on_circle(theta, rho))
                               .life(0.5)
                               .size(0.03f * size, 0.25f * size)
                               .color(0xC8C83232);
    spark.stretchTo(0.03f * size, 0.5f * size)
        .moveBy(up(6 * size))
        .fade(0.2f, 0.7f)
        .along({0, 1, 0})
        .onTop()
        .delayed(0.8 * random_unit());
}

void rising_flame(const Vec3& position, float size)
{
    const double life = 0.3 + 0.15 * random_unit();
    const float w = (0.02f + 0.04f * uniform()) * 0.5f * size;
    const float h = (0.8f + 0.8f * uniform()) * 0.5f * size;
    const float theta = random_angle();
    const float rho = 1.4f * size - 0.7f * size * uniform();
    const float a = 0.6f + 0.399999976f * uniform();
    const int alpha = a >= 1 ? 255 : a <= 0 ? 0 : static_cast<int>(a * 255 + 0.5f);
    const Vec3 base = position + on_circle(theta, rho);
    const Particle flame =
        primitive(u"effect06").at(base).life(life).size(w, h).color(with_alpha(0xC85032, alpha));
    const float rise = (3 + 1.5f * uniform()) * size;
    flame.moveTo(base + up(rise)).fade(0.2f, 0.8f).along({0, 1, 0}).delayed(0.8 * random_unit());
}

/// Sends a stone to `to`, up to 0.2 seconds late.
void flung_stone(const Particle& stone_, const Vec3& to)
{
    stone_.moveTo(to, ease_sqrt).fade(0.1f, 0.7f).delayed(0.2 * random_unit()).onTop();
}

Particle new_stone(const Vec3& at, float half, double life, float rotation)
{
    return billboard(u"stone_01").at(at).life(life).size(half).rotation(rotation).color(stone);
}

} // namespace

bool CKnifeSkill04::Update(double)
{
    fx_knife_burst(position, size);
    return false;
}

void fx_knife_skill04(const Vec3& position, float size, float angle)
{
    primitive(u"wind_00")
        .at(position)
        .life(0.3)
        .size(0.3f * size)
        .pivot(1.5707964f, 7.853982f)
        .rotation(angle + pi / 2)
        .color(0xC86464C8)
        .growTo(size)
        .turnTo(angle + pi / 2 - two_pi)
        .pivotTween({.function = tween_polar2, .p1 = {0.5f, 0.5f}})
        .fade(0.1f, 0.7f)
        .onTop();
    new CKnifeSkill04(position + 0.8f * size * facing(angle), size, 0.15);
    sound(u"ef907");
}

void fx_knife_flurry(const Vec3& position, int count, float size, double interval)
{
    if (count <= 0)
        count = 2;
    if (interval <= 0)
        interval = 0.2;
    for (int k = 0; k < count; ++k) {
        const double t = k * interval;
        fx_hit1_flashes(position, 2 * size, 0xA06464C8, t);
        hit_spikes(position, size, t);
        knife_strike(position, 0x786464C8, size, pi / 4 + k * pi / 2, t);
    }
}

void fx_knife_volley(const KnifeVolleyArgs& args)
{
    const float s = args.size;
    const D3DCOLOR knife = with_alpha(args.color, 3 * static_cast<int>(alpha_of(args.color)) / 4);
    for (int k = 0; k < args.count; ++k) {
        const double t = k * args.interval;
        const float theta = two_pi * uniform();
        const Vec3 at = args.position + on_circle(theta, 1.4f * s) + up(0.7f * s);
        fx_hit1_flashes(at, 2 * s, args.color, t);
        hit_spikes(at, s, t);
        if (args.withRing) {
            fx_hit2_ring({.position = at,
                          .color = knife,
                          .size = 0.8f * s,
                          .count = 16,
                          .widthFactor = 0.7f,
                          .lifeFactor = 0.8,
                          .delay = t});
        }
        const float turn = two_pi * uniform();
        knife_strike(at, knife, s, turn, t);
    }
}

void fx_knife_volley_default(const Vec3& position, float size)
{
    fx_knife_volley({.position = position, .size = size});
}

void fx_knife_volley_slow(const Vec3& position, int count, float size, double interval)
{
    fx_knife_volley({.position = position,
                     .count = count > 0 ? count : 6,
                     .size = size,
                     .interval = interval > 0 ? interval : 0.06});
}

void fx_knife_volley_fast(const Vec3& position, int count, float size, double interval)
{
    fx_knife_volley({.position = position,
                     .count = count > 0 ? count : 16,
                     .size = size,
                     .interval = interval > 0 ? interval : 0.03});
}

void fx_rising_blow(const Vec3& position, float size)
{
    fx_whirl_rings(position, 3.75f * size, 0x64C86432);
    spawn<CRotateBlow>(
        {.position = position, .blue = false, .duration = 0.9, .ringSize = size / 3, .size = size});
    for (int i = 0; i < rising_count; ++i)
        rising_spark(position, size);
    for (int i = 0; i < rising_count; ++i)
        rising_flame(position, size);
    sounds({u"ef909", u"ef933", u"ef044", u"ef703", u"ef061", u"ef810"});
    sound(u"ef810", 0.3);
    sounds({u"ef931", u"ef077"});
}

void fx_stone_thrust(const Vec3& position, float size, float angle)
{
    const Vec3 d = facing(angle);
    const D3DXMATRIX turn = rotation_between({0, 1, 0}, d).matrix();
    for (int i = 0; i < stone_count; ++i) {
        const float half = (0.05f - 0.03f * uniform()) * size;
        const double life = 0.4 + 0.1 * random_unit();
        const float theta = random_angle();
        const float spin = two_pi * uniform();
        // On a ring across the facing.
        const Vec3 offset = D3DXVec3TransformCoord(on_circle(theta, 0.6f * size), turn);
        const Particle ringStone = new_stone(position + offset, half, life, spin);
        flung_stone(ringStone, position + offset + (1.2f + 1.2f * uniform()) * size * d);
    }
    for (int i = 0; i < stone_count; ++i) {
        const float half = (0.07f + 0.13f * uniform()) * size;
        const double life = 0.4 + 0.1 * random_unit();
        const float spin = two_pi * uniform();
        const Particle centreStone = new_stone(position, half, life, spin);
        // Out in the upright x-y plane of the world, whatever the facing.
        const float theta = random_angle();
        const float k = 0.8f + 0.400000036f * uniform();
        flung_stone(centreStone, position + k * size * Vec3{std::sin(theta), std::cos(theta), 0});
    }
    fx_whirl_rings(position, 2 * size, 0x64C86432, d);
    fx_spark_burst(position, 0, size);
    spawn<CHitThrust2>({.position = position, .direction = d, .blue = false, .size = 0.5f * size});
    sounds(
        {u"ef703", u"ef095", u"ef704", u"ef933", u"ef061", u"ef806", u"ef060", u"ef073", u"ef803"});
}

} // namespace efEffect
