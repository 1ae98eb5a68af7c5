#include "effect/kit/shape.h"

#include "corex/log.h"
#include "effect/resources.h"
#include "effect/shapes/effect_model.h"

namespace efEffect {

namespace {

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

CEffectModel& new_model(Texture texture, int layer)
{
    auto& model = *new CEffectModel(CEffectModelInit{}, layer, 1.0);
    model.texture = LoadEffectTexture(texture);
    return model;
}

} // namespace

Shape Shape::at(const Vec3& position) const
{
    m_->now.position = m_->start.position = position;
    return *this;
}

Shape Shape::life(double seconds) const
{
    m_->life = seconds;
    return *this;
}

Shape Shape::scale(const Vec3& factors) const
{
    m_->now.scale = m_->start.scale = factors;
    return *this;
}

Shape Shape::rotation(float radians) const
{
    m_->now.angle = m_->start.angle = radians;
    return *this;
}

Shape Shape::uv(float u0, float v0, float u1, float v1) const
{
    m_->now.uv = m_->start.uv = {u0, v0, u1, v1};
    return *this;
}

Shape Shape::colors(D3DCOLOR top, D3DCOLOR bottom) const
{
    m_->now.topColor = m_->start.topColor = top;
    m_->now.bottomColor = m_->start.bottomColor = bottom;
    m_->model.SetColor(top);
    return *this;
}

Shape Shape::alphas(int top, int bottom) const
{
    return colors(with_alpha(m_->start.topColor, top), with_alpha(m_->start.bottomColor, bottom));
}

Shape Shape::ringColors(D3DCOLOR top, D3DCOLOR bottom, Easing curve) const
{
    m_->model.SetRingColorsEased(D3DXCOLOR(top), D3DXCOLOR(bottom), curve);
    return *this;
}

Shape Shape::ringAlphas(int top, int bottom, Easing curve) const
{
    m_->model.SetRingAlphaEased(top, bottom, curve);
    return *this;
}

Shape Shape::along(const Vec3& direction) const
{
    m_->axis = direction;
    m_->axisMode = true;
    return *this;
}

Shape Shape::turnsAbout(const Vec3& axis) const
{
    m_->axis = axis;
    m_->axisMode = false;
    return *this;
}

Shape Shape::facingCamera() const
{
    m_->facesCamera = true;
    return *this;
}

Shape Shape::cullBack() const
{
    m_->cullCCW = true;
    return *this;
}

Shape Shape::depthTest(bool on) const
{
    m_->zEnable = on;
    return *this;
}

Shape Shape::startAt(double time) const
{
    m_->time = time;
    return *this;
}

Shape Shape::moveTo(const Vec3& end, Easing curve) const
{
    return positionTween(lerp_to(end, curve));
}

Shape Shape::moveBy(const Vec3& offset, Easing curve) const
{
    return moveTo(m_->start.position + offset, curve);
}

Shape Shape::velocity(const Vec3& perSecond, Easing curve) const
{
    return positionTween(offset_by(perSecond, curve));
}

Shape Shape::scaleTo(float radius, float height, Easing curve) const
{
    return scaleTo(Vec3{radius, height, radius}, curve);
}

Shape Shape::scaleTo(const Vec3& factors, Easing curve) const
{
    return scaleTween(lerp_to(factors, curve));
}

Shape Shape::turnTo(float radians, Easing curve) const
{
    return rotationTween(lerp_to(radians, curve));
}

Shape Shape::turnBy(float radians, Easing curve) const
{
    return turnTo(m_->start.angle + radians, curve);
}

Shape Shape::spin(float perSecond, Easing curve) const
{
    return rotationTween(offset_by(perSecond, curve));
}

Shape Shape::uvTo(const Vec4& window, Easing curve) const
{
    return uvTween(lerp_to(window, curve));
}

Shape Shape::scroll(float uPerSecond, float vPerSecond) const
{
    return uvTween(offset_by(Vec4{uPerSecond, vPerSecond, uPerSecond, vPerSecond}, ease_linear));
}

Shape Shape::colorsTo(D3DCOLOR top, D3DCOLOR bottom, Easing curve) const
{
    m_->tweens.topColor = lerp_to(unpack_color(top), curve);
    m_->tweens.bottomColor = lerp_to(unpack_color(bottom), curve);
    return *this;
}

Shape Shape::fade(float inUntil, float outFrom, Easing curve) const
{
    return alphaTween({.function = tween_fade, .curve = curve, .p1 = inUntil, .p2 = outFrom});
}

Shape Shape::alphaTo(float factor, Easing curve) const
{
    return alphaTween(lerp_to(factor, curve));
}

Shape Shape::positionTween(const Tween3& tween) const
{
    m_->tweens.position = tween;
    return *this;
}

Shape Shape::scaleTween(const Tween3& tween) const
{
    m_->tweens.scale = tween;
    return *this;
}

Shape Shape::rotationTween(const Tween1& tween) const
{
    m_->tweens.angle = tween;
    return *this;
}

Shape Shape::uvTween(const Tween4& tween) const
{
    m_->tweens.uv = tween;
    return *this;
}

Shape Shape::alphaTween(const Tween1& tween) const
{
    m_->tweens.alpha = tween;
    return *this;
}

Shape Shape::onEnd(std::function<void(CEffectModel&)> action) const
{
    m_->onEnd = [action = std::move(action)](CEffectModel& model) {
        action(model);
        return false;
    };
    return *this;
}

Shape cylinder(Texture texture, const Cylinder& mesh, int layer)
{
    CEffectModel& model = new_model(texture, layer);
    if (!model.model.BuildCylinder(mesh.segments, mesh.top, mesh.bottom))
        debug_printf(u"effect cylinder: no mesh of %d segments", mesh.segments);
    return Shape(model);
}

Shape dome(Texture texture, const Dome& mesh, int layer)
{
    CEffectModel& model = new_model(texture, layer);
    if (!model.model.BuildArcBand(mesh.segments, mesh.rings, mesh.from, mesh.to))
        debug_printf(u"effect dome: no mesh of %d by %d", mesh.segments, mesh.rings);
    return Shape(model);
}

} // namespace efEffect
