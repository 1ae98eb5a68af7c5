#include "effect/spell/hit_sprays.h"

#include "effect/spell/hit_palettes.h"
#include "platform/math/matrix.h"

#include <cmath>

namespace efEffect {

namespace {

/// The loud crack is for blows above this size.
inline constexpr float small_blow = 3;

struct SlashLook {
    D3DCOLOR streak;
    D3DCOLOR flash;
    float stretch;
    bool ring;
    D3DCOLOR ballStreak;
    float ballWidth;
    float ballLength; ///< Times the size.
    int ballCount;
    std::optional<D3DCOLOR> sprayRing;
};

void slash(const SlashHitArgs& args, const SlashLook& look)
{
    fx_hit_flash({.position = args.position,
                  .streakColor = look.streak,
                  .size = args.size,
                  .rotation = args.rotation,
                  .flashColor = look.flash,
                  .stretch = look.stretch,
                  .ring = look.ring,
                  .delay = args.delay});
    fx_ball_streaks({.position = args.position,
                     .color = look.ballStreak,
                     .width = look.ballWidth,
                     .length = look.ballLength * args.size,
                     .count = look.ballCount,
                     .lifeFactor = 0.6,
                     .delay = args.delay});
    if (look.sprayRing) {
        fx_hit2_ring({.position = args.position,
                      .color = *look.sprayRing,
                      .size = 1.2f * args.size,
                      .count = 12,
                      .widthFactor = 0.5f,
                      .lifeFactor = 0.8,
                      .delay = args.delay});
    }
}

void flash_pair(const Vec3& position, float size, double delay = 0)
{
    for (const float scale : {1.5f, 2.0f}) {
        fx_shine_flash({.position = position,
                        .color = 0xC86432,
                        .size = scale * size,
                        .endColor = 0x00C83232,
                        .life = 0.2,
                        .delay = delay});
    }
}

void spike_ring(const Vec3& position, float size)
{
    fx_hit2_ring({.position = position,
                  .color = 0xF0C83232,
                  .size = 1.2f * size,
                  .count = 12,
                  .lifeFactor = 0.8});
}

/// Twelve drops, whose first frame `firstFrame` gives by their index.
template <class FirstFrame>
void blood_drops(const Vec3& position, float size, FirstFrame firstFrame)
{
    for (int i = 0; i < 12; ++i) {
        const float drop = uniform(0.3f, 0.6f) * size;
        const float turn = two_pi * uniform();
        sprite(u"blood_00",
               {.columns = 4, .frameU = 1.0f / 4, .frameV = 1.0f / 4, .frameCount = 4, .firstFrame = firstFrame(i), .period = 0.5},
               layer::blended)
            .at(position)
            .life(0.5)
            .size(drop)
            .pivot(0, 0.9f)
            .rotation(turn)
            .growTo(2 * drop)
            .pivotTo(0, 1.1f)
            .fade(0.1f, 0.8f)
            .onTop()
            .delayed(0.005 * i);
    }
}

} // namespace

void fx_tinted_sparks(const TintedSparksArgs& args)
{
    throw_sparks({.position = args.position, .color = args.sparkColor, .size = args.size}, 0.25f);
    fx_shine_flash({.position = args.position,
                    .color = args.flashColor,
                    .size = args.size,
                    .endColor = args.fadeColor,
                    .life = 0.2});
    sound(args.size <= small_blow ? u"sb002" : u"sb000");
}

void fx_request_sparks(const EffectRequest& request)
{
    const int kind = kind_of(request.param1);
    fx_tinted_sparks({.position = request.position,
                      .sparkColor = hit_spark_colour(kind),
                      .size = request.scale,
                      .flashColor = hit_flash_colour(kind),
                      .fadeColor = hit_fade_colour(kind)});
}

void fx_cross_flash(const Vec3& position, float size)
{
    for (int i = 0; i < 3; ++i) {
        billboard(u"cross_01")
            .at(position)
            .life(1.2)
            .size(6 * size)
            .color(0x78C85032)
            .growTo(size, ease_rise_hold)
            .fade(0.01f, 1.0f)
            .onTop()
            .delayed(0.1 * i);
    }
    sound({u"ef014", 90});
    for (const double delay : {0.0, 0.1, 0.2})
        sound(u"ef044", delay);
    sound(u"ef109b");
}

void fx_spray_hit(const Vec3& position, float size)
{
    fx_ball_spray({.position = position, .color = 0xC8C86432, .size = size});
    fx_impact_rings(
        {.position = position, .color = 0xF0C83232, .size = size, .count = 2, .flashFactor = 1.4f});
    spike_ring(position, size);
}

void fx_spray_burst(const Vec3& position, float size)
{
    fx_ball_spray({.position = position, .color = 0xC8C86432, .size = 1.5f * size});
    fx_impact_rings(
        {.position = position, .color = 0xF0C85032, .size = size, .count = 1, .flashFactor = 1.4f});
}

void fx_streak_hit(const Vec3& position, float size)
{
    fx_hit2_streaks({.position = position, .color = 0xC8C86432, .width = 0.1f, .length = size});
    flash_pair(position, size);
    spike_ring(position, size);
}

void fx_streak_burst(const Vec3& position, float size)
{
    fx_hit2_streaks({.position = position,
                     .color = 0xC8C83232,
                     .width = 0.15f,
                     .length = 1.4f * size,
                     .lifeFactor = 0.6});
    flash_pair(position, size);
}

void fx_hit_red(const SlashHitArgs& args)
{
    slash(args, {0xA0C85032, 0xDCC85032, 1.2f, true, 0x8CC86432, 0.15f, 1.1f, 8, {}});
}

void fx_hit_red_ring(const SlashHitArgs& args)
{
    slash(args, {0xA0C85032, 0xDCC85032, 1.2f, true, 0x8CC86432, 0.15f, 1.1f, 8, 0xF0C85032});
}

void fx_hit_pink(const SlashHitArgs& args)
{
    slash(args, {0x78DC4669, 0xC8DC4669, 2.0f, false, 0x8CC86496, 0.3f, 1.1f, 6, 0xF0C83232});
}

void fx_hit_blue(const SlashHitArgs& args)
{
    slash(args, {0x8C5A5AE6, 0xC85A5AE6, 1.0f, true, 0x8C6464C8, 0.15f, 0.8f, 4, {}});
}

void fx_hit_combo(const SlashHitArgs& args)
{
    slash(args, {0x8C5A5AE6, 0xC85A5AE6, 1.0f, true, 0x8C6464C8, 0.15f, 1.1f, 8, 0xF03232C8});
}

void fx_blood_drops(const Vec3& position, float size)
{
    blood_drops(position, size, [](int i) { return i % 4 == 0 ? 4 : 12; });
}

void fx_blood_drops_burst(const Vec3& position, float size)
{
    blood_drops(position, size, [](int i) { return i % 2 == 1 ? 12 : 4; });
    sprite(u"blood_00", {.columns = 4, .frameU = 1.0f / 4, .frameV = 1.0f / 4, .frameCount = 4, .period = 0.5}, layer::blended)
        .at(position)
        .life(0.5)
        .size(0.9f * size)
        .growTo(1.8f * size)
        .fade(0.1f, 0.8f)
        .onTop();
}

void fx_cross_slash(const SlashHitArgs& args)
{
    // Lay the row of cuts across the line of sight, whichever way the camera looks.
    const Vec3 ahead = normalized(at_height(EffectView.viewDirection, 0));
    const Vec3 forward{0, 0, 1};
    Vec3 axis = D3DXVec3Cross(forward, ahead);
    if (D3DXVec3Length(axis) < 0.000001f)
        axis = {1, 0, 0};
    const float between = std::acos(std::clamp(D3DXVec3Dot(forward, ahead), -1.0f, 1.0f));
    const D3DXMATRIX turn = D3DXMatrixRotationAxis(normalized(axis), between);
    const float slant = args.rotation - 2 * pi / 5;
    const Vec3 step = 0.6f * args.size *
                      D3DXVec3TransformNormal({std::sin(slant), std::cos(slant), 0}, turn);

    for (const float rotation : {args.rotation, args.rotation + pi}) {
        for (const Vec3& at : {args.position - step, args.position, args.position + step}) {
            fx_hit2_pair({.position = at,
                          .size = args.size,
                          .rotation = rotation,
                          .stretch = 1.2f,
                          .life = 0.2});
        }
    }
    fx_ball_streaks({.position = args.position,
                     .color = 0x8CC86432,
                     .width = 0.15f,
                     .length = 1.1f * args.size,
                     .count = 8,
                     .lifeFactor = 0.6,
                     .delay = 0.2});
    fx_impact_rings({.position = args.position,
                     .color = 0xDCC85032,
                     .size = args.size,
                     .count = 1,
                     .flashFactor = 1.1f,
                     .delay = 0.2});
    for (const Vec3& at : {args.position - step, args.position + step}) {
        for (const float scale : {1.65f, 2.2f}) {
            fx_shine_flash({.position = at,
                            .color = 0xC86432,
                            .size = scale * args.size,
                            .endColor = 0x00C83232,
                            .life = 0.2,
                            .delay = 0.2});
        }
    }
}

float request_hit_angle(const EffectRequest& request)
{
    float degrees = request.param1;
    if (degrees < 0)
        degrees += 360;
    if (request.angle() < 0)
        degrees = 360 - degrees;
    return degrees * 0.017453292f;
}

void fx_request_hit_flash(const EffectRequest& request, double delay)
{
    static constexpr std::pair<D3DCOLOR, D3DCOLOR> colours[] = {
        {0xB4C83232, 0xFFC83232}, {0xB43232C8, 0xFF3232C8}, {0x7864F064, 0xC864F064},
        {0x64969632, 0xC8969632}, {0xA0643296, 0xF0643296}, {0x6EC86432, 0xDCC86432},
        {0x786464C8, 0xC86464C8},
    };
    const int kind = kind_of(request.param2);
    const auto [streak, flash] = colours[kind >= 1 && kind <= 6 ? kind - 1 : 6];
    const float angle = request_hit_angle(request);
    const float size = request.scale;
    const auto part = [&](Texture texture, D3DCOLOR colour) {
        return billboard(texture)
            .at(request.position)
            .life(0.2)
            .rotation(angle)
            .color(colour)
            .onTop()
            .delayed(delay);
    };
    part(u"ball_03", streak).size(0.25f * size, 0).stretchTo(0, 5 * size).fade(0.1f, 0.7f);
    part(u"ball_02", flash).growTo(0.9f * size, ease_sqrt).fade(0, 0.7f);
    part(u"hit1", flash).growTo(1.2f * size, ease_sqrt).fade(0, 0.7f);
    part(u"hit2", flash)
        .size(0.225f * size, 0)
        .stretchTo(0.075f * size, 1.5f * size)
        .moveBy(4 * size * Vec3{std::sin(angle), std::cos(angle), 0})
        .fade(0, 0.7f);
}

void fx_request_hit(const EffectRequest& request)
{
    fx_request_hit_flash(request);
    sound(u"sb024");
}

} // namespace efEffect
