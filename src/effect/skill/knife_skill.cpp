#include "effect/skill/knife_skill.h"

#include "effect/skill/heavy_hits.h"
#include "effect/skill/slash_strikes.h"

namespace efEffect {

namespace {

constexpr double streak_interval = 0.04;
constexpr D3DCOLOR slash_spark = 0xC8C86432;
constexpr D3DCOLOR slash_ring = 0x64C86496;
constexpr D3DCOLOR pale_ring = 0x50644BC8;
constexpr D3DCOLOR pale_glow = 0x50FFFFFF;
constexpr D3DCOLOR blue_knife = 0xC86464C8;

/// A screen angle in degrees, brought into a turn and mirrored, in radians.
float slash_angle(float degrees, float mirror)
{
    if (degrees < 0)
        degrees += 360;
    if (mirror < 0)
        degrees = 360 - degrees;
    return degrees * 0.017453292f;
}

/// The grown rings of `texture`, `count` of them `step` seconds apart after `delay`.
void rings(Texture texture, const Vec3& position, double life, float size, D3DCOLOR color,
           int count, double step, double delay = 0, int group = layer::added)
{
    fx_billboard_grow({.texture = texture,
                       .position = position,
                       .life = life,
                       .size = size,
                       .color = color,
                       .layer = group,
                       .delay = delay,
                       .count = count,
                       .step = step});
}

/// What a slash and a ring burst share: sparks, rings and a ring of spikes.
void slash_sparks(const Vec3& position, D3DCOLOR ringColor, float size, double delay)
{
    fx_ball_sparks({.position = position, .color = slash_spark, .size = size, .delay = delay});
    rings(u"circle_30", position, 0.3, 1.6f * size, slash_ring, 3, 0.05, delay);
    fx_hit2_ring({.position = position,
                  .color = ringColor,
                  .size = 1.4f * size,
                  .count = 24,
                  .widthFactor = 1.0f,
                  .lifeFactor = 1.2,
                  .delay = delay});
}

/// Rings over darkening rings, and the glows of a shockwave.
void shockwave_rings(const Vec3& position, float size)
{
    rings(u"circle_11", position, 0.4, 2.2f * size, pale_ring, 6, 0.05);
    rings(u"circle_02", position, 0.4, 2.2f * size, 0x80808080, 6, 0.05, 0, layer::subtracted);
    rings(u"circle_04", position, 0.4, 2.6f * size, pale_glow, 4, 0.08);
}

} // namespace

bool CKnifeSkill::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, streak_interval)) {
        billboard(u"ball_03")
            .at(position)
            .life(0.2)
            .size(0, size / 20 * thickness)
            .rotation(rotation)
            .color(color)
            .stretchTo(size, 0)
            .fade(0.1f, 0.7f)
            .onTop();
        if (++emitted_ == streak_count)
            return false;
    }
    return true;
}

void fx_slash_rings(const Vec3& position, float size)
{
    rings(u"circle_11", position, 0.4, 2.2f * size, pale_ring, 3, 0.05);
    rings(u"circle_04", position, 0.4, 2.6f * size, pale_glow, 2, 0.08);
}

D3DCOLOR knife_tint(D3DCOLOR color, int fifths)
{
    return with_alpha(color, fifths * static_cast<int>(alpha_of(color) / 5));
}

void fx_knife_hit(const Vec3& position, D3DCOLOR color, float size)
{
    rings(u"circle_11", position, 0.4, 1.6f * size, half_alpha(color), 2, 0.05);
    fx_hit1_flashes(position, 1.6f * size, knife_tint(color, 4), 0);
    fx_hit2_streaks({.position = position,
                     .color = slash_spark,
                     .width = 0.1f,
                     .length = 0.8f * size,
                     .lifeFactor = 1.0});
    spawn<CKnifeSkill>({.position = position,
                        .color = knife_tint(color, 3),
                        .rotation = -0.1f,
                        .thickness = 1.0f,
                        .size = 6 * size});
    sounds({u"ef908", u"sb020"});
}

void fx_knife_hit_blue(const Vec3& position, float size)
{
    fx_knife_hit(position, blue_knife, size);
}

void fx_knife_slash(const Vec3& position, D3DCOLOR color, float size, float knifeSize,
                    float rotation)
{
    slash_sparks(position, half_alpha(color), size, 0);
    fx_mote_burst({.position = position, .color = color, .size = size});
    spawn<CKnifeSkill>({.position = position,
                        .color = knife_tint(color, 3),
                        .rotation = rotation,
                        .thickness = 1.0f,
                        .size = knifeSize});
}

void fx_knife_slash_burst(const Vec3& position, D3DCOLOR color, float size, float rotation)
{
    fx_slash_rings(position, size);
    sounds({u"ef909", u"ef933", u"ef044", u"ef703"});
    fx_knife_slash(position, color, size, 7.5f * size, rotation);
}

void fx_knife_slash_burst_angled(const Vec3& position, float size, float degrees, float mirror)
{
    fx_knife_slash_burst(position, blue_knife, size, slash_angle(degrees, mirror));
}

void fx_knife_slash_burst_gold(const Vec3& position, float size, float degrees, float mirror)
{
    fx_knife_slash_burst(position, 0xDCC85032, size, slash_angle(degrees, mirror));
}

void fx_knife_burst(const Vec3& position, float size)
{
    fx_slash_rings(position, size);
    sounds({u"ef909", u"ef933", u"ef044", u"ef703"});
    slash_sparks(position, half_alpha(blue_knife), size, 0);
    fx_mote_burst({.position = position, .color = blue_knife, .size = size});
}

void fx_knife_ring_burst(const Vec3& position, float size, double delay)
{
    slash_sparks(position, 0x646464C8, size, delay);
    fx_mote_burst({.position = position, .color = blue_knife, .size = size, .delay = delay});
}

void fx_shockwave_burst(const Vec3& position, float size)
{
    shockwave_rings(position, size);
    fx_red_blast_sprays(position, size);
    sounds({u"sb005", u"sb001", u"sb006", u"ef933", u"ef044", u"ef703"});
}

void fx_knife_shockwave(const Vec3& position, float size)
{
    shockwave_rings(position, size);
    for (int i = 0; i < 2; ++i)
        fx_knife_slash(position, 0xC8643296, size, 7.5f * size, -1.6707964f);
    sounds({u"sb006", u"ef908", u"ef909", u"ef933", u"ef044", u"ef703"});
}

} // namespace efEffect
