#pragma once

#include "effect/kit/space.h"
#include "effect/tween.h"

namespace efEffect {

template <class T>
Tween<T> lerp_to(const T& end, Easing curve = ease_linear)
{
    return {.function = tween_lerp<T>, .curve = curve, .p1 = end};
}

/// A rate: the curve is given the age in seconds.
template <class T>
Tween<T> offset_by(const T& perSecond, Easing curve = ease_linear)
{
    return {.function = tween_offset<T>, .curve = curve, .p1 = perSecond};
}

/// What a particle and a model effect are dressed with alike. Both have start values that their
/// current ones copy, a life, a time that is negative while they wait, a depth test and the same
/// kinds of tweens. `Self` adds its own, and says where its rotation is kept.
///
/// "To" and "By" take the whole life; the others are rates, whose curve is given the age in
/// seconds.
///
/// What it starts as (its place, life and texture window) is always taken; what comes after, its
/// start time included, only when `Self::dressable()` says it can be.
template <class Self, class Target>
class Dressing {
public:
    explicit Dressing(Target& target) : t_(&target) {}

    Target* operator->() const { return t_; }
    Target& operator*() const { return *t_; }

    // How it starts.

    Self at(const Vec3& position) const
    {
        t_->now.position = t_->start.position = position;
        return self();
    }
    Self life(double seconds) const
    {
        t_->life = seconds;
        return self();
    }
    Self uv(float u0, float v0, float u1, float v1) const
    {
        t_->now.uv = t_->start.uv = {u0, v0, u1, v1};
        return self();
    }
    Self delayed(double seconds) const { return startAt(-seconds); }
    Self startAt(double time) const
    {
        if (!self().dressable())
            return self();
        t_->time = time;
        return self();
    }
    Self depthTest(bool on) const
    {
        if (!self().dressable())
            return self();
        t_->zEnable = on;
        return self();
    }
    /// Draws it over whatever is in front.
    Self onTop() const { return depthTest(false); }

    // How it changes.

    Self moveTo(const Vec3& end, Easing curve = ease_linear) const
    {
        return positionTween(lerp_to(end, curve));
    }
    /// After `at`.
    Self moveBy(const Vec3& offset, Easing curve = ease_linear) const
    {
        return moveTo(t_->start.position + offset, curve);
    }
    Self velocity(const Vec3& perSecond, Easing curve = ease_linear) const
    {
        return positionTween(offset_by(perSecond, curve));
    }
    Self turnTo(float radians, Easing curve = ease_linear) const
    {
        return self().rotationTween(lerp_to(radians, curve));
    }
    /// After `rotation`.
    Self turnBy(float radians, Easing curve = ease_linear) const
    {
        return turnTo(self().startRotation() + radians, curve);
    }
    Self spin(float perSecond, Easing curve = ease_linear) const
    {
        return self().rotationTween(offset_by(perSecond, curve));
    }
    Self uvTo(const Vec4& window, Easing curve = ease_linear) const
    {
        return uvTween(lerp_to(window, curve));
    }
    Self scroll(float uPerSecond, float vPerSecond) const
    {
        return uvTween(offset_by(Vec4{uPerSecond, vPerSecond, uPerSecond, vPerSecond}));
    }
    /// Fades in until one share of its life, and out from another.
    Self fade(float inUntil, float outFrom, Easing curve = ease_linear) const
    {
        return alphaTween({.function = tween_fade, .curve = curve, .p1 = inUntil, .p2 = outFrom});
    }
    /// From what it starts with (a particle's alpha, a model's factor of 1) to `alpha`.
    Self alphaTo(float alpha, Easing curve = ease_linear) const
    {
        return alphaTween(lerp_to(alpha, curve));
    }

    // Any other tween: `.positionTween({tween_bounce, ease_linear, reach})`.

    Self positionTween(const Tween3& tween) const
    {
        if (!self().dressable())
            return self();
        t_->tweens.position = tween;
        return self();
    }
    Self uvTween(const Tween4& tween) const
    {
        if (!self().dressable())
            return self();
        t_->tweens.uv = tween;
        return self();
    }
    Self alphaTween(const Tween1& tween) const
    {
        if (!self().dressable())
            return self();
        t_->tweens.alpha = tween;
        return self();
    }

protected:
    Target* t_;

private:
    Self self() const { return static_cast<const Self&>(*this); }
};

} // namespace efEffect
