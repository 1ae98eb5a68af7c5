#include "effect/skill/slash_strikes.h"

#include "effect/skill/heavy_hits.h"
#include "effect/skill/shear_hit.h"
#include "effect/skill/upper_hits.h"
#include "effect/spell/hit_sprays.h"

namespace efEffect {

namespace {

inline constexpr double line_interval = 0.04;

struct StrikeColors {
    D3DCOLOR sparks;
    D3DCOLOR motes;
    D3DCOLOR slash;
    D3DCOLOR glow; ///< Of the heavy strike.
};

constexpr StrikeColors red_strike{0xC8C86432, 0xC8C85032, 0x78C85032, 0x64C85032};
constexpr StrikeColors gold_strike{0xC8969632, 0xC8969632, 0x78969632, 0x64969632};

const StrikeColors& strike_colors(bool variant)
{
    return variant ? gold_strike : red_strike;
}

/// The rings, flash and streaks of the plain strike.
void strike_burst(const Vec3& position, float s)
{
    fx_billboard_grow({.texture = u"circle_30",
                       .position = position,
                       .life = 0.3,
                       .size = 1.5f * s,
                       .color = 0x64C86496,
                       .count = 3,
                       .step = 0.05});
    fx_hit2_ring({.position = position, .color = 0xC8C85032, .size = s, .count = 16});
    fx_hit_pink({.position = position, .size = s, .rotation = 0});
    fx_impact_rings({.position = position, .color = 0xC8C86432, .size = s, .count = 2});
}

} // namespace

bool CMorevaSkill1::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, line_interval)) {
        fx_slash_line(arguments());
        if (++emitted == lines)
            return false;
    }
    return true;
}

void fx_slash_hit(const Vec3& position, float rotation)
{
    fx_hit_combo({.position = position, .size = 6, .rotation = 0});
    fx_impact_rings({.position = position, .color = 0xC85A5AE6, .size = 6, .count = 2});
    fx_hit1_flashes(position, 12);
    fx_ball_sparks({.position = position, .color = 0xC8C86432, .size = 6});
    spawn<CMorevaSkill1>(
        {.position = position, .length = 70, .color = 0x786464C8, .rotation = rotation});
}

void fx_hit1_flashes(const Vec3& position, float size, D3DCOLOR color, double delay)
{
    for (int i = 0; i < 2; ++i) {
        billboard(u"hit1")
            .at(position)
            .life(0.2)
            .color(color)
            .growTo(size, ease_sqrt)
            .fade(0, 0.7f)
            .onTop()
            .delayed(delay + 0.05 * i);
    }
}

void fx_skill_strike(const Vec3& position, bool variant, float size, float length,
                     float rotation)
{
    const StrikeColors& colors = strike_colors(variant);
    fx_ball_sparks({.position = position, .color = colors.sparks, .size = size});
    if (variant)
        fx_heavy_hit({.position = position,
                      .impactSounds = true,
                      .size = size / 2,
                      .reach = 3.0f,
                      .burst = size,
                      .rings = true});
    else
        strike_burst(position, size);
    fx_mote_burst({.position = position, .color = colors.motes, .size = size});
    spawn<CMorevaSkill1>(
        {.position = position, .length = length, .color = colors.slash, .rotation = rotation});
}

void fx_skill_strike_light(const Vec3& position, bool variant, float size)
{
    fx_skill_strike(position, variant, nonzero_or(size, 6), 40, -0.1f);
}

void fx_skill_strike_heavy(const Vec3& position, bool variant, float size)
{
    const float s = nonzero_or(size, 12);
    fx_spark_burst(position, 0, s);
    fx_billboard_grow({.texture = u"circle_11",
                       .position = position,
                       .life = 0.4,
                       .size = 2 * s,
                       .color = strike_colors(variant).glow,
                       .count = 2,
                       .step = 0.05});
    fx_billboard_grow(
        {.texture = u"circle_04", .position = position, .life = 0.4, .size = 4 * s, .color = 0x64FFFFFF});
    sounds({u"ef061", u"sb006"});
    fx_skill_strike(position, variant, s, 80, -0.1f);
}

} // namespace efEffect
