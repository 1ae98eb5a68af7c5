#include "effect/skill/impacts.h"

#include "effect/skill/rotate_hit.h"
#include "effect/skill/slash_strikes.h"
#include "effect/skill/upper_hits.h"
#include "effect/spell/explosions.h"
#include "effect/spell/hit_sprays.h"

#include <cmath>

namespace efEffect {

namespace {

inline constexpr double shots_until = 0.25;
inline constexpr double down_hit_lasting = 0.5;
inline constexpr double shot_interval = 0.01;
inline constexpr double dir_ring_interval = 0.07;
inline constexpr double dir_cone_interval = 0.04;

} // namespace

CWaveImpact::CWaveImpact(const Args& args) : Recipe(args)
{
    Ring();
    ++ringsMade;
}

void CWaveImpact::Ring()
{
    fx_ring_model_tinted({.position = position,
                          .innerColor = colorA,
                          .size = size,
                          .outerColor = colorB,
                          .vExtent = 1,
                          .life = ringLife});
}

bool CWaveImpact::Update(double dt)
{
    for ([[maybe_unused]] const Tick tick : ticks(dt, ringInterval)) {
        Ring();
        if (++ringsMade >= ringCount)
            return false;
    }
    return true;
}

CDownHitEx::CDownHitEx(const Args& args) : Recipe(args)
{
    const float s = size;
    fx_ring_model_tinted({.position = position,
                          .innerColor = 0xA06464C8,
                          .size = 13 * s,
                          .outerColor = 0xC8C85032,
                          .vExtent = 1,
                          .life = 0.9});
    spawn<CExplode>({.centre = position + up(0.7f * s),
                     .endRadius = 2.24f * s,
                     .sphere = false,
                     .color = 0x00C85032,
                     .classes = effect_class::all,
                     .depthTest = true,
                     .duration = 1.0,
                     .size = 1.4f * s,
                     .startRadius = 0});
    // Debris thrown up to fall back.
    throw_hit_sparks({.position = position, .rgb = 0xC86432, .scale = s / 2, .spread = s});
    sounds({u"ef073", u"ef060", u"ef061"});
    if (s >= large)
        sounds({u"ef803", u"ef078b"});
}

bool CDownHitEx::Update(double dt)
{
    if (size < large)
        return false;
    if (time - dt < shots_until) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, shot_interval)) {
            const double life = 0.4 + 0.1 * random_unit();
            const float v = (1.6f + 0.99999988f * uniform()) * 1.6f;
            const float r = uniform();
            const float length = (0.45f + 0.3f * r * r) * v * 0.7f * size;
            const float width = (0.01f + 0.09f * uniform()) * length;
            const D3DCOLOR color = random_alpha(0xC84146, 160, 80);
            const float travel = (3 + 3 * uniform()) * v;
            const float theta = random_angle();
            const float lift = 5 + 5 * uniform();
            const Vec3 way = normalized({std::cos(theta), lift, std::sin(theta)});
            fx_flying_streak({.position = position + on_circle(theta, size),
                              .color = color,
                              .width = width,
                              .height = length,
                              .direction = way,
                              .distance = travel,
                              .life = life});
        }
    }
    return time < down_hit_lasting;
}

CDirImpact::CDirImpact(const Args& args) : Recipe(args)
{
    const float L = length;
    fx_flame_cone({.from = position + 0.5f * L * direction,
                   .to = position + 2 * L * direction,
                   .scale = {0.3f * L, -0.5f * L, 0.3f * L},
                   .endScale = {0, -2 * L, 0},
                   .direction = direction,
                   .life = 0.56});
    sounds({u"ef073", u"ef044"});
}

bool CDirImpact::Update(double dt)
{
    if (ringsEmitted < rings) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, dir_ring_interval)) {
            if (!Ring())
                return false;
            if (++ringsEmitted == rings)
                break;
        }
    }
    for ([[maybe_unused]] const Tick tick : ticks(dt, dir_cone_interval)) {
        if (!Cone())
            return false;
        if (++conesEmitted == cones)
            return false;
    }
    return true;
}

