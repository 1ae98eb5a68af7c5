#pragma once

#include "effect/kit/particle.h"

#include <functional>

class CEffectModel;

namespace efEffect {

/// Dresses a model effect that is already on its way, as `Particle` does a particle. Unless told
/// otherwise it is white, of scale 1, lives a second, shows both faces and is tested against depth.
class Shape {
public:
    explicit Shape(CEffectModel& model) : m_(&model) {}

    CEffectModel* operator->() const { return m_; }
    CEffectModel& operator*() const { return *m_; }

    // How it starts.

    Shape at(const Vec3& position) const;
    Shape life(double seconds) const;
    Shape scale(float radius, float height) const { return scale({radius, height, radius}); }
    Shape scale(const Vec3& factors) const;
    Shape rotation(float radians) const;
    Shape uv(float u0, float v0, float u1, float v1) const;

    /// The colours that tweens start from. The mesh is painted with the first.
    Shape color(D3DCOLOR both) const { return colors(both, both); }
    Shape colors(D3DCOLOR top, D3DCOLOR bottom) const;
    /// Replaces the alphas of those colours, which `fade` scales. After `color`.
    Shape alphas(int top, int bottom) const;
    /// Paint the mesh itself, from its top ring to its bottom one. After `color`.
    Shape ringColors(D3DCOLOR top, D3DCOLOR bottom, Easing curve = ease_linear) const;
    Shape ringAlphas(int top, int bottom, Easing curve = ease_linear) const;

    /// Lays its height along a direction.
    Shape along(const Vec3& direction) const;
    Shape turnsAbout(const Vec3& axis) const;
    /// Turns its top to the viewer.
    Shape facingCamera() const;
    Shape cullBack() const;
    Shape depthTest(bool on) const;
    Shape onTop() const { return depthTest(false); }
    Shape delayed(double seconds) const { return startAt(-seconds); }
    Shape startAt(double time) const;

    // How it changes.

    Shape moveTo(const Vec3& end, Easing curve = ease_linear) const;
    Shape moveBy(const Vec3& offset, Easing curve = ease_linear) const;
    Shape velocity(const Vec3& perSecond, Easing curve = ease_linear) const;
    Shape scaleTo(float radius, float height, Easing curve = ease_linear) const;
    Shape scaleTo(const Vec3& factors, Easing curve = ease_linear) const;
    Shape turnTo(float radians, Easing curve = ease_linear) const;
    Shape turnBy(float radians, Easing curve = ease_linear) const;
    Shape spin(float perSecond, Easing curve = ease_linear) const;
    Shape uvTo(const Vec4& window, Easing curve = ease_linear) const;
    Shape scroll(float uPerSecond, float vPerSecond) const;
    Shape colorsTo(D3DCOLOR top, D3DCOLOR bottom, Easing curve = ease_linear) const;
    Shape fade(float inUntil, float outFrom, Easing curve = ease_linear) const;
    /// The factor of its alphas, which starts at 1.
    Shape alphaTo(float factor, Easing curve = ease_linear) const;

    Shape positionTween(const Tween3& tween) const;
    Shape scaleTween(const Tween3& tween) const;
    Shape rotationTween(const Tween1& tween) const;
    Shape uvTween(const Tween4& tween) const;
    Shape alphaTween(const Tween1& tween) const;

    /// Runs once, when its life is over.
    Shape onEnd(std::function<void(CEffectModel&)> action) const;

private:
    CEffectModel* m_;
};

/// A band from the height 1 down to 0, with its two radii.
struct Cylinder {
    int segments = 16;
    float top = 1;
    float bottom = 1;
};

/// A part of the unit sphere between two angles from its north pole; the upper half unless told.
struct Dome {
    int segments = 16;
    int rings = 4;
    float from = 0;
    float to = pi / 2;
};

Shape cylinder(Texture texture, const Cylinder& mesh, int layer = layer::added);
Shape dome(Texture texture, const Dome& mesh, int layer = layer::added);

} // namespace efEffect
