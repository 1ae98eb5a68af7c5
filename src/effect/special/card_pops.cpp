#include "effect/special/card_pops.h"

namespace efEffect {

namespace {

constexpr float settled_turn = -pi / 4;

Particle card(const Vec3& position, D3DCOLOR colour, double life)
{
    return billboard(u"fuda", layer::blended).at(position).life(life).color(colour).onTop();
}

} // namespace

D3DCOLOR talisman_card_colour(int kind)
{
    static constexpr D3DCOLOR colours[] = {0xFFFA5A32, 0xFF5A5AFF, 0xFF6EDC6E, 0xFFF0F032,
                                           0xFF7832F0, 0xFFFAA032, 0xFF64B4FA};
    return kind >= 1 && kind <= 7 ? colours[kind - 1] : 0xFFFFFFFF;
}

double fx_talisman_card_pop(const Vec3& position, int kind, float size, bool hit, double delay)
{
    const float h = size;
    const float w = 0.5f * h;
    const D3DCOLOR colour = talisman_card_colour(kind);
    const double settled = 0.7 + delay;

    card(position, colour, 0.7)
        .size(3 * w, 3 * h)
        .rotation(8.6393795f)
        .stretchTo(w, h)
        .turnTo(settled_turn)
        .fade(0.1f, 1.0f)
        .delayed(delay);
    if (hit) {
        const D3DCOLOR glow = with_alpha(colour, 0x80);
        card(position, colour, 0.7).size(w, h).rotation(settled_turn).fade(0, 0.7f).delayed(
            settled);
        card(position, glow, 0.7)
            .size(w, h)
            .rotation(settled_turn)
            .stretchTo(1.4f * w, 1.4f * h, ease_sqrt)
            .fade(0, 0.7f)
            .delayed(settled);
        for (int i = 0; i < 2; ++i)
            fx_billboard_grow({.texture = u"cross_01",
                               .position = position,
                               .life = 0.4,
                               .size = 3 * h,
                               .color = glow,
                               .layer = layer::added})
                .delayed(settled + 0.08 * i);
    } else {
        card(position, colour, 0.8)
            .size(w, h)
            .rotation(settled_turn)
            .moveTo(position - up(1.5f * h), ease_square)
            .turnTo(-pi / 2)
            .fade(0, 0.7f)
            .delayed(settled);
    }
    return settled;
}

void fx_talisman_card_pops(const Vec3& position, int kind, float size, bool hit, int count)
{
    // The closing sound waits for the first card to settle, 0.7 seconds, however many follow it.
    double settled = 0;
    for (int i = 0; i < count; ++i) {
        const double at = fx_talisman_card_pop(position, kind, size, hit, 0.08 * i);
        if (i == 0)
            settled = at;
    }
    sound(u"ef037");
    if (hit) {
        sound({u"ef906", 90}, settled);
        sound(u"ef014", settled);
    } else {
        sound(u"se023", settled);
    }
}

} // namespace efEffect
