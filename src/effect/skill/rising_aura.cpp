#include "effect/skill/rising_aura.h"

namespace efEffect {
namespace {

SparklePalette ring_palette;
SparklePalette streak_palette;

} // namespace

CUpper::CUpper(const Args& args, double startTime) : Recipe(args, {.startTime = startTime})
{
    if (heightScale == 0)
        heightScale = 1;
    if (Args::sounds)
        efEffect::sounds({u"ef064", u"ef109", u"ef802"});
}

bool CUpper::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.05))
        Ring();
    for ([[maybe_unused]] const Tick tick : ticks(dt, 0.005)) {
        Streak();
        if (++emitted_ == streak_count_)
            return false;
    }
    return true;
}

D3DCOLOR CUpper::PaletteColor(SparklePalette& palette) const
{
    return particleLayer == layer::added ? palette(color) : color;
}

void CUpper::Ring()
{
    const float spin = two_pi * uniform();
    const D3DCOLOR tint = scale_alpha(PaletteColor(ring_palette), 0.8f);
    cylinder(u"effect09", {.segments = 12, .top = 1.5f, .bottom = 1}, particleLayer)
        .at(position)
        .life(0.3)
        .scale({0.7f * size, 4 * size * heightScale, 0.7f * size})
        .rotation(spin)
        .color(tint)
        .alphas(0, alpha_of(tint))
        .uv(0, 0, 3, 1)
        .scaleTo({size, 0, size})
        .turnTo(spin + pi / 20)
        .fade(0.2f, 0.6f);
}

void CUpper::Streak()
{
    const float h = (0.4f + 0.4f * uniform()) * size;
    const float q = 0.3f + 0.7f * uniform();
    const float angle = random_angle();
    const D3DCOLOR tint = PaletteColor(streak_palette);
    const Vec3 start = position + on_circle(angle, q * size);
    const Particle streak =
        primitive(u"ball_02", particleLayer).at(start).life(0.3).size(0.6f * h, 2 * h).color(tint);
    const float rise = (1 + 0.5f * uniform()) * size * heightScale;
    const Vec3 apex = position + on_circle(angle, 1.25f * q * size) + up(rise);
    const Vec3 end = start + (apex - start) * 3;
    streak.moveTo(end).fade(0.2f, 0.8f).along(normalized(end - start));
}

CUpper& fx_rising_aura(const Vec3& position, float size, D3DCOLOR color)
{
    return spawn<CUpper>({.position = position, .color = color, .size = size});
}

void fx_shadow_aura_triple(const Vec3& position, float size, float heightScale, D3DCOLOR color)
{
    for (int i = 0; i < 3; ++i) {
        for (const D3DCOLOR tint : {0xC8000000u, color}) {
            new CUpper({.position = position,
                        .color = tint,
                        .heightScale = heightScale,
                        .sounds = false,
                        .particleLayer = layer::blended,
                        .size = size},
                       -0.3 * i);
        }
    }
}

} // namespace efEffect
