#include "effect/skill/laser.h"

#include <cmath>

namespace efEffect {

CLaser::CLaser(const Args& args) : Recipe(args)
{
    primitive(u"beam_02")
        .at(position)
        .life(duration)
        .size(0, length)
        .pivot(0, 1)
        .color(0xFFFFFFFF)
        .uv(0.75f, 0, 1.0f, 0.25f * length / width)
        .stretchTo(0.5f * width, length, ease_rail_envelope)
        .scroll(0, -5)
        .along(direction());
}

bool CLaser::Update(double dt)
{
    const double last = 0.9 * duration;
    if (time - dt < last) {
        for (const Tick tick : ticks(dt, interval)) {
            if (tick.at > last)
                break;
            pulse();
            ++emitted_;
        }
    }
    return duration > time;
}

void CLaser::pulse() const
{
    const float r = 0.8f * width;
    primitive(u"circle_02")
        .at(position)
        .life(0.3)
        .color(0x78C86432)
        .growTo(1.1f * r, ease_root4)
        .fade(0, 0.7f)
        .along(direction());
    const float spin = two_pi * uniform();
    cylinder(u"effect09", {.segments = 12, .top = 1.5f, .bottom = 1.0f})
        .at(position)
        .life(0.3)
        .scale({0.7f * r, 4 * r, 0.7f * r})
        .rotation(spin)
        .color(0x64C86432)
        .alphas(0, 0x64)
        .uv(0, 0, 3, 1)
        .scaleTo({r, 0, r})
        .turnTo(spin + 0.15707964f)
        .fade(0.2f, 0.6f, ease_square)
        .along(direction());
}

void fx_musical_note(const Vec3& point, unsigned cell, float size)
{
    const float u1 = uniform();
    const float u2 = uniform();
    const float u3 = uniform();
    const float u4 = uniform();
    const float half = (0.8f + 0.2f * u2) * size;
    const float end = (1.1f + 0.4f * u3) * half;
    const float u = 0.25f * static_cast<float>(cell % 4);
    const float v = 0.25f * static_cast<float>(cell / 4);
    billboard(u"musical01", layer::blended)
        .at(point)
        .life(0.8f)
        .size(half)
        .rotation(0.62831855f * u4 - 0.31415927f)
        .color(0xFFFFFFFF)
        .uv(u, v, u + 0.25f, v + 0.25f)
        .moveTo(point + up((2 * u1 - 1) * size), ease_abs_sin_full)
        .stretchTo(end, end, ease_abs_sin_double)
        .fade(0.1f, 0.9f);
}

void fx_musical_note_near(const Vec3& point, int cell, float size)
{
    const float angle = random_angle();
    const float c = std::cos(angle);
    const float n = -std::abs(std::sin(angle)) - 0.1f;
    const float out = 2 * std::sqrt(uniform()) * size;
    const float u3 = uniform();
    const Vec3 at{point.x + out * c, point.y + (1 + u3) * size, point.z + out * n};
    const int chosen = cell < 0 ? random_int_in_range() % 12 : cell;
    fx_musical_note(at, static_cast<unsigned>(chosen), size);
}

} // namespace efEffect
