#pragma once

#include "effect/kit/dressing.h"
#include "effect/kit/recipe.h"
#include "effect/kit/space.h"
#include "effect/particles/variants.h"

namespace efEffect {

namespace layer = ::effect_layer;

/// Dresses a particle that is already on its way: start values first, then how they change.
/// Unless told otherwise it is white, of no size, lives a second and is tested against depth.
///
///     billboard(u"ball_03").at(position).life(0.4).size(0.2f).growTo(1, ease_sqrt).fade(0, 0.7f);
///
/// It is a handle, and good until the next update of the effects.
class Particle : public Dressing<Particle, CBillboard> {
public:
    using Dressing::Dressing;

    // How it starts.

    Particle texture(Texture name) const;
    /// Half the width and half the height.
    Particle size(float half) const { return size(half, half); }
    Particle size(float halfWidth, float halfHeight) const;
    Particle pivot(float x, float y) const;
    Particle rotation(float radians) const;
    Particle color(D3DCOLOR argb) const;
    /// Shows one cell of a sheet, counted row by row.
    Particle cell(int index, int columns, int rows) const;
    /// Makes it transparent until its first update. After `color`.
    Particle hidden() const;
    Particle speed(double timeScale) const;
    /// Its update and draw classes.
    Particle classes(std::uint32_t mask) const;

    // How it moves, besides the moves of every `Dressing`.

    Particle ballistic(const Vec3& velocity, const Vec3& acceleration,
                       Easing curve = ease_linear) const;
    /// Around its start, from one (azimuth, elevation, radius) to another.
    Particle orbit(const Vec3& from, const Vec3& to, Easing curve = ease_linear) const;
    Particle bendTo(const Vec3& end, const Vec3& bow, Easing curve = ease_linear) const;
    Particle arcTo(const Vec3& end, const Vec3& lift) const;

    Particle growTo(float half, Easing curve = ease_linear) const;
    Particle stretchTo(float halfWidth, float halfHeight, Easing curve = ease_linear) const;
    Particle pivotTo(float x, float y, Easing curve = ease_linear) const;
    Particle colorTo(D3DCOLOR argb, Easing curve = ease_linear) const;

    Particle sizeTween(const Tween2& tween) const;
    Particle pivotTween(const Tween2& tween) const;
    Particle rotationTween(const Tween1& tween) const;
    Particle colorTween(const Tween4& tween) const;
    float startRotation() const { return t_->start.rotation; }

    // Only for a `primitive`, which otherwise lies flat and turns about the vertical.

    Particle normal(const Vec3& direction) const;
    /// Makes it a streak: its height lies along `direction`, about which it turns to the camera.
    Particle along(const Vec3& direction) const;
    Particle turnsAbout(const Vec3& axis) const;

    /// Only for a `trail`.
    Particle afterImages(double interval, double life) const;

    /// Every particle takes its changes.
    static bool dressable() { return true; }
};

/// A quad that faces the camera.
Particle billboard(Texture texture, int layer = layer::added);
/// A quad in the world.
Particle primitive(Texture texture, int layer = layer::added);
/// A billboard that leaves after-images.
Particle trail(Texture texture, int layer = layer::added);
/// A billboard, and a quad in the world, that play the cells of a sheet.
Particle sprite(Texture texture, const SpriteSheetAnim& sheet, int layer = layer::added);
Particle primitive_sprite(Texture texture, const SpriteSheetAnim& sheet, int layer = layer::added);
/// A quad placed and sized in pixels.
Particle plane_2d(Texture texture, int layer = layer::screen);

} // namespace efEffect
