#include "effect/skill/combo.h"

#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

float ease_rise_hold_fall(double x)
{
    if (x < 0.15)
        return static_cast<float>(std::sqrt(x / 0.15));
    if (x < 0.6)
        return 1;
    return static_cast<float>(1 - (x - 0.6) / 0.4);
}

CCombo::CCombo(const Args& args) : Recipe(args), centre_(args.position + up(0.3f)) {}

bool CCombo::Update(double dt)
{
    if (!started_) {
        started_ = true;
        Disc();
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.02))
        Streak();
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.1)) {
        if (ringsEmitted_ == pulse_count_)
            break;
        Pulse();
        ++ringsEmitted_;
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.07)) {
        if (wavesEmitted_ == wave_count_)
            break;
        Wave();
        ++wavesEmitted_;
    }
    return ringsEmitted_ < pulse_count_;
}

void CCombo::Disc() const
{
    primitive(u"circle_02", particleLayer)
        .at(centre_)
        .life(2 * duration_)
        .size(2 * size)
        .color(opaque(coreColor))
        .fade(0.1f, 0.7f);
    if (soundOn)
        sound(u"ef802");
}

void CCombo::Streak() const
{
    const double life = (0.4 + 0.2 * uniform_time(0, 1)) * duration_;
    const float halfWidth = (0.02f + 0.04f * uniform()) * size;
    const float halfHeight = (0.8f + 0.8f * uniform()) * size;
    const float k = 0.7f + 0.2f * uniform();
    const float angle = random_angle();
    const float alpha = 0.6f + 0.4f * uniform();
    const Vec3 start = centre_ + on_circle(angle, k * size);
    const Particle streak = primitive(u"effect06", particleLayer)
                                .at(start)
                                .life(life)
                                .size(halfWidth, halfHeight)
                                .color(with_alpha(waveColor, channel_byte(alpha)));
    const float rise = (2 + uniform()) * size;
    const Vec3 end = centre_ + on_circle(angle, 1.25f * k * size) + up(rise);
    streak.moveTo(end).fade(0.2f, 0.8f).along(normalized(end - start));
}

void CCombo::Pulse() const
{
    fx_primitive_grow_fast({.texture = u"circle_18",
                            .position = centre_,
                            .life = duration_,
                            .size = 1.6f * size,
                            .color = coreColor,
                            .layer = particleLayer});
    fx_light_column(centre_, coreColor,
           {.texture = u"effect09",
            .segments = 12,
            .topRadius = 1.5f,
            .startScale = {0.7f * size, 4 * size, 0.7f * size},
            .endScale = {size, 0, size},
            .alphaFactor = 0.8f,
            .uRepeat = 3},
           particleLayer, duration_);
}

void CCombo::Wave() const
{
    const float reach = 2.6f * size;
    fx_ground_circle({.position = centre_,
                      .life = duration_,
                      .startSize = reach * 0.3f * 1.6f,
                      .endSize = reach * 1.6f,
                      .color = waveColor,
                      .layer = particleLayer});
    fx_light_column(centre_, waveColor,
           {.texture = u"effect09",
            .segments = 24,
            .topRadius = 1.3f,
            .startScale = {0.78f * size, 2 * size, 0.78f * size},
            .endScale = {reach, 0.5f * size, reach},
            .alphaFactor = 0.625f,
            .uRepeat = 4},
           particleLayer, duration_);
}

void fx_star_flash(const Vec3& position, D3DCOLOR color, float scale)
{
    const auto flash = [&](Texture texture, D3DCOLOR tint, float rotation) {
        return billboard(texture).at(position).life(1.0).rotation(rotation).color(tint).onTop();
    };
    flash(u"cross_01", color, pi / 4)
        .stretchTo(1.2f * scale, 1.2f * scale, ease_rise_hold_fall)
        .fade(0.1f, 0.6f);
    for (const float rotation : {pi / 4, -pi / 4}) {
        flash(u"shine_00", color, rotation)
            .stretchTo(0.3f * scale, scale, ease_rise_hold_fall)
            .fade(0.1f, 0.6f);
    }
    flash(u"circle_01", with_alpha(color, alpha_of(color) / 3), 0)
        .size(0.2f * scale)
        .growTo(0.3f * scale, ease_rise_hold_fall)
        .fade(0.1f, 0.6f);
    flash(u"ring00", with_alpha(0xFFFFFF, alpha_of(color) / 2), 0)
        .life(0.9)
        .size(0.8f * scale)
        .growTo(0.9f * scale, ease_rise_hold_fall)
        .fade(0.3f, 0.6f)
        .delayed(0.05);
    sound(u"ef906");
}

namespace {

D3DCOLOR charge_color(int variant)
{
    switch (variant) {
    case 1: return 0x64C85050;
    case 2: return 0x646464C8;
    case 3: return 0x5064FA14;
    case 4: return 0x64969632;
    case 5: return 0x78643296;
    case 6: return 0x64C86432;
    default: return 0xC8FFFFFF;
    }
}

} // namespace

void fx_charge_flash(const Vec3& position, int variant)
{
    const D3DCOLOR color = charge_color(variant);
    for (int i = 0; i < 3; ++i) {
        for (const float size : {26.6f, 13.3f}) {
            fx_billboard_grow({.texture = u"circle_04",
                               .position = position,
                               .life = 0.4,
                               .size = size,
                               .color = color,
                               .delay = 0.06 * i});
        }
    }
    for (const D3DCOLOR gathering : {0x78FFFFFFu, 0x78FFFFFFu, color}) {
        spawn<CConcentrate>({.centre = position,
                             .color = gathering,
                             .layer = layer::added,
                             .duration = 0.15f,
                             .interval = 0.005f,
                             .lengthScale = 63,
                             .widthScale = 0.2f});
    }
    sounds({{u"ef906", 88}, u"ef802"});
}

ComboColors combo_aura_colors(int variant)
{
    switch (variant) {
    case 1: return {0xC8C86432, 0x78C83232};
    case 4: return {0xC8969632, 0x78502814};
    case 5: return {0xC8643296, 0x7828143C};
    case 7: return {0xC86464C8, 0x783232C8};
    default: return {0xC832C832, 0x78145014};
    }
}

} // namespace efEffect
