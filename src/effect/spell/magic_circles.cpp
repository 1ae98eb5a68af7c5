#include "effect/spell/magic_circles.h"

namespace efEffect {

namespace {

/// Circles float a little above the ground, so that it does not cut them.
inline constexpr float above_ground = 0.3f;

} // namespace

CMagicSquare::CMagicSquare(const Args& args) : Recipe(args) {}

bool CMagicSquare::Update(double dt)
{
    if (autoEnd && time >= duration)
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
        const auto angle = static_cast<float>(time * turnRate);
        primitive(u"s_ring0")
            .at(centre + up(above_ground))
            .life(0.5)
            .size(size)
            .rotation(angle)
            .color(color)
            .turnTo(angle + 0.2f * turnRate)
            .fade(0.1f, 0.7f);
    }
    return true;
}

CSkill::CSkill(const Args& args) : Recipe(args) {}

void CSkill::Streak()
{
    const double life = uniform_time(0.4, 0.6) * 0.3 / speed;
    const float width = uniform(0.02f, 0.06f) * size;
    const float length = uniform(0.8f, 1.6f) * size;
    const float reach = uniform(0.7f, 0.9f);
    const float angle = random_angle();
    const Vec3 start = centre + on_circle(angle, reach * size);
    const float rise = uniform(2.0f, 3.0f) * size;
    const Vec3 end = centre + on_circle(angle, 1.25f * reach * size) + up(rise);
    primitive(u"effect06")
        .at(start)
        .life(life)
        .size(width, length)
        .color(with_alpha(color, 0x78))
        .moveTo(end)
        .fade(0.2f, 0.8f)
        .along(normalized(end - start));
}

void CSkill::Ring()
{
    const Vec3 floor = centre + up(above_ground);
    const double life = 0.3 / speed;
    fx_primitive_grow_fast({.texture = u"circle_18",
                            .position = floor,
                            .life = life,
                            .size = 1.6f * size,
                            .color = with_alpha(color, 0x78)});
    const float turn = two_pi * uniform();
    cylinder(u"effect09", {.segments = 12, .top = 1.5f, .bottom = 1.0f}, layer::added,
             Unbuilt::dropped)
        .at(floor)
        .life(life)
        .scale({0.7f * size, ringHeight, 0.7f * size})
        .rotation(turn)
        .color(with_alpha(color, 0x64))
        .uv(0, 0, 3, 1)
        .ringAlphas(0, 0x64)
        .scaleTo({size, 0, size})
        .turnTo(turn + pi / 20)
        .fade(0.2f, 0.6f, ease_square);
    ++rings;
}

bool CSkill::Update(double dt)
{
    if (stopped)
        return false;
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.02 / speed))
        Streak();
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1 / speed)) {
        if (rings == ring_count)
            break;
        Ring();
        if (rings == ring_count)
            return false;
    }
    return rings < ring_count;
}

} // namespace efEffect
