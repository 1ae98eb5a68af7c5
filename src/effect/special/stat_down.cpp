#include "effect/special/stat_down.h"

#include <cmath>

namespace efEffect {

CDowner::CDowner(const Args& args) : Recipe(args)
{
    sounds({u"ef064", u"ef098"});
}

bool CDowner::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.015)) {
        Streak();
        if (++emitted_ == streak_count_)
            return false;
    }
    return true;
}

void CDowner::Streak() const
{
    const float size = uniform(0.4f, 0.8f) * radius;
    const float ring = uniform(0.3f, 1.0f) * radius;
    const float angle = uniform(0, two_pi);
    const float top = uniform(3.0f, 3.5f) * heightScale;
    const float bottom = uniform(1.0f, 1.5f) * heightScale;
    const Vec3 start = position + on_circle(angle, ring) + up(top);
    const Vec3 end = position + on_circle(angle, 0.75f * ring) - up(bottom);
    primitive(u"ball_02", layer::blended)
        .at(start)
        .life(0.8)
        .size(0.4f * size, 2 * size)
        .color(color)
        .along(normalized(end - start))
        .moveTo(end)
        .fade(0.2f, 0.8f);
}

CDowner& fx_stat_down(const Vec3& position, float scale, D3DCOLOR color)
{
    return spawn<CDowner>({.position = position, .radius = scale + 1, .color = color});
}

CDowner& fx_stat_down_red(const Vec3& position, float scale)
{
    return fx_stat_down(position, scale, 0xC8C83232);
}

CDowner& fx_stat_down_orange(const Vec3& position, float scale)
{
    return fx_stat_down(position, scale, 0xC8C86432);
}

void fx_stat_down_falling_crosses(const Vec3& position, float scale)
{
    constexpr int count = 40;
    for (int i = 0; i < count; ++i) {
        const float k = static_cast<float>(i) / count;
        const float angle = uniform(0, two_pi);
        const float distance = 1.3f * scale * std::sqrt(uniform());
        const float height = uniform(3.2f, 4.0f);
        const float jitter = uniform(-0.2f, 0.2f);
        const float half = uniform(0.15f, 0.3f) * scale;
        billboard(u"cross_01")
            .at(position + on_circle(angle, distance) + up((1 - 0.7f * k + jitter) * height * scale))
            .life(0.3)
            .size(half)
            .rotation(pi / 4)
            .color(0xB46464C8)
            .fade(0.4f, 0.6f)
            .onTop()
            .delayed(0.02 * i);
    }
    fx_stat_down(position, scale, 0xC86464C8);
}

} // namespace efEffect
