#pragma once

#include "effect/kit/particle.h"

// Flashes, sparks and streaks.

namespace efEffect {

/// The arguments of a burst that has one colour and one size.
struct BurstArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    double delay = 0;
};

struct ShineFlashArgs {
    Vec3 position{};
    D3DCOLOR color = 0; ///< Its alpha is not used.
    float size = 1;
    D3DCOLOR endColor = 0;
    double life = 0.2;
    double delay = 0;
};
/// A star with a bright heart, which only changes its colour.
void fx_shine_flash(const ShineFlashArgs& args);

/// Sixteen sparks thrown up to fall back, of a half size from `smallest` to 0.5.
void throw_sparks(const BurstArgs& args, float smallest);
/// Small sparks thrown up around a flash.
void fx_ball_sparks(const BurstArgs& args);
/// Finer, quicker sparks, without the flash.
void fx_ball_spray(const BurstArgs& args);

/// A spark that shoots out of a point, unseen until its first update.
struct SparkSprayArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF; ///< Its alpha is drawn.
    double life = 0.3;
    float distance = 1;
    float size = 0.2f;
    bool depthTest = true;
};
Particle fx_spark_spray(const SparkSprayArgs& args);

struct FlyingStreakArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float width = 1;
    float height = 1;
    Vec3 direction{};
    float distance = 1;
    double life = 1;
};
Particle fx_flying_streak(const FlyingStreakArgs& args);

/// A ray on the screen that slides along itself, out to `travel` or in from it, in half heights.
struct RayArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float width = 1;
    float height = 1;
    double life = 1;
    float rotation = 0;
    float travel = 1;
};
Particle fx_spark_rise(const RayArgs& args);
Particle fx_spark_fall(const RayArgs& args);

/// A thin line across a point that stretches out to `length` while it thins to nothing, over
/// everything. It lives 0.2 seconds.
struct SlashLineArgs {
    Vec3 position{};
    float length = 70; ///< Half of what the line reaches.
    D3DCOLOR color = 0x786464C8;
    float rotation = 0;  ///< Of the line, on the screen.
    float thickness = 3; ///< Half of it, at the start.
};
Particle fx_slash_line(const SlashLineArgs& args);


/// A cloud of 32 motes that swell as they drift apart, each up to 0.2 seconds late.
struct MoteBurstArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    std::optional<double> delay{}; ///< Starts them all together instead, after the same draws.
};
void fx_mote_burst(const MoteBurstArgs& args);

struct SkyStrikeArgs {
    Texture texture{};
    Vec3 position{};
    float height = 40;
    float width = 0.8f; ///< Of the first bolt; the others have half.
    int count = 3;
    double life = 1;
    double delay = 0;
};
/// Bolts that come straight down on a point.
void fx_sky_strike(const SkyStrikeArgs& args);

/// A disc of sparkles that shoot upwards, one every hundredth of a second.
struct StatusSparklesArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF; ///< Its alpha is taken at 60 percent.
    float size = 1;
    int layer = layer::added;
    double delay = 0;
};
void fx_status_sparkles(const StatusSparklesArgs& args);

struct SparkFountainArgs {
    Texture texture = u"ball_05";
    Vec3 position{};
    float size = 1;   ///< Of a spark, about which each varies.
    float radius = 1; ///< Of the ball they start in.
    float rise = 1;   ///< How fast they are thrown up; gravity is twice that.
    D3DCOLOR color = 0xFFFFFFFF;
    int layer = layer::added;
    int count = 1;
    bool depthTest = true;
    double delay = 0;
};
/// Sparks or stones from a ball about the position, thrown out and up, that fall back.
void fx_spark_fountain(const SparkFountainArgs& args);

} // namespace efEffect
