#include "effect/kit/hit_spawners.h"

#include "effect/kit/colors.h"
#include "effect/kit/curves.h"
#include "effect/kit/draws.h"
#include "effect/kit/ring_spawners.h"
#include "effect/shapes/lightning.h"

#include <algorithm>
#include <cmath>

namespace efEffect {

namespace {

inline constexpr double hit_life = 0.35;
inline constexpr double spike_stagger = 0.05;

/// The delay of a spike: a random part of the stagger, and the caller's own.
double spike_delay(double lifeFactor, double delay)
{
    return spike_stagger * lifeFactor * uniform_time(0, 1) + delay;
}

/// Spikes that fly out along directions that `heading` makes of an angle.
template <class Heading>
void spray(const HitSprayArgs& args, Heading heading)
{
    for (int i = 0; i < args.count; ++i) {
        const float angle = two_pi * uniform();
        const float length = uniform(0.8f, 1.2f) * args.size;
        const Vec3 direction = heading(angle);
        const Particle spike = primitive(u"hit2")
                                   .at(args.position)
                                   .life(hit_life * args.lifeFactor)
                                   .size(0.21f * args.widthFactor * length, 0)
                                   .rotation(angle)
                                   .color(args.color)
                                   .stretchTo(0.07f * args.widthFactor * length, length);
        const float travel = uniform(1.2f, 1.8f) * args.size;
        spike.moveTo(args.position - travel * direction)
            .fade(0, 0.7f)
            .onTop()
            .along(direction)
            .delayed(spike_delay(args.lifeFactor, args.delay));
    }
}

struct StreakLook {
    Texture texture;
    float widthScale;
    float lengthScale;
};

void streaks(const HitStreaksArgs& args, const StreakLook& look)
{
    for (int i = 0; i < args.count; ++i) {
        const float angle = two_pi * uniform();
        const float width = look.widthScale * uniform(1.4f, 2.1f) * args.width;
        const float length = look.lengthScale * uniform(0.4f, 0.6f) * args.length;
        const Particle streak = primitive(look.texture)
                                    .at(args.position)
                                    .life(hit_life * args.lifeFactor)
                                    .size(width, 0)
                                    .rotation(angle)
                                    .color(args.color)
                                    .stretchTo(width / 3, length);
        const float travel = uniform(1.2f, 1.8f) * args.length;
        const Vec3 direction = random_direction();
        streak.moveTo(args.position - travel * direction)
            .fade(0, 0.8f)
            .onTop()
            .along(direction)
            .delayed(spike_delay(args.lifeFactor, args.delay));
    }
}

struct GlowPart {
    Texture texture;
    float size;
};

inline constexpr GlowPart burst_glows[] = {{u"ball_02", 0.4f}, {u"ball_02", 0.9f}, {u"hit1", 1.2f}};

} // namespace

void fx_hit2_spray(const HitSprayArgs& args)
{
    spray(args, [](float angle) { return Vec3{std::sin(angle), 0, std::cos(angle)}; });
}

void fx_hit2_ring(const HitSprayArgs& args)
{
    spray(args, [](float angle) { return Vec3{std::sin(angle), std::cos(angle), 0}; });
}

void fx_hit2_streaks(const HitStreaksArgs& args)
{
    streaks(args, {u"hit2", 1, 1});
}

void fx_ball_streaks(const HitStreaksArgs& args)
{
    streaks(args, {u"ball_03", 0.5f, 1.7f});
}

void fx_impact_rings(const ImpactRingsArgs& args)
{
    for (const float flash : {1.5f, 2.0f}) {
        fx_shine_flash({.position = args.position,
                        .color = 0xC86432,
                        .size = flash * args.size * args.flashFactor,
                        .endColor = 0x00C83232,
                        .life = 0.2,
                        .delay = args.delay});
    }
    if (args.count <= 0)
        return;
    for (const auto& [texture, size] : {std::pair{u"circle_11", 1.5f}, std::pair{u"circle_30", 2.8f}}) {
        fx_billboard_grow({.texture = texture,
                           .position = args.position,
                           .life = 0.3,
                           .size = size * args.size,
                           .color = half_alpha(args.color),
                           .delay = args.delay,
                           .count = args.count,
                           .step = spike_stagger});
    }
}

void fx_hit_flash(const HitFlashArgs& args)
{
    const auto flashPart = [&](Texture texture) {
        return billboard(texture)
            .at(args.position)
            .life(0.2)
            .rotation(args.rotation)
            .onTop()
            .delayed(args.delay);
    };
    flashPart(u"ball_03")
        .size(0.3f * args.size * args.stretch, 0)
        .color(args.streakColor)
        .stretchTo(0, 5 * args.size)
        .fade(0.1f, 0.7f);

    // A long cut widens its flash by less than it lengthens it.
    const float widening = args.stretch > 1 ? 1 + 0.3f * (args.stretch - 1) : 1;
    for (const GlowPart& glow : burst_glows) {
        flashPart(glow.texture)
            .color(args.flashColor)
            .stretchTo(glow.size * args.size * widening, glow.size * args.size * args.stretch,
                       ease_sqrt)
            .fade(0, 0.7f);
    }
    if (!args.ring)
        return;
    const float length = 1.5f * args.size;
    const float width = 0.2f * length * args.stretch;
    for (int i = 0; i < 2; ++i) {
        flashPart(u"hit2")
            .size(width, 0)
            .pivot(0, 2.5f + 0.5f * i)
            .color(half_alpha(args.flashColor))
            .stretchTo(width / 3, length)
            .fade(0, 0.7f)
            .delayed(spike_stagger * i + args.delay);
    }
}

void fx_hit2_pair(const HitPairArgs& args)
{
    const float length = 1.5f * args.size;
    const float width = 0.2f * length * args.stretch;
    for (int i = 0; i < 2; ++i) {
        billboard(u"hit2")
            .at(args.position)
            .life(args.life)
            .size(width / 3, length)
            .pivot(0, -2 - 0.1f * i)
            .rotation(args.rotation)
            .color(0xC8C85032)
            .stretchTo(width, 0.1f * length)
            .fade(0.1f, 0.9f)
            .onTop()
            .delayed(0.02 * i);
    }
}

Particle spawn_hit_burst(const BurstArgs& args)
{
    std::optional<Particle> last;
    for (const GlowPart& glow : burst_glows) {
        last = billboard(glow.texture)
                   .at(args.position)
                   .life(0.2)
                   .color(args.color)
                   .growTo(glow.size * args.size, ease_sqrt)
                   .fade(0, 0.7f)
                   .onTop()
                   .delayed(args.delay);
    }
    return *last;
}

void fx_ring_pair(const BurstArgs& args)
{
    fx_billboard_grow({.texture = u"circle_11",
                       .position = args.position,
                       .life = 0.4,
                       .size = 1.5f * args.size,
                       .color = half_alpha(args.color),
                       .delay = args.delay,
                       .count = 2,
                       .step = spike_stagger});
}

void fx_thunder_cracks(const Vec3& position, float size, double delay, double offset)
{
    for (int i = 0; i < 30; ++i) {
        const double life = 0.15 + 0.1 * uniform();
        const float jitter = (0.1f + 0.1f * uniform()) * size;
        const float width = (0.04f + 0.04f * uniform()) * size;
        const Vec3 end = position + random_direction() * (2 * size);
        const Vec3 sideways = random_direction();
        const float bend = size / 3 - uniform() * size / 12;
        CLightningRun& crack = NewLightningRun({.texture = u"thunder_04",
                                                .from = position,
                                                .via = midpoint(position, end) + sideways * bend,
                                                .to = end,
                                                .width = width,
                                                .jitter = jitter,
                                                .segments = 15,
                                                .life = life,
                                                .tail = 1, // with none it would draw nothing
                                                .depthTest = false});
        crack.delayed(0.3 * random_unit() + std::max(0.0, delay - offset));
    }
}

Shape fx_light_tube(const LightTubeArgs& args)
{
    const float turn = two_pi * uniform();
    const Shape tube = cylinder(u"effect01", {.segments = 16, .top = 1, .bottom = 1},
                                layer::added, Unbuilt::dropped)
                           .at(args.position)
                           .life(args.life)
                           .scale(args.scale)
                           .rotation(turn)
                           .color(0x3287CDEB)
                           .uv(0, 0, 3, 0.8f)
                           .scaleTo(args.endScale, args.curve)
                           .uvTo({0, 0, 1, 1}, ease_sqrt)
                           .fade(0.3f, 0.6f)
                           .ringColors(0x0087CDEB, 0x00C85032)
                           .alphas(50, 100)
                           .along(args.axis)
                           .delayed(args.delay);
    if (!tube.built() && !args.flashAlone)
        return tube;
    primitive(u"Circle_11")
        .at(args.position)
        .life(0.29)
        .color(0x64C89664)
        .normal(args.axis)
        .growTo(args.flashSize, ease_sqrt)
        .fade(0.2f, 0.3f)
        .delayed(args.delay);
    return tube;
}

Shape fx_column_model(const ColumnModelArgs& args)
{
    const Shape column =
        cylinder(u"effect01", {.segments = 12, .top = args.topRadius, .bottom = 1}, args.layer)
            .at(args.position)
            .life(args.life)
            .scale({0, 0, 0})
            .color(args.color)
            .alphas(0, alpha_of(args.color))
            .uv(0, 0, 4, 1)
            .scaleTween({.function = tween_arch3, .p1 = {args.width, args.height, args.width}})
            .fade(0.1f, 0.9f)
            .delayed(args.delay);
    if (args.layer != layer::blended)
        column.cullBack();
    return column;
}

} // namespace efEffect
