#include "effect/special/spell_bursts.h"

#include "effect/kit/curves.h"
#include "effect/skill/heal.h"
#include "effect/skill/rising_aura.h"
#include "effect/special/cure_status.h"

#include <array>
#include <cmath>

namespace efEffect {
namespace {

constexpr float two_turns = 12.566371f;

/// A rune disc that grows to twice its size and spins to a stop by 60 % of its life.
void rune_disc(const Vec3& at, float size, Texture texture, int group, D3DCOLOR color, float spin)
{
    billboard(texture, group)
        .at(at)
        .life(2.0)
        .size(size)
        .color(color)
        .sizeTween({.function = tween_lerp2_early,
                    .curve = ease_sqrt,
                    .p1 = {2 * size, 2 * size},
                    .p2 = {0.6f, 0.6f}})
        .rotationTween(
            {.function = tween_lerp1_early, .curve = ease_root8, .p1 = spin * two_turns, .p2 = 0.6f})
        .fade(0.2f, 0.8f)
        .onTop();
}

/// A flat ring of wind of the whirlwind, `delay` late.
void whirl_ring(const Vec3& at, float width, double delay)
{
    const float turn = two_pi * uniform();
    const Particle ring = primitive(u"wind_00", layer::blended)
                              .normal(up(1))
                              .at(at)
                              .life(0.5)
                              .size(width)
                              .rotation(turn)
                              .color(0x3CFFFFFF)
                              .growTo(4 * width, ease_sqrt);
    const float rate = 0.5f + 0.5f * uniform();
    const float sign = random_bit() ? 1.0f : -1.0f;
    ring.spin(sign * rate).fade(0.2f, 0.6f).delayed(delay);
}

/// A cross of the helix, which falls a little and turns while it flickers.
void helix_cross(const Vec3& at, double startTime)
{
    const double life = (0.5f + 0.3f * uniform()) * 2;
    const float half = (0.4f + 0.6f * uniform()) * 0.6f;
    const float turn = two_pi * uniform();
    const Particle cross = billboard(u"cross_00")
                               .at(at)
                               .life(life)
                               .size(half)
                               .rotation(turn)
                               .color(0xC86464C8);
    const float fall = 1 + uniform();
    cross.moveBy(up(-fall), ease_square);
    const float sign = random_sign();
    cross.turnBy(sign * (two_pi - pi * uniform()));
    cross.alphaTo(twinkle_alpha(200), ease_flicker).speed(1.5).startAt(startTime);
}

/// A colour from 0..1 channels, each rounded to a byte.
D3DCOLOR color_of(float red, float green, float blue, float alpha)
{
    return D3DCOLOR_ARGB(channel_byte(alpha), channel_byte(red), channel_byte(green),
                         channel_byte(blue));
}

CUpper& aura(const Vec3& at, D3DCOLOR color, float size, double delay)
{
    CUpper& upper = spawn<CUpper>({.position = at, .color = color, .sounds = false, .size = size});
    upper.delayed(delay);
    return upper;
}

struct SwirlLook {
    bool flat;
    D3DCOLOR color;
    D3DCOLOR glowColor;
};

void swirls(const Vec3& at, const SwirlLook& look, float size, int count, float flare)
{
    constexpr float opening = -1.2566371f;
    constexpr float closing = -4.0840702f;
    // Flat on the ground or facing the viewer, drawn over everything either way.
    const auto quad = [&] {
        return look.flat ? primitive(u"wind_00").onTop() : billboard(u"wind_00").onTop();
    };
    for (int i = 0; i < count; ++i) {
        const double delay = 0.05 * i;
        quad()
            .at(at)
            .life(0.6)
            .size(size)
            .rotation(opening)
            .color(look.color)
            .sizeTween({.function = tween_lerp2_two_stage,
                        .p1 = {2 * size, 2 * size},
                        .p2 = {0.2f, 2 * size}})
            .rotationTween({.function = tween_lerp1_until, .p1 = closing, .p2 = 0.2f})
            .fade(0.1f, 0.7f)
            .delayed(delay);
        const auto glow = [&](D3DCOLOR color) {
            return quad()
                .at(at)
                .life(0.6)
                .size(2 * size)
                .rotation(closing)
                .color(color)
                .fade(0, 0.5f)
                .delayed(delay + 0.12);
        };
        glow(look.glowColor).growTo(3.2f * size);
        if (flare > 0)
            glow(0x50FFFFFF).growTo(2 * size * flare, ease_sqrt);
    }
}

} // namespace

void fx_magic_circle(const Vec3& position, float size)
{
    rune_disc(position, size, u"magic_01", layer::added, 0xDCC86432, 1);
    rune_disc(position, size, u"magic_01", layer::subtracted, 0x78000000, 1);
    rune_disc(position, size, u"magic_02", layer::added, 0xDCC83232, -1);
    rune_disc(position, size, u"magic_02", layer::subtracted, 0x78000000, -1);
    billboard(u"magic_01")
        .at(position)
        .life(0.7)
        .size(2 * size)
        .color(0x50C86432)
        .growTo(2.6f * size, ease_sqrt)
        .fade(0.1f, 0.5f)
        .onTop()
        .delayed(1.2);
    sounds({u"ef096b", u"ef098"});
}

void fx_cure_status_burst(const Vec3& position, float size)
{
    for (int i = 0; i < 100; ++i) {
        const float f = i / 100.0f;
        const float width = (4 + 2 * uniform()) * size;
        for (int j = 0; j < 2; ++j)
            whirl_ring(position + up(12 * f), width, f + 0.3 * j);
    }
    for (int c = 0; c < 30; ++c) {
        const double t0 = 0.05 * c;
        const float strand = two_pi * uniform();
        const float radius = (0.8f + 0.40000004f * uniform()) * 11;
        for (int j = 0; j < 50; ++j) {
            const double t = t0 + 0.007 * j;
            const float height = 12 * static_cast<float>(t / 1.7);
            const float angle = strand + 9.424778f * static_cast<float>(0.003 * j / 1.7);
            Vec3 offset = on_circle(angle, radius);
            if (random_int_in_range(0, INT32_MAX) % 2 == 0)
                offset = -offset; // the second strand
            helix_cross(position + offset + up(height), -t);
        }
    }
    for (int k = 0; k < 2; ++k) {
        spawn<CCureBadStatus>({.position = position + up(3.6000001f * k),
                               .scale = 2 * size,
                               .spread = 16 * size})
            .delayed(0.5 * k);
    }
    sounds({u"ef048", u"ef071", u"ef075"});
    sounds({u"ef108", u"ef112"}, 0.3);
    sound(u"ef121");
}

void fx_rising_aura_burst(const Vec3& position, float size)
{
    const float reach = 16 * size;
    primitive(u"magic_00")
        .normal(up(1))
        .at(position)
        .life(2.5)
        .size(reach)
        .color(0xC8C83232)
        .colorTo(0xC832C832)
        .fade(0.4f, 0.8f);
    // The points of a five-pointed star, in the order they are drawn.
    constexpr std::array star{1.5707964f, 5.3407078f, 2.8274336f, 6.5973449f, 4.0840707f};
    for (int c = 0; c <= 10; ++c) {
        const float f = c / 10.0f;
        const D3DCOLOR color = color_of(200 / 255.0f, (50 + 3 * c) / 255.0f, 50 / 255.0f, 200 / 255.0f);
        for (const float angle : star)
            aura(position + on_circle(angle, reach * f), color, size, 0.5 * f);
    }
    for (int i = 0; i <= 50; ++i) {
        const float angle = pi / 2 + 0.12566371f * i;
        const D3DCOLOR color = color_of((200 - 3 * i) / 255.0f, (50 + 3 * i) / 255.0f,
                                        50 / 255.0f, 200 / 255.0f);
        const Vec3 rim = on_circle(angle, reach);
        aura(position + rim, color, size, 0.04 * i);
        aura(position - rim, color, size, 0.04 * i);
    }
    for (int k = 0; k < 2; ++k)
        sounds({u"ef064", u"ef109", u"ef802"}, 0.15 * k);
    sound(u"ef104");
    sound(u"ef104", 0.5);
}

void fx_wind_swirl(const Vec3& position, D3DCOLOR color, float size, int count, float flare)
{
    const D3DCOLOR glow = with_alpha(color, static_cast<int>(0.4f * alpha_of(color)));
    swirls(position, {.flat = false, .color = color, .glowColor = glow}, size, count, flare);
}

void fx_wind_swirl_flat(const Vec3& position, float size, float flare)
{
    swirls(position, {.flat = true, .color = 0xC8C85032, .glowColor = 0x50C85032}, size, 3, flare);
}

} // namespace efEffect
