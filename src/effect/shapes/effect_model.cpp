#include "effect/shapes/effect_model.h"

#include "device/graphics/application.h"
#include "device/graphics/guards.h"
#include "effect/particles/variants.h"
#include "effect/view_snapshot.h"
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace pellmar::graphic;

std::uint32_t scaled_alpha(D3DCOLOR color, float factor)
{
    const float alpha = alpha_of(color) * factor;
    return alpha >= 255 ? 255 : alpha > 0 ? static_cast<std::uint32_t>(alpha) : 0;
}

D3DXCOLOR to_color(const D3DXVECTOR4& rgba)
{
    return {rgba.x, rgba.y, rgba.z, rgba.w};
}

/// Puts the device's clip plane back when a scope ends.
class ClipPlaneGuard {
public:
    explicit ClipPlaneGuard(const D3DXPLANE& plane)
        : saved_(D3DApp::Device().GetClipPlane()), enable_(D3DRS_CLIPPLANEENABLE, 1)
    {
        D3DApp::Device().SetClipPlane(plane);
    }
    ClipPlaneGuard(const ClipPlaneGuard&) = delete;
    ClipPlaneGuard& operator=(const ClipPlaneGuard&) = delete;
    ~ClipPlaneGuard() { D3DApp::Device().SetClipPlane(saved_); }

private:
    D3DXPLANE saved_;
    device_render_state_guard enable_;
};

} // namespace

CEffectModel::CEffectModel(const CEffectModelInit& init, int group, double life)
    : CEffect(group, effect_class::ordinary, effect_class::ordinary, 0, RegisterMode::by_group),
      start(init), now(init), life(life)
{
    model.color = init.topColor;
}

bool CEffectModel::Update(double)
{
    if (discarded)
        return false;
    if (time >= life)
        return onEnd ? onEnd(*this) : false;
    const TweenTime at{time, life};
    tweens.position.apply(now.position, start.position, at);
    tweens.scale.apply(now.scale, start.scale, at);
    tweens.angle.apply(now.angle, start.angle, at);
    tweens.uv.apply(now.uv, start.uv, at);
    TweenColors(at);
    TweenAlpha(at);
    return true;
}

void CEffectModel::TweenColors(TweenTime at)
{
    if (!tweens.topColor && !tweens.bottomColor)
        return;
    D3DXVECTOR4 top = unpack_color(start.topColor);
    D3DXVECTOR4 bottom = unpack_color(start.bottomColor);
    tweens.topColor.apply(top, unpack_color(start.topColor), at);
    tweens.bottomColor.apply(bottom, unpack_color(start.bottomColor), at);
    const D3DCOLOR topColor = pack_color(top);
    const D3DCOLOR bottomColor = pack_color(bottom);
    if (topColor == now.topColor && bottomColor == now.bottomColor)
        return;
    now.topColor = topColor;
    now.bottomColor = bottomColor;
    if (topColor == bottomColor)
        model.SetColor(topColor);
    else
        model.SetRingColorsEased(to_color(top), to_color(bottom), colorCurve);
}

void CEffectModel::TweenAlpha(TweenTime at)
{
    if (!tweens.alpha)
        return;
    float factor = 1;
    tweens.alpha.apply(factor, 1.0f, at);
    const std::uint32_t top = scaled_alpha(start.topColor, factor);
    const std::uint32_t bottom = scaled_alpha(start.bottomColor, factor);
    if (top == static_cast<std::uint32_t>(alpha_of(now.topColor)) &&
        bottom == static_cast<std::uint32_t>(alpha_of(now.bottomColor)))
        return;
    model.SetRingAlphaEased(static_cast<int>(top), static_cast<int>(bottom),
                            top == bottom ? ease_linear : alphaCurve);
    now.topColor = with_alpha(now.topColor, top);
    now.bottomColor = with_alpha(now.bottomColor, bottom);
}

D3DXMATRIX CEffectModel::WorldMatrix() const
{
    D3DXQUATERNION turn = axis_rotation(axis, axisMode, now.angle);
    if (facesCamera) {
        const D3DXVECTOR3 toViewer = -EffectView.viewDirection;
        const D3DXVECTOR3 cross = D3DXVec3Cross({0, 1, 0}, toViewer);
        const float sine = D3DXVec3Length(cross);
        if (sine > 1e-3f) {
            const float angle = std::atan2(sine, D3DXVec3Dot({0, 1, 0}, toViewer));
            turn = D3DXQuaternionMultiply(turn, D3DXQuaternionRotationAxis(cross / sine, angle));
        }
    }
    return D3DXMatrixTransformation(now.scale, turn, now.position);
}

D3DXMATRIX CEffectModel::TextureMatrix() const
{
    const D3DXVECTOR4& uv = now.uv;
    D3DXMATRIX matrix = D3DXMatrixScaling(uv.z - uv.x, uv.w - uv.y, 1);
    // Texture coordinates of two components are moved by the third row.
    matrix._31 = uv.x;
    matrix._32 = uv.y;
    return matrix;
}

bool CEffectModel::Draw()
{
    if (discarded || !D3DApp::GetDevice())
        return true;
    const world_transform_guard world(WorldMatrix());
    const device_stage_state_guard flags(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    const transform_guard textureTransform(D3DTS_TEXTURE0);
    D3DApp::SetTransform(D3DTS_TEXTURE0, TextureMatrix());
    const texture_stage_guard unbind;
    D3D_SetTexture(0, texture.get());
    const device_render_state_guard cull(D3DRS_CULLMODE, cullCCW ? D3DCULL_CCW : D3DCULL_NONE);
    const device_render_state_guard depth(D3DRS_ZENABLE, zEnable ? 1 : 0);
    const device_sampler_state_guard addressU(0, D3DSAMP_ADDRESSU, addressMode);
    const device_sampler_state_guard addressV(0, D3DSAMP_ADDRESSV, addressMode);
    if (clipPlane) {
        const ClipPlaneGuard clip(*clipPlane);
        model.DrawBuffers();
    } else {
        model.DrawBuffers();
    }
    return true;
}

void CEffectModel::Shatter(float speed, double shardLife) const
{
    model.Shatter({speed, shardLife, texture, group, WorldMatrix(), TextureMatrix()});
}
