#include "effect/special/arc_scatter.h"

namespace efEffect {
namespace {

constexpr int piece_count = 30;
constexpr double spread_time = 0.6; ///< Over which the pieces' starts are spread.

/// A start within the spread after `delay`.
double spread_start(double delay)
{
    return delay + spread_time * (1 - uniform_time(0, 1));
}

} // namespace

void fx_arc_scatter(const ArcScatterArgs& args)
{
    const Vec3& p = args.position;
    for (int i = 0; i < piece_count; ++i) {
        const double life = (0.8 + 0.4 * uniform_time(0, 1)) * args.lifeScale;
        const float half = (0.8f + 0.4f * uniform()) * args.cellSize;
        const float rotation = two_pi * uniform();
        const int cell = random_int_in_range() % 4;
        const float angle = random_angle();
        const float reach = 0.5f * (0.9f + 0.2f * uniform()) * args.radius;
        const float top = (1.4f + 0.2f * uniform()) * args.height;
        // A cell of the second row of the petals' four by four sheet.
        const float u0 = 0.25f * static_cast<float>(cell);
        const Particle petal = billboard(u"pluvo0", layer::blended)
                                   .at(p + on_circle(angle, reach) + up(top))
                                   .life(life)
                                   .size(half)
                                   .rotation(rotation)
                                   .color(0xFFFFFFFF)
                                   .uv(u0, 0.25f, u0 + 0.25f, 0.5f);
        const float sweep = (0.8f + 0.4f * uniform()) * args.radius;
        const float settle = (1.3f + 0.4f * uniform()) * args.radius;
        const float rise = (0.4f + 0.2f * uniform()) * args.height;
        const float turn = (2 * uniform() - 1) * pi / 3;
        petal
            .positionTween({.function = tween_bezier3,
                            .p1 = p + on_circle(angle, sweep),
                            .p2 = p + on_circle(angle, settle) + up(rise)})
            .turnTo(rotation + turn)
            .fade(0.2f, 0.8f)
            .startAt(-spread_start(args.delay));
    }
}

void fx_rising_streaks(const RisingStreaksArgs& args)
{
    const Vec3& p = args.position;
    for (int i = 0; i < piece_count; ++i) {
        const float w = (0.7f + 0.7f * uniform()) * args.thickness;
        const float r = 0.9f + 0.1f * uniform();
        const float angle = random_angle();
        const float ring = r * args.radius;
        const Vec3 start = p + on_circle(angle, ring);
        const Particle streak =
            primitive(u"ball_03").at(start).life(0.5).size(0.3f * w, 4 * w).color(0x7864FA14);
        const float rise = (3.2f + 0.8f * uniform()) * args.radius;
        const Vec3 end = p + on_circle(angle, 1.25f * ring) + up(rise);
        streak.moveTo(end)
            .fade(0.2f, 0.8f)
            .along(normalized(end - start))
            .startAt(-spread_start(args.delay));
    }
}

} // namespace efEffect
