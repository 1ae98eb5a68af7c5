#include "effect/spell/sparkles.h"

#include "platform/math/matrix.h"

#include <array>
#include <cmath>

namespace efEffect {

namespace {

inline constexpr int spots_per_circle = 10;

struct SparkleLook {
    D3DCOLOR color;
    D3DCOLOR endColor;
    int layer;
};

/// Ten spots, at each of which every look leaves a sparkle.
void sparkle_circle(const SparkleCircleArgs& args, float height,
                    std::initializer_list<SparkleLook> looks)
{
    for (int spot = 0; spot < spots_per_circle; ++spot) {
        const float angle = two_pi * uniform();
        const Vec3 at = args.centre + on_circle(angle, args.radius) + up(height);
        for (const SparkleLook& look : looks) {
            fx_sparkle({.position = at,
                        .size = args.size,
                        .color = look.color,
                        .endColor = look.endColor,
                        .layer = look.layer});
        }
    }
}

/// Dark sparkles darken what is behind them rather than lighting it.
int layer_for(D3DCOLOR color)
{
    return rgb_of(color) == 0 && alpha_of(color) != 0 ? layer::blended : layer::added;
}

D3DCOLOR dome_colour(int type)
{
    static constexpr std::array<D3DCOLOR, 6> colours = {0xE6C83232, 0xFF3232C8, 0xA064F064,
                                                        0xA0969632, 0xF0643296, 0xB4C86432};
    return type >= 1 && type <= 6 ? colours[type - 1] : 0xA0FFFFFF;
}

D3DCOLOR facing_ring_colour(int type)
{
    static constexpr std::array<D3DCOLOR, 7> colours = {
        0xE6C83232, 0xFF3232C8, 0xA064F064, 0xA0969632, 0xF0643296, 0xB4C86432, 0xFF3232C8};
    return type >= 1 && type <= 7 ? colours[type - 1] : 0xA06464C8;
}

Particle sparkle_dot(const Vec3& at, float size, D3DCOLOR color, double life)
{
    return billboard(u"ball_02").at(at).life(life).size(size).color(color).fade(0.1f, 0.9f);
}

/// Three flashes of a disc that blinks on and off.
void blinking_discs(const Vec3& centre, float radius, D3DCOLOR color, double life, double delay,
                    bool onTop)
{
    for (int i = 0; i < 3; ++i) {
        billboard(u"circle_11")
            .at(centre)
            .life(life)
            .size(radius)
            .color(color)
            .fade(0, 1.0f, ease_random_onoff)
            .depthTest(!onTop)
            .delayed(delay);
    }
}

/// Dresses a glint that slides from its start to its end, flickering by `flicker`.
Particle glint_path(const Particle& glint, const GlintArgs& args, Easing flicker)
{
    return glint.at(args.start)
        .life(args.life)
        .size(args.size)
        .color(rgb_of(args.color))
        .moveTo(args.end, ease_sqrt)
        .alphaTween({.function = tween_lerp<float>,
                     .curve = flicker,
                     .p1 = alpha_of(args.color) / 255.0f});
}

} // namespace

Particle fx_sparkle(const SparkleArgs& args)
{
    const float size = uniform(0.8f, 1.0f) * args.size;
    const float turn = two_pi * uniform();
    const Particle sparkle = billboard(u"ball_02", args.layer)
                                 .at(args.position)
                                 .life(args.life)
                                 .size(size)
                                 .rotation(turn)
                                 .color(args.color);
    const float angle = two_pi * uniform();
    const float reach = 5 * uniform();
    const Vec3 out = on_circle(angle, reach * args.size);
    const float pull = uniform(-1.3f, -1.6f);
    const float rise = uniform(7.5f, 12.0f) * args.size;
    const auto life = static_cast<float>(args.life);
    return sparkle
        .ballistic(Vec3{out.x, args.size, out.z} / life,
                   Vec3{pull * out.x, rise, pull * out.z} / (life * life))
        .growTo(1.6f * size)
        .colorTo(args.endColor)
        .fade(0.2f, 0.6f);
}

void fx_sparkle_circle_orange(const SparkleCircleArgs& args)
{
    sparkle_circle(args, 0, {{0x3CC85032, 0, layer::added}});
}

void fx_sparkle_circle(const SparkleCircleArgs& args)
{
    sparkle_circle(args, 0.6f,
                   {{0x646464C8, 0x32000000, layer::blended}, {0x1E6464C8, 0, layer::added}});
}

void fx_sparkle_circle_pale(const SparkleCircleArgs& args)
{
    sparkle_circle(args, 0, {{0x506464C8, 0, layer::added}});
}

void fx_sparkle_circle_deep(const SparkleCircleArgs& args)
{
    sparkle_circle(args, 0.6f,
                   {{0x643232C8, 0x32000000, layer::blended}, {0x1E3232C8, 0, layer::added}});
}

void fx_sparkle_circle_indexed(const SparkleCircleArgs& args, int index)
{
    static constexpr std::array<D3DCOLOR, 8> colours = {0x00000000, 0xB43232C8, 0x64C86432,
                                                        0x78643296, 0x6432C832, 0x64000000,
                                                        0x64969632, 0x78C85032};
    // The index comes from a request; one outside the table takes its first colour.
    const D3DCOLOR color = index >= 0 && index < 8 ? colours[index] : colours[0];
    sparkle_circle(args, 0, {{color, 0, layer_for(color)}});
}

void fx_sparkle_circle_kind(const SparkleCircleArgs& args, int kind)
{
    static constexpr std::array<D3DCOLOR, 7> colours = {0x3CC85032, 0x503232C8, 0x3232C832,
                                                        0x32969632, 0x46643296, 0x3CC86432,
                                                        0x503232C8};
    const D3DCOLOR color = kind == 12                 ? 0x3C000000
                           : kind >= 1 && kind <= 7 ? colours[kind - 1]
                                                    : 0x32FFFFFF;
    sparkle_circle(args, 0, {{color, 0, kind == 12 ? layer::blended : layer::added}});
}

Particle fx_ball_blink_line(const GlintArgs& args)
{
    return glint_path(billboard(u"ball_02"), args, ease_random_flicker);
}

Particle fx_cross_flicker_trail(const GlintArgs& args)
{
    return glint_path(trail(u"cross_00"), args, ease_flicker)
        .afterImages(0.10000000149011612, args.life)
        .onTop();
}

void spawn_sparkle_dome(const Vec3& centre, int type, float radius)
{
    const D3DCOLOR color = dome_colour(type);
    constexpr int rings = 30;
    for (int ring = 0; ring < rings; ++ring) {
        const float elevation = static_cast<float>(ring) / rings * pi - pi / 2;
        const double delay = 0.4 * ring / rings;
        for (int i = 0; i < 6; ++i) {
            const float longitude = i * pi / 3;
            const Vec3 at = centre + direction_from_angles(elevation, longitude) * radius;
            sparkle_dot(at, 0.2f * radius, color, 1.6 - delay).delayed(delay);
        }
    }
    blinking_discs(centre, radius, color, 1.2, 0.4, true);
    sounds({u"ef048", u"ef075b"});
    sounds({u"ef228", u"ef109b"}, 0.4);
}

void spawn_sparkle_ring_facing(const Vec3& centre, int type, float radius)
{
    const D3DCOLOR color = facing_ring_colour(type);
    const D3DXMATRIX facing = D3DXMatrixRotationQuaternion(EffectView.Orientation());
    for (int i = 0; i < 60; ++i) {
        const float angle = two_pi * i / 60;
        const Vec3 offset = D3DXVec3TransformNormal({std::sin(angle), std::cos(angle), 0}, facing);
        sparkle_dot(centre + offset * radius, 0.2f * radius, color, 0.6);
    }
    blinking_discs(centre, radius, color, 0.6, 0, false);
}

} // namespace efEffect
