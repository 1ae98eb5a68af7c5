#include "effect/kit/spark_spawners.h"

#include "effect/kit/colors.h"
#include "effect/kit/draws.h"
#include "effect/shapes/lightning.h"

#include <algorithm>

namespace efEffect {

namespace {

inline constexpr int sparks_per_burst = 16;

struct FlashPart {
    Texture texture;
    float size;
    int alpha;
    float rotation;
};

inline constexpr FlashPart shine_parts[] = {
    {u"shine_00", 0.6f, 0xC8, 0},
    {u"shine_00", 1.4f, 0x64, 0.1f},
    {u"ball_03", 0.4f, 0xF0, 0},
};

} // namespace

void fx_shine_flash(const ShineFlashArgs& args)
{
    for (const FlashPart& part : shine_parts) {
        billboard(part.texture)
            .at(args.position)
            .life(args.life)
            .size(part.size * args.size)
            .rotation(part.rotation)
            .color(with_alpha(args.color, part.alpha))
            .colorTo(args.endColor)
            .onTop()
            .delayed(args.delay);
    }
}

void throw_sparks(const BurstArgs& args, float smallest)
{
    for (int i = 0; i < sparks_per_burst; ++i) {
        const double life = uniform_time(0.35, 0.5);
        const float size = uniform(smallest, 0.5f);
        const float speed = 2.5f * uniform(0.6f, 1.2f) * args.size;
        const Vec3 throwUp = speed * random_direction() + up(1.8f * args.size);
        billboard(u"ball_03")
            .at(args.position)
            .life(life)
            .size(size)
            .color(args.color)
            .ballistic(throwUp, up(-20), ease_sqrt)
            .fade(0.2f, 0.8f)
            .onTop()
            .delayed(args.delay);
    }
}

void fx_ball_sparks(const BurstArgs& args)
{
    throw_sparks(args, 0.2f);
    fx_shine_flash({.position = args.position,
                    .color = 0xC86432,
                    .size = args.size,
                    .endColor = 0x00C83232,
                    .life = 0.2,
                    .delay = args.delay});
}

void fx_ball_spray(const BurstArgs& args)
{
    // Big blows throw their sparks against full gravity, small ones let them float.
    const float gravity = 33 - std::max(0.0f, 10 * (4 - args.size));
    const float sizeScale = std::clamp(args.size, 1.5f, 4.5f);
    for (int i = 0; i < sparks_per_burst; ++i) {
        const double life = uniform_time(0.25, 0.35);
        const float size = uniform(0.05f, 0.12f) * sizeScale;
        const float speed = uniform(0.6f, 1.2f) * args.size;
        const Vec3 throwUp = 3 * speed * random_direction() + up(3 * args.size);
        billboard(u"ball_03")
            .at(args.position)
            .life(life)
            .size(size)
            .color(args.color)
            .ballistic(throwUp, up(-gravity), ease_sqrt)
            .fade(0.2f, 0.8f)
            .onTop()
            .delayed(args.delay);
    }
}

Particle fx_flying_streak(const FlyingStreakArgs& args)
{
    const Particle streak = primitive(u"ball_03", layer::blended)
                                .at(args.position)
                                .life(args.life)
                                .size(0.7f * args.width, 0.7f * args.height)
                                .color(args.color)
                                .stretchTo(args.width, args.height, ease_sqrt)
                                .moveBy(args.distance * args.direction, ease_sqrt)
                                .fade(0.1f, 0.8f)
                                .turnsAbout(args.direction);
    static_cast<CPrimitive&>(*streak).facesCamera = true;
    return streak;
}

Particle fx_spark_spray(const SparkSprayArgs& args)
{
    const D3DCOLOR tint = random_alpha(args.color, 128, 127);
    const Particle spark =
        billboard(u"ball_03").at(args.position).life(args.life).size(args.size).color(tint);
    const bool soft = random_bit();
    const float reach = (0.8f + 0.4f * uniform()) * args.distance;
    const Vec3 heading = random_direction();
    return spark.texture(soft ? u"ball_05" : u"ball_03")
        .moveTo(args.position + reach * heading, ease_sqrt)
        .depthTest(args.depthTest)
        .fade(0.4f, 0.65f)
        .hidden();
}

Particle fx_spark_rise(const RayArgs& args)
{
    return billboard(u"spark_ball")
        .at(args.position)
        .life(args.life)
        .uv(0, 0, 0.25f, 1)
        .size(0.7f * args.width, 0.7f * args.height)
        .rotation(args.rotation)
        .color(args.color)
        .stretchTo(args.width, args.height, ease_sqrt)
        .pivotTo(0, args.travel, ease_sqrt)
        .fade(0.1f, 0.8f)
        .onTop();
}

Particle fx_spark_fall(const RayArgs& args)
{
    return billboard(u"spark_ball")
        .at(args.position)
        .life(args.life)
        .uv(0, 1, 0.25f, 0)
        .size(args.width, args.height)
        .pivot(0, args.travel)
        .rotation(args.rotation)
        .color(args.color)
        .stretchTo(0.4f * args.width, 0.4f * args.height, ease_sqrt)
        .pivotTo(0, 0.4f, ease_square)
        .fade(0.2f, 0.9f)
        .onTop();
}

void fx_mote_burst(const MoteBurstArgs& args)
{
    for (int i = 0; i < 32; ++i) {
        const Vec3 heading = random_direction();
        const float reach = std::sqrt(uniform()) * args.size * 0.8f;
        const float size = uniform(0.15f, 1.2f);
        const Particle mote = billboard(u"ball_02")
                                  .at(args.position + heading * (reach / 2))
                                  .life(0.4)
                                  .size(size / 2)
                                  .color(args.color)
                                  .moveTo(args.position + heading * (0.9f * reach))
                                  .growTo(size, ease_sqrt)
                                  .fade(0.1f, 0.7f)
                                  .onTop();
        // A mote with a common delay still makes the draw of its own start, which is thrown away:
        // the motes that follow see the same numbers either way.
        const double ownStart = random_between(0, -0.2);
        mote.startAt(args.delay ? -*args.delay : ownStart);
    }
}

void fx_sky_strike(const SkyStrikeArgs& args)
{
    for (int bolt = 0; bolt < args.count; ++bolt) {
        NewLightningVolt({.texture = args.texture,
                          .from = args.position + up(args.height),
                          .via = args.position + up(args.height / 2),
                          .to = args.position,
                          .width = bolt == 0 ? args.width : args.width / 2,
                          .life = args.life,
                          .taper = true})
            .delayed(args.delay);
    }
}

void fx_status_sparkles(const StatusSparklesArgs& args)
{
    const D3DCOLOR color = with_alpha(args.color, static_cast<std::uint32_t>(0.6f * alpha_of(args.color)));
    for (int i = 0; i < 30; ++i) {
        const float angle = random_angle();
        const float distance = uniform() * args.size;
        const float width = uniform(0.2f, 0.4f) * args.size;
        const Vec3 start = args.position + on_circle(angle, distance);
        const Particle sparkle = billboard(u"ball_02", args.layer)
                                     .at(start)
                                     .life(0.7)
                                     .size(width, 2 * width)
                                     .color(color);
        const float rise = 3 * args.size * uniform(2.0f, 2.5f);
        sparkle.moveTo(start + up(rise), ease_square)
            .stretchTo(3 * width, 6 * width)
            .fade(0.1f, 0.7f)
            .delayed(0.01 * i + args.delay);
    }
}

void fx_spark_fountain(const SparkFountainArgs& args)
{
    for (int i = 0; i < args.count; ++i) {
        const float elevation = two_pi * uniform();
        const float azimuth = two_pi * uniform();
        const Vec3 way = direction_from_angles(elevation, azimuth);
        const float away = args.radius - 0.8f * args.radius * uniform();
        const float half = uniform(0.3f, 1.5f) * args.size;
        const float turn = two_pi * uniform();
        const int alpha = std::min(255, static_cast<int>(alpha_of(args.color) * uniform(0.7f, 1.3f)));
        const double life = 0.8 + 0.4 * random_unit();
        const Particle spark = billboard(args.texture, args.layer)
                                   .at(args.position + way * away)
                                   .life(life)
                                   .size(half)
                                   .rotation(turn)
                                   .color(with_alpha(args.color, alpha));
        const float out = 1 + uniform();
        const float up = 1 + uniform();
        spark
            .ballistic({out * away * way.x, up * args.rise + away * way.y, out * away * way.z},
                       {0, -2 * args.rise, 0})
            .fade(0, 0.7f)
            .depthTest(args.depthTest)
            .delayed(args.delay);
    }
}

Particle fx_slash_line(const SlashLineArgs& args)
{
    return billboard(u"ball_03")
        .at(args.position)
        .life(0.2)
        .size(0, args.thickness)
        .rotation(args.rotation)
        .color(args.color)
        .stretchTo(args.length, 0)
        .fade(0.1f, 0.7f)
        .onTop();
}

} // namespace efEffect
