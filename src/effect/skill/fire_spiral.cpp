#include "effect/skill/fire_spiral.h"

#include "effect/skill/slash_flash.h"

#include <cmath>

namespace efEffect {

namespace {

/// Turns the x-y plane to the screen as the camera stands: its yaw, then its pitch and its roll.
D3DXMATRIX screen_turn()
{
    const D3DXQUATERNION yaw = D3DXQuaternionRotationAxis(up(1), EffectView.yaw);
    const D3DXQUATERNION pitch = D3DXQuaternionRotationAxis(EffectView.right, EffectView.pitch);
    const D3DXQUATERNION roll =
        D3DXQuaternionRotationAxis(EffectView.viewDirection, EffectView.roll);
    return D3DXMatrixRotationQuaternion(
        D3DXQuaternionMultiply(D3DXQuaternionMultiply(yaw, pitch), roll));
}

} // namespace

void fx_fire_spiral_slash(const Vec3& position, float size, float angle)
{
    constexpr int steps = 40;
    const D3DXMATRIX turn = screen_turn();
    const float sign = std::cos(angle) < 0 ? 1.0f : -1.0f;
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const double delay = 0.1 + 0.5 * t;
        const float radius = 2 * size * t;
        const float phase = sign * pi * t;
        for (int arm = 0; arm < 4; ++arm) {
            const float a = phase + static_cast<float>(arm) * pi / 2;
            const Vec3 out = D3DXVec3TransformNormal({std::sin(a), std::cos(a), 0}, turn);
            fx_flame_puff({.position = position + radius * out,
                           .color = 0xC8C85032,
                           .size = 0.3f * size,
                           .life = 0.3,
                           .depthTest = false,
                           .startTime = 0,
                           .spread = 5.0f})
                .delayed(delay);
        }
    }
    fx_slash_stroke(position, size, angle, orange_slash);
    sounds({u"ef063", u"ef064"});
}

} // namespace efEffect
