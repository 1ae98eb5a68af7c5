#pragma once

#include "effect/catalogue/request.h"
#include "effect/kit/kit.h"

// Blows that throw sparks up (or down) through a target: a glow, smoke, sparks on ballistic
// paths, a column of small explosions and a fan of streaks.

namespace efEffect {

struct TwinkleBomArgs {
    Vec3 position{};
    D3DCOLOR color = 0x80C84146;
    float spread = 1; ///< How far its sparks reach.
    double duration = 0.4;
    float size = 1;
};

/// A small explosion, and a shower of sparks in three bursts late in its life.
class CTwinkleBom : public Recipe<TwinkleBomArgs> {
public:
    explicit CTwinkleBom(const Args& args) : Recipe(args) {}

    bool Update(double dt) override;

private:
    bool started_ = false;
};

struct UpperHitArgs {
    Vec3 position{};
    float direction = 0; ///< The side the blow comes from, along x, and how far it leans.
    float size = 1;
    bool upward = true; ///< Else the column falls and there is no smoke.
    bool palette = true;
};

/// What tells the two upper hits apart.
struct UpperHitLook;

/// The upper hit in orange (`palette`) or purple.
class CUpperHitEx : public Recipe<UpperHitArgs> {
public:
    explicit CUpperHitEx(const Args& args);

    bool Update(double dt) override;

    int pillarsEmitted = 0;

protected:
    CUpperHitEx(const Args& args, const UpperHitLook& look);

private:
    void Open();
    void Column(double dt, bool& done);
    void Streaks(double dt);

    const UpperHitLook& look_;
};

struct UpperHit2Args {
    Vec3 position{};
    float size = 1;
    bool palette = true; ///< Blue, else red.
};

/// The larger upper hit, always rising, in blue or red.
class CUpperHitEx2 : public CUpperHitEx {
public:
    using Args = UpperHit2Args;

    explicit CUpperHitEx2(const UpperHit2Args& args);
};

/// The pair of level blue-and-orange rings, 0.07 seconds apart, that the upper and side bursts open
/// with at `at`.
void burst_ring_pair(const Vec3& at, float s);
/// Those bursts' white streaks, from a disc beside `at` by the request's angle `a`, leaning by
/// `lean` times it.
void burst_streaks(const Vec3& at, float s, float a, float lean);
/// Rings, smoke and white streaks.
void fx_upper_hit_burst(const EffectRequest& request);
/// A fan of lightning and a bolt that rises, then the upper hit burst.
void fx_upper_thunder_hit(const EffectRequest& request);

/// Two dozen sparks of a blow, thrown up (or down) on ballistic paths from a disc about the point.
struct HitSparksArgs {
    Vec3 position{};
    D3DCOLOR rgb = 0xC86432; ///< Their alphas are drawn.
    float scale = 1;  ///< Of their sizes and speeds.
    float spread = 1; ///< The radius of the disc.
    float drift = 0;  ///< Sideways along x, in scales.
    float sense = 1;  ///< -1 throws them down.
};
void throw_hit_sparks(const HitSparksArgs& args);

/// A white spark streak of the hit bursts, which slides out along itself by `travel`.
struct HitStreakArgs {
    Vec3 position{};
    int alpha = 0xFF;
    double life = 0.4;
    float halfLength = 1;
    float halfWidth = 0.1f;
    float rotation = 0;
    float travel = 3;
    D3DCOLOR rgb = 0xFFFFFF;
};
Particle hit_streak(const HitStreakArgs& args);

/// How a burst's white streaks are drawn: their life, length and lean, and where they start.
struct StreakFan {
    double shortest;
    double longest;
    float lengthFactor;
    float rotation;
    float tilt; ///< Of the half-length by the rotation, or 0 for none.
    double lateness;
};

/// Twelve streaks by the shared recipe, started on a disc that `origin` lays from (angle, reach).
template <class Origin>
void streak_fan(float w, const StreakFan& fan, Origin origin)
{
    for (int i = 0; i < 12; ++i) {
        const double life = fan.shortest + (fan.longest - fan.shortest) * random_unit();
        const float length = (1.6f + 0.99999988f * uniform()) * fan.lengthFactor;
        const float half = length * w * (1 - fan.tilt * fan.rotation);
        const float width = (0.002f + 0.018f * uniform()) * half;
        const int alpha = 160 + static_cast<int>(xorshift128_next() % 80);
        const float b = random_angle();
        const float d = 3 * uniform();
        const float travel = 2.7f + 0.5f * uniform();
        const Particle streak = hit_streak({.position = origin(b, d),
                                            .alpha = alpha,
                                            .life = life,
                                            .halfLength = half,
                                            .halfWidth = width,
                                            .rotation = fan.rotation,
                                            .travel = travel});
        streak.startAt(-fan.lateness * random_unit());
    }
}

/// Degrees, as the hit bursts convert them.
constexpr float degrees(float angle)
{
    return angle * 0.0174532924f;
}

} // namespace efEffect
