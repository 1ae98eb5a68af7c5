#include "effect/special/ground_fire.h"

#include "effect/special/explosion.h"

namespace efEffect {

CGroundFire::CGroundFire(const Args& args)
    : Recipe(args, {.layer = layer::added, .registered = false})
{
}

void CGroundFire::SetColor(D3DCOLOR value)
{
    if (value < 0x1000000)
        stopped_ = true;
}

void CGroundFire::SetAlpha(int value)
{
    if (value == 0)
        stopped_ = true;
}

bool CGroundFire::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.06)) {
        const FirePuffArgs puff{.position = position,
                                .color = color,
                                .size = size,
                                .riseHeight = riseHeight,
                                .life = isFire ? 0.6 : 3.0,
                                .startTime = emitAge};
        if (isFire)
            fx_fire_puff(puff);
        else
            fx_fire_puff_layer2(puff);
    }
    return !stopped_;
}

void CGroundFire::burnFor(double seconds)
{
    constexpr double frame = 1.0 / 60;
    preroll(static_cast<int>(std::lround(seconds / frame)), frame);
}

namespace {

Particle rising_puff(const FirePuffArgs& args, int layer)
{
    const float half = (0.6f + 0.3f * uniform()) * args.size;
    const float turn = two_pi * uniform();
    const float angle = random_angle();
    const float away = uniform() * args.size;
    const Particle puff = billboard(u"smoke_00", layer)
                              .at(args.position + on_circle(angle, away))
                              .life(args.life)
                              .size(half)
                              .rotation(turn)
                              .color(args.color);
    const auto life = static_cast<float>(args.life);
    const float rise = uniform(0.75f, 1.25f) * args.riseHeight;
    return puff.ballistic(up(args.size / life), up(rise / (life * life)))
        .growTo(2.4f * half)
        .fade(0.2f, 0.6f)
        .startAt(args.startTime);
}

} // namespace

Particle fx_fire_puff(const FirePuffArgs& args)
{
    return rising_puff(args, layer::added);
}

Particle fx_fire_puff_layer2(const FirePuffArgs& args)
{
    return rising_puff(args, layer::blended);
}

Particle fx_rising_bubble(const Vec3& position, float size)
{
    static constexpr SpriteSheetAnim bursting{.columns = 2,
                                              .frameU = 1.0f / 2,
                                              .frameV = 1.0f / 2,
                                              .frameCount = 4,
                                              .firstFrame = 0,
                                              .period = 1.8,
                                              .mode = SpriteSheetAnim::Mode::hold,
                                              .curve = ease_cube};
    const float half = (0.4f + 0.2f * uniform()) * size;
    const Particle bubble = sprite(u"bubble_00", bursting)
                                .at(position)
                                .life(1.8)
                                .size(0.2f * half)
                                .color(0xC8C86496);
    const bool even = random_int_in_range() % 2 == 0;
    float swing = (0.6f + 0.4f * uniform()) * size;
    if (even)
        swing = -swing;
    return bubble
        .positionTween({.function = tween_wobble3,
                        .curve = ease_linear,
                        .p1 = position + up(4 * size),
                        .p2 = {swing, 0, 0}})
        .growTo(half);
}

void fx_bubble_burst(const EffectRequest& request)
{
    const Vec3& at = request.position;
    const float s = request.scale;
    const std::array<std::pair<Texture, float>, 3> flashes = {
        {{u"ball_02", 0.4f}, {u"ball_02", 0.9f}, {u"hit1", 1.2f}}};
    for (const auto& [texture, grown] : flashes)
        billboard(texture)
            .at(at)
            .life(0.2)
            .color(0xDC3232C8)
            .growTo(grown * s, ease_sqrt)
            .fade(0, 0.7f)
            .onTop();

    for (int i = 0; i < 8; ++i) {
        const float turn = two_pi * uniform();
        const float width = (1.4f + 0.7f * uniform()) * 0.075f;
        const float length = (0.4f + 0.2f * uniform()) * 1.1f * s * 1.7f;
        const Particle streak = primitive(u"ball_03")
                                    .at(at)
                                    .life(0.21)
                                    .size(width, 0)
                                    .rotation(turn)
                                    .color(0x8C6464C8)
                                    .stretchTo(width / 2, length);
        const float reach = -(1.2f + 0.6f * uniform()) * 1.1f * s;
        const Vec3 way = random_direction();
        const double late = 0.03 * random_unit();
        streak.moveTo(at + way * reach).along(way).fade(0, 0.8f).onTop().delayed(late);
    }

    for (const double late : {0.0, 0.05})
        fx_billboard_grow({.texture = u"circle_11",
                           .position = at,
                           .life = 0.4,
                           .size = 1.5f * s,
                           .color = 0x646464C8,
                           .delay = late});

    fx_burst_spray(u"Bubble_add", 0xA0FFFFFF, at, s);
    sounds({u"sb002", u"sb005"});
}

} // namespace efEffect
