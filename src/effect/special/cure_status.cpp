#include "effect/special/cure_status.h"

#include <algorithm>
#include <cmath>

namespace efEffect {
namespace {

constexpr double emission_interval = 0.4 / 17;
constexpr double after_image_interval = 1.0 / 17;
constexpr int wide_emission_factor = 3;

} // namespace

CCureBadStatus::CCureBadStatus(const Args& args)
    : Recipe(args), colourIsTinted_(rgb_of(args.color) != 0)
{
    preload({u"ball_03", u"cross_00"});
    sound(u"ef109");
}

bool CCureBadStatus::Update(double dt)
{
    int count = ticks(dt, emission_interval).count();
    if (spread > 1)
        count *= wide_emission_factor;
    for (int i = 0; i < count; ++i)
        Pair();
    return time < lasts;
}

/// Somewhere in the ball or on the disc, raised to the target's middle.
Vec3 CCureBadStatus::Point() const
{
    const float reach = scale; // the size of the target
    Vec3 point;
    if (spread > 1) {
        const float angle = two_pi * uniform();
        const float q1 = uniform();
        const float q2 = uniform();
        const float q3 = uniform();
        point = position + on_circle(angle, spread * std::sqrt(q1)) + up(reach * q2 * std::sqrt(q3));
    } else {
        const float a1 = two_pi * uniform();
        const float a2 = two_pi * uniform();
        const float q = uniform();
        point = position + direction_from_angles(a1, a2) * (reach * std::sqrt(q));
    }
    return point + up(0.7f * reach);
}

/// A cross and a ball, each with its own place.
void CCureBadStatus::Pair() const
{
    const float size = scale / 4;
    const double life = (0.4 + 0.2 * random_unit()) / 1.7;
    const float base = size * uniform(0.5f, 0.7f);
    for (const auto& [texture, half] : {std::pair{u"cross_00", 2 * base}, {u"ball_03", 0.5f * base}}) {
        const Vec3 at = Point();
        const float rise = (1 + 0.5f * uniform()) * scale;
        trail(texture, colourIsTinted_ ? layer::added : layer::blended)
            .at(at)
            .life(life)
            .size(half)
            .color(color)
            .afterImages(after_image_interval, life)
            .moveBy(up(rise), ease_square)
            .turnTo(3 * two_pi, ease_square)
            .fade(0.2f, 0.7f)
            .onTop();
    }
}

CCureBadStatus& fx_cure_status(const Vec3& position, float scale)
{
    return spawn<CCureBadStatus>({.position = position, .scale = scale});
}

CCureBadStatus& fx_cure_status_shower(const Vec3& position, float scale)
{
    for (int i = 0; i < 60; ++i) {
        const float angle = two_pi * uniform();
        const float q = uniform();
        const float height = scale * uniform(1.2f, 1.5f);
        const float width = scale * uniform(0.02f, 0.04f);
        const Vec3 ground = position + on_circle(angle, scale * std::sqrt(q));
        primitive(u"ball_02")
            .at(ground + up(height))
            .life(0.7)
            .size(width, 2 * width)
            .color(0x786464C8)
            .along(up(1))
            .delayed(0.01 * i)
            .moveTo(ground, ease_square)
            .stretchTo(3 * width, 12 * width)
            .fade(0.1f, 0.7f);
    }
    CCureBadStatus& cure = spawn<CCureBadStatus>(
        {.position = position, .scale = std::max(1.0f, scale / 4), .spread = scale});
    cure.delayed(0.6);
    return cure;
}

} // namespace efEffect
