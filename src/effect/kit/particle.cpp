#include "effect/kit/particle.h"

#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/resources.h"

#include <memory>

namespace efEffect {

namespace {

/// Hands a new particle to its layer's batch and gives it its picture.
template <class Kind>
Kind& add(Texture texture, int layer)
{
    auto particle = std::make_unique<Kind>(CBillboardInit{}, layer, 1.0);
    particle->now.size = particle->start.size = {0, 0};
    auto& added = static_cast<Kind&>(CVertexMgr::AddPrimitive(std::move(particle)));
    added.texture = LoadEffectTexture(texture);
    return added;
}

template <class T>
Tween<T> lerp_to(const T& end, Easing curve)
{
    return {.function = tween_lerp<T>, .curve = curve, .p1 = end};
}

template <class T>
Tween<T> offset_by(const T& perSecond, Easing curve)
{
    return {.function = tween_offset<T>, .curve = curve, .p1 = perSecond};
}

CPrimitive& as_primitive(CBillboard& particle)
{
    return static_cast<CPrimitive&>(particle);
}

} // namespace

Particle Particle::texture(Texture name) const
{
    p_->texture = LoadEffectTexture(name);
    return *this;
}

Particle Particle::at(const Vec3& position) const
{
    p_->now.position = p_->start.position = position;
    return *this;
}

Particle Particle::life(double seconds) const
{
    p_->life = seconds;
    return *this;
}

Particle Particle::size(float halfWidth, float halfHeight) const
{
    p_->now.size = p_->start.size = {halfWidth, halfHeight};
    return *this;
}

Particle Particle::pivot(float x, float y) const
{
    p_->now.pivot = p_->start.pivot = {x, y};
    return *this;
}

Particle Particle::rotation(float radians) const
{
    p_->now.rotation = p_->start.rotation = radians;
    return *this;
}

Particle Particle::color(D3DCOLOR argb) const
{
    p_->now.color = p_->start.color = argb;
    p_->startAlpha = alpha_of(argb) / 255.0f;
    return *this;
}

Particle Particle::uv(float u0, float v0, float u1, float v1) const
{
    p_->now.uv = p_->start.uv = {u0, v0, u1, v1};
    return *this;
}

Particle Particle::cell(int index, int columns, int rows) const
{
    const float width = 1.0f / columns;
    const float height = 1.0f / rows;
    const float u = static_cast<float>(index % columns) * width;
    const float v = static_cast<float>(index / columns) * height;
    return uv(u, v, u + width, v + height);
}

Particle Particle::hidden() const
{
    p_->now.color = with_alpha(p_->now.color, 0);
    return *this;
}

Particle Particle::startAt(double time) const
{
    p_->time = time;
    return *this;
}

Particle Particle::speed(double timeScale) const
{
    p_->speed = timeScale;
    return *this;
}

Particle Particle::depthTest(bool on) const
{
    p_->zEnable = on;
    return *this;
}

Particle Particle::classes(std::uint32_t mask) const
{
    p_->updateMask = spawn_update_mask(mask);
    p_->drawMask = mask;
    return *this;
}

Particle Particle::moveTo(const Vec3& end, Easing curve) const
{
    return positionTween(lerp_to(end, curve));
}

Particle Particle::moveBy(const Vec3& offset, Easing curve) const
{
    return moveTo(p_->start.position + offset, curve);
}

Particle Particle::velocity(const Vec3& perSecond, Easing curve) const
{
    return positionTween(offset_by(perSecond, curve));
}

Particle Particle::ballistic(const Vec3& velocity, const Vec3& acceleration, Easing curve) const
{
    return positionTween(
        {.function = tween_ballistic, .curve = curve, .p1 = velocity, .p2 = acceleration});
}

Particle Particle::orbit(const Vec3& from, const Vec3& to, Easing curve) const
{
    return positionTween({.function = tween_orbit, .curve = curve, .p1 = from, .p2 = to});
}

Particle Particle::bendTo(const Vec3& end, const Vec3& bow, Easing curve) const
{
    return positionTween({.function = tween_bend, .curve = curve, .p1 = end, .p2 = bow});
}

Particle Particle::arcTo(const Vec3& end, const Vec3& lift) const
{
    return positionTween({.function = tween_arc_fall, .p1 = end, .p2 = lift});
}

Particle Particle::growTo(float half, Easing curve) const
{
    return stretchTo(half, half, curve);
}

Particle Particle::stretchTo(float halfWidth, float halfHeight, Easing curve) const
{
    return sizeTween(lerp_to(Vec2{halfWidth, halfHeight}, curve));
}

Particle Particle::pivotTo(float x, float y, Easing curve) const
{
    return pivotTween(lerp_to(Vec2{x, y}, curve));
}

Particle Particle::turnTo(float radians, Easing curve) const
{
    return rotationTween(lerp_to(radians, curve));
}

Particle Particle::turnBy(float radians, Easing curve) const
{
    return turnTo(p_->start.rotation + radians, curve);
}

Particle Particle::spin(float perSecond, Easing curve) const
{
    return rotationTween(offset_by(perSecond, curve));
}

Particle Particle::colorTo(D3DCOLOR argb, Easing curve) const
{
    return colorTween(lerp_to(unpack_color(argb), curve));
}

Particle Particle::fade(float inUntil, float outFrom, Easing curve) const
{
    return alphaTween({.function = tween_fade, .curve = curve, .p1 = inUntil, .p2 = outFrom});
}

Particle Particle::alphaTo(float alpha, Easing curve) const
{
    return alphaTween(lerp_to(alpha, curve));
}

Particle Particle::uvTo(const Vec4& window, Easing curve) const
{
    return uvTween(lerp_to(window, curve));
}

Particle Particle::scroll(float uPerSecond, float vPerSecond) const
{
    return uvTween(offset_by(Vec4{uPerSecond, vPerSecond, uPerSecond, vPerSecond}, ease_linear));
}

Particle Particle::positionTween(const Tween3& tween) const
{
    p_->tweens.position = tween;
    return *this;
}

Particle Particle::sizeTween(const Tween2& tween) const
{
    p_->tweens.size = tween;
    return *this;
}

Particle Particle::pivotTween(const Tween2& tween) const
{
    p_->tweens.pivot = tween;
    return *this;
}

Particle Particle::rotationTween(const Tween1& tween) const
{
    p_->tweens.rotation = tween;
    return *this;
}

Particle Particle::colorTween(const Tween4& tween) const
{
    p_->tweens.color = tween;
    return *this;
}

Particle Particle::alphaTween(const Tween1& tween) const
{
    p_->tweens.alpha = tween;
    return *this;
}

Particle Particle::uvTween(const Tween4& tween) const
{
    p_->tweens.uv = tween;
    return *this;
}

Particle Particle::normal(const Vec3& direction) const
{
    auto& primitive = as_primitive(*p_);
    primitive.axis = direction;
    primitive.axisMode = true;
    return *this;
}

Particle Particle::along(const Vec3& direction) const
{
    normal(direction);
    as_primitive(*p_).facesCamera = true;
    return *this;
}

Particle Particle::turnsAbout(const Vec3& axis) const
{
    auto& primitive = as_primitive(*p_);
    primitive.axis = axis;
    primitive.axisMode = false;
    return *this;
}

Particle Particle::afterImages(double interval, double life) const
{
    auto& trail = static_cast<CBBAfter&>(*p_);
    trail.interval = interval;
    trail.afterLife = life;
    return *this;
}

Particle billboard(Texture texture, int layer)
{
    return Particle(add<CBillboard>(texture, layer));
}

Particle primitive(Texture texture, int layer)
{
    return Particle(add<CPrimitive>(texture, layer));
}

Particle trail(Texture texture, int layer)
{
    return Particle(add<CBBAfter>(texture, layer));
}

Particle sprite(Texture texture, const SpriteSheetAnim& sheet, int layer)
{
    auto& particle = add<CBBSprite>(texture, layer);
    static_cast<SpriteSheetAnim&>(particle) = sheet;
    return Particle(particle);
}

Particle primitive_sprite(Texture texture, const SpriteSheetAnim& sheet, int layer)
{
    auto& particle = add<CPRSprite>(texture, layer);
    static_cast<SpriteSheetAnim&>(particle) = sheet;
    return Particle(particle);
}

Particle plane_2d(Texture texture, int layer)
{
    return Particle(add<C2DPlane>(texture, layer));
}

} // namespace efEffect
