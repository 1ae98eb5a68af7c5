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
    auto& added = static_cast<Kind&>(*CVertexMgr::AddPrimitive(std::move(particle)));
    added.texture = LoadEffectTexture(texture);
    return added;
}

CPrimitive& as_primitive(CBillboard& particle)
{
    return static_cast<CPrimitive&>(particle);
}

} // namespace

Particle Particle::texture(Texture name) const
{
    t_->texture = LoadEffectTexture(name);
    return *this;
}

Particle Particle::size(float halfWidth, float halfHeight) const
{
    t_->now.size = t_->start.size = {halfWidth, halfHeight};
    return *this;
}

Particle Particle::pivot(float x, float y) const
{
    t_->now.pivot = t_->start.pivot = {x, y};
    return *this;
}

Particle Particle::rotation(float radians) const
{
    t_->now.rotation = t_->start.rotation = radians;
    return *this;
}

Particle Particle::color(D3DCOLOR argb) const
{
    t_->now.color = t_->start.color = argb;
    t_->startAlpha = alpha_of(argb) / 255.0f;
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
    t_->now.color = with_alpha(t_->now.color, 0);
    return *this;
}

Particle Particle::speed(double timeScale) const
{
    t_->speed = timeScale;
    return *this;
}

Particle Particle::classes(std::uint32_t mask) const
{
    t_->updateMask = spawn_update_mask(mask);
    t_->drawMask = mask;
    return *this;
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

Particle Particle::colorTo(D3DCOLOR argb, Easing curve) const
{
    return colorTween(lerp_to(unpack_color(argb), curve));
}

Particle Particle::sizeTween(const Tween2& tween) const
{
    t_->tweens.size = tween;
    return *this;
}

Particle Particle::pivotTween(const Tween2& tween) const
{
    t_->tweens.pivot = tween;
    return *this;
}

Particle Particle::rotationTween(const Tween1& tween) const
{
    t_->tweens.rotation = tween;
    return *this;
}

Particle Particle::colorTween(const Tween4& tween) const
{
    t_->tweens.color = tween;
    return *this;
}

Particle Particle::normal(const Vec3& direction) const
{
    auto& primitive = as_primitive(*t_);
    primitive.axis = direction;
    primitive.axisMode = true;
    return *this;
}

Particle Particle::along(const Vec3& direction) const
{
    normal(direction);
    as_primitive(*t_).facesCamera = true;
    return *this;
}

Particle Particle::turnsAbout(const Vec3& axis) const
{
    auto& primitive = as_primitive(*t_);
    primitive.axis = axis;
    primitive.axisMode = false;
    return *this;
}

Particle Particle::afterImages(double interval, double life) const
{
    auto& trail = static_cast<CBBAfter&>(*t_);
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
