#pragma once

#include "effect/kit/kit.h"

// Sparkles: single ones that drift up and out, rings and domes of them, and moving glints.

namespace efEffect {

struct SparkleArgs {
    Vec3 position{};
    float size = 1;
    D3DCOLOR color = 0xFFFFFFFF;
    D3DCOLOR endColor = 0; ///< What it turns into, alpha and all.
    int layer = layer::added;
    double life = 1;
};
Particle fx_sparkle(const SparkleArgs& args);

/// Ten spots at random on a level circle of `radius`.
struct SparkleCircleArgs {
    Vec3 centre{};
    float radius = 1;
    float size = 1; ///< Of each sparkle.
};
void fx_sparkle_circle_orange(const SparkleCircleArgs& args);
void fx_sparkle_circle(const SparkleCircleArgs& args);
void fx_sparkle_circle_pale(const SparkleCircleArgs& args);
void fx_sparkle_circle_deep(const SparkleCircleArgs& args);
/// In one of eight colours; an index outside them takes the first.
void fx_sparkle_circle_indexed(const SparkleCircleArgs& args, int index);
/// In the colour of a kind of blow.
void fx_sparkle_circle_kind(const SparkleCircleArgs& args, int kind);

struct GlintArgs {
    Vec3 end{};
    Vec3 start{};
    D3DCOLOR color = 0xFFFFFFFF;
    double life = 1;
    float size = 1;
};
/// A glint that flickers as it slides to its end.
Particle fx_ball_blink_line(const GlintArgs& args);
/// A cross that flashes as it slides, leaving after-images.
Particle fx_cross_flicker_trail(const GlintArgs& args);

/// A sphere of sparkles that lights up ring by ring from the bottom.
void spawn_sparkle_dome(const Vec3& centre, int type, float radius);
/// A ring of sparkles in the plane of the screen.
void spawn_sparkle_ring_facing(const Vec3& centre, int type, float radius);

} // namespace efEffect
