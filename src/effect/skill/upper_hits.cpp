#include "effect/skill/upper_hits.h"

#include "effect/shapes/lightning.h"
#include "effect/spell/smoke_emitters.h"

#include <cmath>

namespace efEffect {

namespace {

inline constexpr double column_interval = 0.05;
inline constexpr double streak_interval = 0.01;
inline constexpr double streaks_until = 0.25;
inline constexpr int sparks = 24;

struct UpperHitColors {
    D3DCOLOR glow;
    D3DCOLOR spark; ///< Its alpha is drawn.
    D3DCOLOR twinkle;
    D3DCOLOR streak; ///< Likewise.
};

constexpr UpperHitColors orange{0xC8C86432, 0xC86432, 0x80C84146, 0xC84146};
constexpr UpperHitColors purple{0xC8643296, 0x643296, 0x80964B96, 0x964B96};
constexpr UpperHitColors blue{0xC86464C8, 0x6464C8, 0x804641C8, 0x4641C8};

} // namespace

struct UpperHitLook {
    float glowSize;
    float smokeDivisor; ///< The smoke stands the size over this above the point, ...
    float smokeSize;    ///< ... and is as wide as that height times this.
    D3DCOLOR smokeColor;
    float sparkShare; ///< Of the size, that scales the sparks.
    float sparkSpread;
    float rise;       ///< Of the column, in sizes.
    Easing riseCurve;
    float burstSize;  ///< Of the first twinkle burst, in sizes, ...
    float burstShrink; ///< ... and what it loses by the top.
    float streakWidth;
    UpperHitColors on; ///< With the palette flag,
    UpperHitColors off; ///< and without.
    std::initializer_list<Cue> cues;
};

namespace {

const UpperHitLook upper_hit{3,    8,      8,     0xA0F0F0F0, 0.25f, 0.5f,   1.5f,
                             ease_sqrt, 0.75f, 0.4f, 0.35f, orange, purple,
                             {u"ef073", u"ef060", u"ef061", u"ef064", u"ef933"}};
const UpperHitLook upper_hit2{10,          3,        6,    0xA0C8C8C8, 0.5f, 1, 3,
                              ease_linear, 1.5f,     0.8f, 0.7f,       blue, orange,
                              {u"ef073", u"ef060", u"ef061", u"ef803", u"ef064", u"ef077"}};

} // namespace

Particle hit_streak(const HitStreakArgs& args)
{
    return fx_spark_rise({.position = args.position,
                          .color = with_alpha(args.rgb, args.alpha),
                          .width = args.halfWidth,
                          .height = args.halfLength,
                          .life = args.life,
                          .rotation = args.rotation,
                          .travel = args.travel});
}

void throw_hit_sparks(const HitSparksArgs& args)
{
    const float q = args.scale;
    for (int i = 0; i < sparks; ++i) {
        const float angle = random_angle();
        const float away = uniform() * args.spread;
        const float half = (0.15f + 0.35f * uniform()) * q;
        const D3DCOLOR color = random_alpha(args.rgb, 140, 115);
        const double life = 0.8 + 0.4 * random_unit();
        const Particle spark = billboard(u"ball_02")
                                   .at(args.position + on_circle(angle, away))
                                   .life(life)
                                   .size(half)
                                   .color(color);
        const Vec3 d = random_direction();
        const float k = 1.8f - 1.4f * uniform();
        const float m = (1 + uniform()) * q;
        const float g = 7 + 7 * uniform();
        const Vec3 velocity{q * (args.drift + m * k * d.x), q * (k * d.y + args.sense * g * q),
                            q * m * k * d.z};
        spark.ballistic(velocity, up(-15 * q)).fade(0, 0.7f);
    }
}

bool CTwinkleBom::Update(double dt)
{
    if (!started_) {
        started_ = true;
        for (int i = 0; i < 2; ++i) {
            const float turn = two_pi * uniform();
            billboard(u"explo_00")
                .at(position)
                .life(duration)
                .size(0.5f * size)
                .rotation(turn)
                .color(color)
                .growTo(size, ease_sqrt)
                .fade(0.2f, 0.7f)
                .onTop();
        }
    }
    if (time >= static_cast<double>(0.6f) * duration) {
        const double interval = static_cast<double>(0.15f) * duration;
        for ([[maybe_unused]] const Tick tick : ticks(dt, interval)) {
            for (int i = 0; i < 20; ++i) {
                const Vec3 d = random_direction();
                const float reach = std::sqrt(uniform()) * spread;
                const float s = (0.05f + 0.35f * uniform()) * size;
                billboard(u"ball_02")
                    .at(position + d * (0.5f * reach))
                    .life(0.6 * duration)
                    .size(0.5f * s)
                    .color(color)
                    .moveTo(position + d * (0.9f * reach))
                    .growTo(s, ease_sqrt)
                    .fade(0.1f, 0.7f)
                    .onTop();
            }
        }
    }
    return time < static_cast<double>(0.9f) * duration;
}

CUpperHitEx::CUpperHitEx(const Args& args) : CUpperHitEx(args, upper_hit) {}

CUpperHitEx::CUpperHitEx(const Args& args, const UpperHitLook& look) : Recipe(args), look_(look)
{
    Open();
}

void CUpperHitEx::Open()
{
    const UpperHitColors& colors = palette ? look_.on : look_.off;
    fx_billboard_grow_fast({.texture = u"circle_11",
                            .position = position,
                            .life = 0.7,
                            .size = look_.glowSize * size,
                            .color = colors.glow});
    if (upward) {
        const float lift = size / look_.smokeDivisor;
        spawn_smoke(position + up(lift), look_.smokeColor, lift * look_.smokeSize);
    }

    // Thrown along the side of the blow, up with the column or down with it.
    const float side = upward ? 0.7f : 1.0f;
    throw_hit_sparks({.position = position,
                      .rgb = colors.spark,
                      .scale = look_.sparkShare * size,
                      .spread = look_.sparkSpread * size,
                      .drift = direction * size * side,
                      .sense = upward ? 1.0f : -1.0f});
    sounds(look_.cues);
}

bool CUpperHitEx::Update(double dt)
{
    bool done = false;
    Column(dt, done);
    if (done)
        return false;
    if (time - dt < streaks_until)
        Streaks(dt);
    return true;
}

void CUpperHitEx::Column(double dt, bool& done)
{
    const UpperHitColors& colors = palette ? look_.on : look_.off;
    const float lean = upward ? 0.55f : 1.5f;
    const float sense = upward ? 1.0f : -1.0f;
    const double before = time - dt;
    for ([[maybe_unused]] const Tick tick : ticks(dt, column_interval)) {
        // The bursts made so far and the time before this update both carry it on.
        const auto p = static_cast<float>(2 * (column_interval * pillarsEmitted + before));
        const Vec3 point = position + Vec3{direction * size * lean * p,
                                           sense * look_.rise * size * look_.riseCurve(p), 0};
        const float b = size * (look_.burstSize - look_.burstShrink * p);
        spawn<CTwinkleBom>(
            {.position = point, .color = colors.twinkle, .spread = 1.1f * b, .duration = 0.4, .size = b});
        if (p >= 1) {
            done = true;
            return;
        }
        ++pillarsEmitted;
    }
}

void CUpperHitEx::Streaks(double dt)
{
    const UpperHitColors& colors = palette ? look_.on : look_.off;
    const float w = look_.streakWidth * size;
    const float lean = degrees(upward ? 20.0f : 140.0f) * direction;
    for ([[maybe_unused]] const Tick tick : ticks(dt, streak_interval)) {
        const double life = 0.4 + 0.1 * random_unit();
        const float length = (1.6f + 0.99999988f * uniform()) * 1.6f;
        const auto u = static_cast<double>(uniform());
        const auto v = static_cast<float>(u * u);
        const float half = (1 - 0.39999998f * v) * length * w;
        const float width = (0.002f + 0.018f * uniform()) * half;
        const int alpha = 160 + static_cast<int>(xorshift128_next() % 80);
        const float tilt = random_bit() ? -0.62831855f : 0.62831855f;
        const float travel = 2.7f + 0.5f * uniform();
        hit_streak({.position = position,
                    .alpha = alpha,
                    .life = life,
                    .halfLength = half,
                    .halfWidth = width,
                    .rotation = lean + tilt * v,
                    .travel = travel,
                    .rgb = colors.streak});
    }
}

CUpperHitEx2::CUpperHitEx2(const UpperHit2Args& args)
    : CUpperHitEx({.position = args.position, .direction = 0, .size = args.size, .upward = true,
                   .palette = args.palette},
                  upper_hit2)
{
}

void burst_ring_pair(const Vec3& at, float s)
{
    for (const double late : {0.0, 0.07}) {
        fx_ring_model_tinted({.position = at,
                              .innerColor = 0x506464C8,
                              .size = 3 * s,
                              .outerColor = 0x64C85032,
                              .vExtent = 1,
                              .life = 0.4})
            .delayed(late);
    }
}

void burst_streaks(const Vec3& at, float s, float a, float lean)
{
    streak_fan(0.35f * s, {0.4, 0.5, 1.6f, degrees(a * lean), 0.39999998f, 0.2},
               [&](float b, float d) {
                   return at + Vec3{1.5f * a + d * std::cos(b), 0, d * std::sin(b)};
               });
}

void fx_upper_hit_burst(const EffectRequest& request)
{
    const float s = request.scale;
    const float a = request.angle();
    const Vec3 at = request.position + up(0.3f);
    burst_ring_pair(at, s);
    spawn_smoke(at + up(0.125f * s), 0xA0F0F0F0, 0.8f * s);
    burst_streaks(at, s, a, 25);
    sounds({u"ef061", u"ef933"});
}

void fx_upper_thunder_hit(const EffectRequest& request)
{
    const float s = request.scale;
    const float a = request.angle();
    const float rise = request.param1;
    const int riseSegments = request.param1.truncated() / 2;
    const double delay = request.param2;
    const Vec3 from{request.position.x + s * a, request.position.y, request.position.z - 1};
    fx_shine_flash({.position = from,
                    .color = 0x00C86432,
                    .size = 1.5f * s,
                    .endColor = 0x00C83232,
                    .life = 0.5,
                    .delay = delay});
    for (int k = 1; k <= 3; ++k) {
        const float theta = static_cast<float>(k) * 0.39269909f;
        for (const float sense : {-1.0f, 1.0f}) {
            const float length = 4 + 2 * uniform();
            const Vec3 to = from + Vec3{sense * std::sin(theta) * length,
                                        (std::cos(theta) + 0.7f) * length, 0};
            CLightningRun& run = NewLightningRun({.texture = u"thunder_04",
                                                  .from = from,
                                                  .via = midpoint(from, to),
                                                  .to = to,
                                                  .width = 0.1f * s,
                                                  .jitter = 0.4f * s,
                                                  .segments = real_to_int(1.5f * s),
                                                  .life = 0.3,
                                                  .tail = 0.35f * s,
                                                  .taper = true,
                                                  .depthTest = false});
            run.delayed(delay);
        }
    }
    const Vec3 top = from + up(rise);
    for (const float width : {0.175f, 0.075f, 0.075f}) {
        NewLightningRun({.texture = u"thunder_04",
                         .from = from,
                         .via = from + up(rise / 2),
                         .to = top,
                         .width = width * s,
                         .jitter = 0.45f * s,
                         .segments = riseSegments,
                         .life = 0.02 * rise,
                         .tail = rise / 10,
                         .taper = true})
            .delayed(delay);
    }
    sounds({u"ef153", u"ef931"});
    fx_upper_hit_burst(request);
}

} // namespace efEffect
