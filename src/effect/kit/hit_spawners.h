#pragma once

#include "effect/kit/shape.h"
#include "effect/kit/spark_spawners.h"

// What blows are made of.

namespace efEffect {

struct HitSprayArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    int count = 12;
    float widthFactor = 1;
    double lifeFactor = 1;
    double delay = 0;
};
/// Spikes that fly out level with the ground.
void fx_hit2_spray(const HitSprayArgs& args);
/// Spikes that fly out in the upright x-y plane.
void fx_hit2_ring(const HitSprayArgs& args);

struct HitStreaksArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float width = 1;
    float length = 1;
    int count = 12;
    double lifeFactor = 1;
    double delay = 0;
};
/// Spikes, and softer and longer streaks, that fly out in all directions.
void fx_hit2_streaks(const HitStreaksArgs& args);
void fx_ball_streaks(const HitStreaksArgs& args);

struct ImpactRingsArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF;
    float size = 1;
    int count = 1;
    float flashFactor = 1;
    double delay = 0;
};
/// Two flashes, and `count` pairs of rings.
void fx_impact_rings(const ImpactRingsArgs& args);

struct HitFlashArgs {
    Vec3 position{};
    D3DCOLOR streakColor = 0xFFFFFFFF;
    float size = 1;
    float rotation = 0;
    D3DCOLOR flashColor = 0xFFFFFFFF;
    float stretch = 1;
    bool ring = false; ///< Adds two spikes along the cut.
    double delay = 0;
};
/// A cut across a flash.
void fx_hit_flash(const HitFlashArgs& args);

struct HitPairArgs {
    Vec3 position{};
    float size = 1;
    float rotation = 0;
    float stretch = 1;
    double life = 0.2;
};
/// Two spikes that drive into a point.
void fx_hit2_pair(const HitPairArgs& args);

/// Thirty short bolts that crack out of a point, each up to 0.3 seconds late; they wait for
/// what `delay` is beyond `offset`.
void fx_thunder_cracks(const Vec3& position, float size, double delay, double offset);

struct ColumnModelArgs {
    Vec3 position{};
    D3DCOLOR color = 0xFFFFFFFF; ///< At the foot; the top is clear.
    float width = 1;
    float height = 1;
    float topRadius = 1;
    int layer = layer::added;
    double life = 0.5;
    double delay = 0;
};
/// A cylinder that widens while it shoots up and sinks back again. Only on the blended layer are
/// its back faces drawn.
Shape fx_column_model(const ColumnModelArgs& args);

struct LightTubeArgs {
    Vec3 position{};
    Vec3 axis{0, 1, 0};
    double life = 0.4;
    Vec3 scale{};    ///< Its height runs along the axis.
    Vec3 endScale{};
    Easing curve = ease_sqrt; ///< Of the scale.
    float flashSize = 1;
    double delay = 0;
    bool flashAlone = true; ///< The flash comes also when the band has no mesh.
};
/// A straight band of sky-blue light, rust at its foot, at a random turn, and a flat flash at its
/// foot that opens across the axis: the column of a strong blow. A band without its mesh is gone
/// before it shows.
Shape fx_light_tube(const LightTubeArgs& args);

/// A star in two glows. Answers the star.
Particle spawn_hit_burst(const BurstArgs& args);
void fx_ring_pair(const BurstArgs& args);

} // namespace efEffect
