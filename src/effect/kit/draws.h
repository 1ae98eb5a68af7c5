#pragma once

#include "corex/random.h"
#include "effect/kit/space.h"

// The common random draws. Their order is part of an effect's look, and arguments are evaluated in
// no fixed order: so one draw to a statement, to a call of a builder, or to an element in braces.

namespace efEffect {

/// A float from `a` to `b`, in one step of the generator.
float uniform(float a = 0, float b = 1);
/// A double from `a` to `b`, in two steps; lives and delays are mostly drawn so.
double uniform_time(double a, double b);
/// From 0 up to a full turn, in one step.
float random_angle();
/// Whether the next word is odd.
bool random_bit();
/// -1 when the next word is odd, else 1.
float random_sign();
/// The next word modulo `count`.
int random_below(int count);
/// A level direction, in one step.
Vec3 random_heading();
/// A direction from an elevation and then an azimuth, each a full turn times a plain draw, where
/// `random_direction` draws both short of a full turn.
Vec3 plain_random_direction();
/// A point of a level disc, all places being equally likely: the angle is drawn first.
Vec3 random_in_disc(float radius);

} // namespace efEffect
