#include "effect/view_snapshot.h"

#include "device/graphics/application.h"
#include "platform/math/quaternion.h"

#include <algorithm>
#include <cmath>

namespace {

/// Pixels that one world unit spans at depth 1, along the width.
float unit_scale(const D3DXMATRIX& p, float halfWidth)
{
    const float shear = p._34 != 0 ? p._31 / p._34 : 0.0f;
    const float w = p._24 + p._14 + 1 + p._44;
    return (shear + p._21 + p._11 + p._41) / w * halfWidth;
}

} // namespace

void EffectViewSnapshot::Capture()
{
    captured = true;
    const D3DApplication* application = D3DApplication::Get();
    if (!application || !application->device)
        return;

    fog = read_device_fog();
    eye = application->eye;
    lookAt = application->lookAt;
    const D3DXVECTOR3 toTarget = lookAt - eye;
    distance = D3DXVec3Length(toTarget);
    viewDirection = distance > 0 ? toTarget / distance : D3DXVECTOR3{0, 0, 1};
    right = D3DXVec3Normalize(D3DXVec3Cross(application->up, viewDirection));
    yaw = std::atan2(viewDirection.x, viewDirection.z);
    pitch = -std::asin(std::clamp(viewDirection.y, -1.0f, 1.0f));
    roll = 0;

    const platform::GraphicsDevice& device = *application->device;
    const D3DXMATRIX& projection = device.GetTransform(D3DTS_PROJECTION);
    viewProjection = device.GetTransform(D3DTS_VIEW) * projection;

    // Mend: the half sizes are the viewport's rather than the whole drawing surface's. With the
    // centre at "viewport corner / half size + 1", only the viewport's own size maps the clip
    // square onto the viewport; the surface's size would stretch every point drawn into a
    // smaller viewport past its edge. For a viewport over the whole surface the two agree.
    const D3DVIEWPORT9& viewport = device.GetViewport();
    halfWidth = std::max(1.0f, viewport.Width * 0.5f);
    halfHeight = std::max(1.0f, viewport.Height * 0.5f);
    xRatio = viewport.X / halfWidth + 1;
    yRatio = viewport.Y / halfHeight + 1;
    unitScale = unit_scale(projection, halfWidth);
}

D3DCOLOR EffectViewSnapshot::FogSpecular(const ScreenPoint& point) const
{
    return fog.mode == D3DFOG_NONE ? 0 : fog_factor(fog, point.w, 0);
}

D3DXQUATERNION EffectViewSnapshot::Orientation() const
{
    return D3DXQuaternionRotationYawPitchRoll(yaw, pitch, roll);
}

D3DCOLOR fog_factor(const DeviceFog& fog, float depth, D3DCOLOR specular)
{
    // The effects' own fog curve, with e to single precision.
    constexpr float e = 2.7182820f;
    const float thickness = depth * fog.density;
    float factor = 0;
    switch (fog.mode) {
    case D3DFOG_EXP: factor = 1 / static_cast<float>(std::pow(e, thickness)); break;
    case D3DFOG_EXP2: factor = 1 / static_cast<float>(std::pow(e, thickness * thickness)); break;
    case D3DFOG_LINEAR: factor = (fog.end - depth) / (fog.end - fog.start); break;
    default: return specular;
    }
    // Mend: a factor that is no number (a linear fog of no length, at its own end) gives 0
    // rather than an undefined byte.
    factor = factor > 0 ? std::min(factor, 1.0f) : 0.0f;
    return with_alpha(specular, static_cast<std::uint32_t>(factor * 255));
}