bool CDirImpact::Ring()
{
    const float L = length;
    const Vec3 at = position + 0.2f * L * direction;
    const float turn = two_pi * uniform();
    // The flat ring narrows into a spike along the direction.
    const Shape ring =
        cylinder(u"effect01", {.segments = 16, .top = 1, .bottom = 1}, layer::added,
                 Unbuilt::dropped);
    if (!ring.built())
        return false;
    ring.at(at)
        .life(0.4)
        .scale({0.5f * L, 0, 0.5f * L})
        .rotation(turn)
        .color(0xFF6464C8)
        .uv(0, 0.01f, 3, 0.8f)
        .scaleTo({0, 3 * L, 0}, ease_sqrt)
        .uvTo({0, 0, 1, 1}, ease_sqrt)
        .fade(0.3f, 0.6f)
        .ringColors(0x006464C8, 0x006464C8)
        .alphas(30, 60)
        .along(direction);
    primitive(u"circle_11")
        .at(at)
        .life(0.4)
        .color(0x646464C8)
        .normal(direction)
        .growTo(0.65f * L, ease_sqrt)
        .fade(0.2f, 0.3f);
    return true;
}

bool CDirImpact::Cone()
{
    // Each later cone starts further out and narrower, and slides back as it widens.
    const float L = length;
    const auto i = static_cast<float>(conesEmitted);
    const float out = (i + 2) * L / 8;
    const float c = (12 - i) / 12;
    return fx_flame_cone({.from = position + (out + 0.4f * L) * direction,
                          .to = position + out * direction,
                          .scale = {0.2f * L * c, -8 * c, 0.2f * L * c},
                          .endScale = {1.2f * L * c, -2 * c, 1.2f * L * c},
                          .direction = direction,
                          .bottom = 0.6f,
                          .life = 0.4})
        .built();
}

void fx_barrage_hit(const Vec3& position, float size)
{
    const float s = nonzero_or(size, 6);
    for (int j = 1; j <= 3; ++j) {
        const float radius = static_cast<float>(j) * s;
        const double delay = 0.15 * j;
        const float phase = j == 2 ? pi / 8 : 0;
        for (int k = 0; k < 8; ++k) {
            const Vec3 at = position + on_circle(static_cast<float>(k) * pi / 4 + phase, radius);
            fx_hit_red_ring({.position = at, .size = 0.7f * s, .rotation = 0, .delay = delay});
            fx_impact_rings({.position = at,
                             .color = 0xDCC85032,
                             .size = 0.7f * s,
                             .count = 2,
                             .delay = delay});
        }
    }
    fx_hit_red_ring({.position = position, .size = s, .rotation = 0});
    fx_impact_rings({.position = position, .color = 0xDCC85032, .size = s, .count = 2});
    spawn<CDownHitEx>({.position = position, .size = 0.5f * s});
}

void fx_burst_hit(const Vec3& position, float size)
{
    const float s = size;
    fx_hit1_flashes(position, 2 * s);
    fx_ball_sparks({.position = position, .color = 0xC8C86432, .size = s});
    fx_billboard_grow({.texture = u"circle_30",
                       .position = position,
                       .life = 0.3,
                       .size = 1.5f * s,
                       .color = 0x64C86496,
                       .count = 3,
                       .step = 0.05});
    fx_hit2_spray({.position = position,
                   .color = 0x64C86496,
                   .size = 2.5f * s,
                   .count = 16,
                   .widthFactor = 1,
                   .lifeFactor = 1.2});
    fx_mote_burst({.position = position, .color = 0xC8C86496, .size = s});
    for (const double late : {0.0, 0.1}) {
        fx_ring_model({.position = position,
                       .innerColor = 0x32C86496,
                       .size = 5 * s,
                       .outerColor = 0x64C86496,
                       .vExtent = 0.4f,
                       .life = 0.6})
            .delayed(late);
    }
    sounds({u"ef061", u"sb006", u"sb023"});
}

} // namespace efEffect
