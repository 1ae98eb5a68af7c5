#include "effect/special/ring_stacks.h"

#include <cmath>

namespace efEffect {
namespace {

constexpr int levels = 3;

/// The ring of one level, tested against depth.
Particle ring(const Vec3& position, float size, int level, Texture texture, D3DCOLOR color,
              double life)
{
    return primitive(texture)
        .at(position + up(level * size / 4))
        .life(life)
        .size(size)
        .color(color);
}

struct RingPair {
    D3DCOLOR first;  ///< Of "circle_17".
    D3DCOLOR second; ///< Of "circle_11".
};

/// Two rings a level that change their size alike.
void ring_pairs(const Vec3& position, float size, const RingPair& colors, float endSize,
                Easing curve, float fadeFrom)
{
    for (int i = 0; i < levels; ++i) {
        for (const auto& [texture, color] :
             {std::pair{u"circle_17", colors.first}, {u"circle_11", colors.second}}) {
            ring(position, size, i, texture, color, 1.4)
                .growTo(endSize, curve)
                .fade(0.2f, fadeFrom);
        }
    }
}

} // namespace

float ease_pulse_then_settle(double x)
{
    if (x < 0.2)
        return 0;
    if (x < 0.6)
        return static_cast<float>(std::sin(pi * (x - 0.2) / 0.4));
    if (x < 0.8)
        return static_cast<float>(std::sin(pi / 2 * (x - 0.6) / 0.2));
    return 1;
}

void fx_converging_rings(const Vec3& position, float size)
{
    for (int i = 0; i < levels; ++i) {
        // Sideways at (sin g, cos g) by the eased share u of the reach, with g = base + u turns
        // back by a whole turn: in the orbit's terms the heading is a quarter turn less g.
        const float heading = pi / 2 - i * two_pi / 3;
        ring(position, size, i, u"circle_17", 0xFF643296, 2.0)
            .orbit({heading, 0, 0}, {heading - two_pi, 0, 2 * size}, ease_hold_then_drop)
            .growTo(0, ease_late_rise_65)
            .fade(0.2f, 1.0f);
    }
    sound(u"ef075");
    sound(u"ef075b", 0.15);
    sound(u"ef075b", 0.3);
    sounds({u"ef098", u"ef103"}, 1.3);
}

void fx_shrinking_ring_stack(const Vec3& position, float size)
{
    ring_pairs(position, size, {0xFFC86432, 0xFFC83232}, 0, ease_late_rise_30, 1.0f);
    sound(u"ef098");
    sound(u"ef103", 0.42);
}

void fx_pulsing_ring_stack(const Vec3& position, float size)
{
    ring_pairs(position, size, {0xFFC86496, 0xFF50283C}, size / 2, ease_pulse_then_settle, 0.9f);
    sound(u"ef098");
    sound(u"se027", 0.28);
    sound(u"se027", 0.84);
}

} // namespace efEffect
