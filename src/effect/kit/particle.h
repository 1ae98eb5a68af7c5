#pragma once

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
class Particle {
public:
    explicit Particle(CBillboard& particle) : p_(&particle) {}

    CBillboard* operator->() const { return p_; }
    CBillboard& operator*() const { return *p_; }

    // How it starts.

    Particle texture(Texture name) const;
    Particle at(const Vec3& position) const;
    Particle life(double seconds) const;
    /// Half the width and half the height.
    Particle size(float half) const { return size(half, half); }
    Particle size(float halfWidth, float halfHeight) const;
    Particle pivot(float x, float y) const;
    Particle rotation(float radians) const;
    Particle color(D3DCOLOR argb) const;
    Particle uv(float u0, float v0, float u1, float v1) const;
    /// Shows one cell of a sheet, counted row by row.
    Particle cell(int index, int columns, int rows) const;
    /// Makes it transparent until its first update. After `color`.
    Particle hidden() const;

    Particle delayed(double seconds) const { return startAt(-seconds); }
    Particle startAt(double time) const;
    Particle speed(double timeScale) const;
    Particle depthTest(bool on) const;
    /// Draws it over whatever is in front.
    Particle onTop() const { return depthTest(false); }
    /// Its update and draw classes.
    Particle classes(std::uint32_t mask) const;

    // How it moves. "To" and "By" take the whole life; the others are rates, whose curve is given
    // the age in seconds.

    Particle moveTo(const Vec3& end, Easing curve = ease_linear) const;
    /// After `at`.
    Particle moveBy(const Vec3& offset, Easing curve = ease_linear) const;
    Particle velocity(const Vec3& perSecond, Easing curve = ease_linear) const;
    Particle ballistic(const Vec3& velocity, const Vec3& acceleration,
                       Easing curve = ease_linear) const;
    /// Around its start, from one (azimuth, elevation, radius) to another.
    Particle orbit(const Vec3& from, const Vec3& to, Easing curve = ease_linear) const;
    Particle bendTo(const Vec3& end, const Vec3& bow, Easing curve = ease_linear) const;
    Particle arcTo(const Vec3& end, const Vec3& lift) const;

    Particle growTo(float half, Easing curve = ease_linear) const;
    Particle stretchTo(float halfWidth, float halfHeight, Easing curve = ease_linear) const;
    Particle pivotTo(float x, float y, Easing curve = ease_linear) const;
    Particle turnTo(float radians, Easing curve = ease_linear) const;
    /// After `rotation`.
    Particle turnBy(float radians, Easing curve = ease_linear) const;
    Particle spin(float perSecond, Easing curve = ease_linear) const;
    Particle colorTo(D3DCOLOR argb, Easing curve = ease_linear) const;
    /// Fades in until one share of its life, and out from another.
    Particle fade(float inUntil, float outFrom, Easing curve = ease_linear) const;
    /// From 0 to 1.
    Particle alphaTo(float alpha, Easing curve = ease_linear) const;
    Particle uvTo(const Vec4& window, Easing curve = ease_linear) const;
    Particle scroll(float uPerSecond, float vPerSecond) const;

    // Any other tween: `.positionTween({tween_bounce, ease_linear, reach})`.

    Particle positionTween(const Tween3& tween) const;
    Particle sizeTween(const Tween2& tween) const;
    Particle pivotTween(const Tween2& tween) const;
    Particle rotationTween(const Tween1& tween) const;
    Particle colorTween(const Tween4& tween) const;
    Particle alphaTween(const Tween1& tween) const;
    Particle uvTween(const Tween4& tween) const;

    // Only for a `primitive`, which otherwise lies flat and turns about the vertical.

    Particle normal(const Vec3& direction) const;
    /// Makes it a streak: its height lies along `direction`, about which it turns to the camera.
    Particle along(const Vec3& direction) const;
    Particle turnsAbout(const Vec3& axis) const;

    /// Only for a `trail`.
    Particle afterImages(double interval, double life) const;

private:
    CBillboard* p_;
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
