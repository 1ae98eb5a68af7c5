#include "effect/kit/shape.h"

#include "effect/resources.h"
#include "effect/kit/colors.h"
#include "effect/kit/draws.h"
#include "effect/shapes/effect_model.h"

namespace efEffect {

namespace {

/// Textured once its mesh is made; without one, bare or dropped.
Shape finished(CEffectModel& model, bool made, Texture texture, Unbuilt unbuilt)
{
    if (made)
        model.texture = LoadEffectTexture(texture);
    else
        model.discarded = unbuilt == Unbuilt::dropped;
    return Shape(model);
}

} // namespace

Shape Shape::scale(const Vec3& factors) const
{
    t_->now.scale = t_->start.scale = factors;
    return *this;
}

Shape Shape::rotation(float radians) const
{
    t_->now.angle = t_->start.angle = radians;
    return *this;
}

Shape Shape::colors(D3DCOLOR top, D3DCOLOR bottom) const
{
    t_->now.topColor = t_->start.topColor = top;
    t_->now.bottomColor = t_->start.bottomColor = bottom;
    t_->model.SetColor(top);
    return *this;
}

Shape Shape::alphas(int top, int bottom) const
{
    if (!built())
        return *this;
    // Only the alphas: the mesh keeps whatever ring colours it was painted with.
    t_->now.topColor = t_->start.topColor = with_alpha(t_->start.topColor, top);
    t_->now.bottomColor = t_->start.bottomColor = with_alpha(t_->start.bottomColor, bottom);
    t_->model.SetRingAlphaEased(top, bottom, top == bottom ? ease_linear : t_->alphaCurve);
    return *this;
}

Shape Shape::ringColors(D3DCOLOR top, D3DCOLOR bottom, Easing curve) const
{
    if (!built())
        return *this;
    t_->model.SetRingColorsEased(D3DXCOLOR(top), D3DXCOLOR(bottom), curve);
    return *this;
}

Shape Shape::ringAlphas(int top, int bottom, Easing curve) const
{
    if (!built())
        return *this;
    t_->model.SetRingAlphaEased(top, bottom, curve);
    return *this;
}

Shape Shape::along(const Vec3& direction) const
{
    if (!built())
        return *this;
    t_->axis = direction;
    t_->axisMode = true;
    return *this;
}

Shape Shape::turnsAbout(const Vec3& axis) const
{
    if (!built())
        return *this;
    t_->axis = axis;
    t_->axisMode = false;
    return *this;
}

Shape Shape::facingCamera() const
{
    if (!built())
        return *this;
    t_->facesCamera = true;
    return *this;
}

Shape Shape::cullBack() const
{
    if (!built())
        return *this;
    t_->cullCCW = true;
    return *this;
}

Shape Shape::scaleTo(float radius, float height, Easing curve) const
{
    return scaleTo(Vec3{radius, height, radius}, curve);
}

Shape Shape::scaleTo(const Vec3& factors, Easing curve) const
{
    return scaleTween(lerp_to(factors, curve));
}

Shape Shape::scaleTween(const Tween3& tween) const
{
    if (!built())
        return *this;
    t_->tweens.scale = tween;
    return *this;
}

Shape Shape::rotationTween(const Tween1& tween) const
{
    if (!built())
        return *this;
    t_->tweens.angle = tween;
    return *this;
}

Shape Shape::onEnd(std::function<void(CEffectModel&)> action) const
{
    if (!built())
        return *this;
    t_->onEnd = [action = std::move(action)](CEffectModel& model) {
        action(model);
        return false;
    };
    return *this;
}

Shape cylinder(Texture texture, const Cylinder& mesh, int layer, Unbuilt unbuilt)
{
    auto& model = *new CEffectModel(CEffectModelInit{}, layer, 1.0);
    const bool made = model.model.BuildCylinder(mesh.segments, mesh.top, mesh.bottom);
    return finished(model, made, texture, unbuilt);
}

Shape fx_light_column(const Vec3& at, D3DCOLOR color, const LightColumnLook& look, int layer,
                      double life)
{
    constexpr float twentieth_half_turn = 0.15707964f;
    const float spin = two_pi * uniform();
    const D3DCOLOR tint = faded(color, look.alphaFactor);
    return cylinder(look.texture, {.segments = look.segments, .top = look.topRadius, .bottom = 1},
                    layer)
        .at(at)
        .life(life)
        .scale(look.startScale)
        .rotation(spin)
        .color(tint)
        .alphas(0, alpha_of(tint))
        .uv(0, 0, look.uRepeat, 1)
        .scaleTo(look.endScale)
        .turnTo(spin + twentieth_half_turn)
        .fade(0.2f, 0.6f, ease_square);
}

Shape dome(Texture texture, const Dome& mesh, int layer, Unbuilt unbuilt)
{
    auto& model = *new CEffectModel(CEffectModelInit{}, layer, 1.0);
    const bool made = model.model.BuildArcBand(mesh.segments, mesh.rings, mesh.from, mesh.to);
    return finished(model, made, texture, unbuilt);
}

} // namespace efEffect
