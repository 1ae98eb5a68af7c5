#include "effect/skill/skill_hit.h"

#include <array>
#include <cmath>

namespace efEffect {

namespace {

inline constexpr double rings_open_at = 0.01;
inline constexpr double ring_interval = 0.08;
inline constexpr double streak_interval = 0.015;
/// The streaks are placed as if they came a hundredth of a second apart.
inline constexpr double streak_spacing = 0.01;
inline constexpr double column_until = 0.3;
inline constexpr double spark_interval = 0.045;
/// The sparks are placed where the rings of their step would be.
inline constexpr double spark_spacing = 0.08;
inline constexpr float cone_turn = 0.7853982f;
/// One grid cell in world units.
inline constexpr float cell = 5;
inline constexpr double line_step = 0.15;

} // namespace

CSkillHit10::CSkillHit10(const Args& args) : Recipe(args), length(12 * args.width) {}

float CSkillHit10::progress(double moment)
{
    return static_cast<float>(std::min(lasting, moment) / lasting);
}

bool CSkillHit10::Update(double dt)
{
    const double before = time - dt;
    if (crossed(dt, rings_open_at)) {
        ConeRings();
        if (withSounds)
            sounds({u"se910", u"se911", u"ef060", u"ef073", u"ef704"});
    }
    for (const Tick tick : ticks(dt, ring_interval))
        if (!ShockRing(progress(before + ring_interval * tick.index)))
            return false;
    for (const Tick tick : ticks(dt, streak_interval))
        Streak(progress(before + streak_spacing * tick.index));
    if (time < column_until) {
        for ([[maybe_unused]] const Tick tick : ticks(dt, ring_interval))
            if (!Column())
                return false;
    }
    for (const Tick tick : ticks(dt, spark_interval))
        Sparks(progress(before + spark_spacing * tick.index));
    return time < lasting;
}

void CSkillHit10::ConeRings()
{
    const float L = length;
    for (const float sense : {1.0f, -1.0f}) {
        const Shape ring = cylinder(u"effect06", {.segments = 16, .top = 1.4f, .bottom = 0.1f})
                               .at(position + 0.8f * direction)
                               .life(0.42)
                               .scale({0, -2, 0})
                               .color(0x64C83232)
                               .uv(0, 0, 4, 1);
        // A ring without its mesh stays bare, and draws nothing for the turn it would have had.
        if (!ring.built())
            continue;
        const float turn = sense * uniform() * cone_turn;
        ring.scaleTo({L, -2, L}, ease_sqrt)
            .turnTo(turn)
            .fade(0.3f, 0.4f)
            .ringColors(0x00C83232, 0x00FFFFFF)
            .alphas(100, 50)
            .along(direction);
    }
}

bool CSkillHit10::ShockRing(float p)
{
    const float turn = two_pi * uniform();
    const float reach = 0.9f * p * length;
    const float left = std::sqrt(1 - p);
    const Shape ring = cylinder(u"effect06", {.segments = 16, .top = 1.0f, .bottom = 0.4f},
                                layer::added, Unbuilt::dropped);
    if (!ring.built())
        return false;
    ring.at(position + reach * direction)
        .life(0.37)
        .scale({0, -1, 0})
        .rotation(turn)
        .color(0x641E91FF)
        .uv(0, 0, 6, 1)
        .scaleTo({left * length, -1, left * length}, ease_sqrt)
        .fade(0.35f, 0.4f)
        .ringColors(0x001E91FF, 0x00FFFFFF)
        .alphas(100, 150)
        .along(direction);
    primitive(u"circle_11")
        .at(position + (reach - 0.2f * width) * direction)
        .life(0.37)
        .color(0xC83232C8)
        .normal(direction)
        .growTo(7.2f * left * width, ease_sqrt)
        .fade(0.35f, 0.4f);
    return true;
}

void CSkillHit10::Streak(float p)
{
    const float turn = two_pi * uniform();
    const double life = (0.3 + 0.7 * random_unit()) * std::sqrt(1 - p);
    const auto alpha = static_cast<D3DCOLOR>(100 + xorshift128_next() % 50);
    primitive(u"wind_00")
        .at(position + 0.9f * p * length * direction)
        .life(life)
        .rotation(turn)
        .color(alpha << 24 | 0xC83232)
        .normal(direction)
        .growTo(0.75f * length, ease_sqrt)
        .fade(0.2f, 0.45f);
}

bool CSkillHit10::Column()
{
    const float L = length;
    return fx_light_tube({.position = position,
                          .axis = direction,
                          .life = 0.29,
                          .scale = {0.35f * L, 0, 0.35f * L},
                          .endScale = {0, 2 * L, 0},
                          .curve = ease_sqrt,
                          .flashSize = 0.4f * L,
                          .flashAlone = false})
        .built();
}

void CSkillHit10::Sparks(float p)
{
    const Vec3 point = position + 0.9f * p * length * direction;
    for (int i = 0; i < 8; ++i) {
        const double life = 0.2 + 0.15 * random_unit();
        const float half = 0.25f + 0.1f * uniform();
        fx_spark_spray({.position = point,
                        .color = 0xFFC86432,
                        .life = life,
                        .distance = 0.5f * length,
                        .size = half,
                        .depthTest = true});
    }
}

CSkillHit10& fx_skill_hit10_burst(const Vec3& position, float size, double delay)
{
    fx_primitive_grow({.texture = u"circle_04",
                       .position = position,
                       .life = 0.4,
                       .size = 2 * size,
                       .color = 0x64FFFFFF,
                       .delay = delay,
                       .count = 2,
                       .step = 0.08});
    CSkillHit10& burst = spawn<CSkillHit10>(
        {.position = position, .direction = {0, 1, 0}, .width = 0.1f * size, .withSounds = true});
    burst.time = -delay;
    return burst;
}

void fx_skill_hit10_ring(const Vec3& position, float size)
{
    for (int i = 0; i < 6; ++i)
        fx_skill_hit10_burst(position + size * on_circle(i * 1.0471976f), 0.7f * size, 0.3);
    fx_skill_hit10_burst(position, size, 0);
    sound(u"ef933");
    sounds({u"ef933", u"ef073", u"ef704"}, 0.3);
    // Flat rings opening on the ground under the middle burst.
    fx_opening_rings({.position = position, .size = 2 * size, .color = 0x64C86432, .flat = true});
}

void fx_skill_hit10_line(const Vec3& position, float size)
{
    constexpr std::array<float, 4> narrowing = {1.0f, 0.8f, 0.7f, 0.6f};
    fx_skill_hit10_burst(position, size, 0);
    for (int i = 1; i <= 3; ++i) {
        const float width = 0.1f * size * narrowing[i];
        for (const float side : {1.0f, -1.0f}) {
            spawn<CSkillHit10>({.position = position + Vec3{side * cell * i, 0, 0},
                                .direction = {0, 1, 0},
                                .width = width,
                                .withSounds = i == 1})
                .time = -line_step * i;
        }
    }
    sound(u"ef933");
}

CSkillHit1::CSkillHit1(const Args& args) : Recipe(args), length(7 * args.size)
{
    if (size >= large)
        fx_ring_model({.position = position,
                       .innerColor = 0xA06464C8,
                       .size = 30 * size,
                       .outerColor = 0xC8C86432,
                       .vExtent = 1,
                       .life = 0.7});
}

bool CSkillHit1::Update(double)
{
    const float L = length;
    for (const float sense : {-1.0f, 1.0f}) {
        const float turn = two_pi * uniform();
        // A ring without its mesh ends the hit before anything more of it is made.
        const Shape ring = cylinder(u"effect06", {.segments = 16, .top = 1.0f, .bottom = 0.3f},
                                    layer::added, Unbuilt::dropped);
        if (!ring.built())
            return false;
        ring.at(position)
            .life(0.25)
            .scale({0.3f * L, 0, 0.3f * L})
            .rotation(turn)
            .color(colour)
            .uv(0, 0, 5, 0.75f)
            .scaleTo({L, 0, L}, ease_sqrt)
            .spin(sense * 0.31415927f)
            .fade(0.2f, 0.6f)
            .alphas(alpha_of(colour), 0)
            .along(EffectView.viewDirection)
            .onTop();
    }
    billboard(u"circle_18")
        .at(position)
        .life(0.25)
        .color(colour)
        .growTo(0.6f * L, ease_root4)
        .fade(0.2f, 0.65f)
        .onTop();
    for (int i = 0; i < 10; ++i) {
        const double life = 0.4 + 0.1 * random_unit();
        const float half = 0.3f + 0.2f * uniform();
        fx_spark_spray({.position = position,
                        .color = sparkColour,
                        .life = life,
                        .distance = L,
                        .size = half,
                        .depthTest = false});
    }
    // A five-pointed star at a random turn; the streaks keep their width whatever the size.
    const float turn = two_pi * uniform();
    for (int k = 0; k < 5; ++k) {
        billboard(u"ball_05")
            .at(position)
            .life(0.3)
            .size(0.3f, 0)
            .pivot(0, 0.8f)
            .rotation(turn + 1.2566371f * k)
            .color(opaque(colour))
            .stretchTo(0.3f, 1.1f * L, ease_square)
            .pivotTo(0, 1.2f, ease_square)
            .fade(0, 0.7f)
            .onTop();
    }
    return false;
}

} // namespace efEffect
