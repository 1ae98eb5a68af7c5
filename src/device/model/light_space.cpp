#include "device/model/light_space.h"

#include "device/model/focus_body.h"
#include "platform/math/projection.h"

#include <algorithm>

namespace {

constexpr double near_distance = 10;

/// Looking more nearly along the light than this, a warp gains nothing and costs all precision;
/// looking straight along it, the warp's near distance would be a division by zero.
constexpr float least_sine = 0.02f;

platform::BoundingBox bounds_of(const std::vector<D3DXVECTOR3>& points, const D3DXMATRIX& matrix)
{
    platform::BoundingBox box;
    for (const D3DXVECTOR3& point : points)
        box.widen(D3DXVec3TransformCoord(point, matrix));
    return box;
}

D3DXMATRIX look_along(const D3DXVECTOR3& from, const D3DXVECTOR3& direction, const D3DXVECTOR3& up)
{
    // Aimed at the origin and then moved: far from it, `from + direction` would lose the direction.
    return D3DXMatrixTranslation(-from) * D3DXMatrixLookAtLH({}, direction, up);
}

LightSpace unwarped(const D3DXVECTOR3& eye, const D3DXVECTOR3& light)
{
    const D3DXVECTOR3 up = std::abs(light.y) < 0.9f ? D3DXVECTOR3(0, 1, 0) : D3DXVECTOR3(0, 0, 1);
    return {.view = look_along(eye, light, up)};
}

/// A perspective along `up`, which is the view's direction as seen from the light.
LightSpace warped(const D3DXVECTOR3& eye, const D3DXVECTOR3& light, const D3DXVECTOR3& up,
                  double sine, const std::vector<D3DXVECTOR3>& body)
{
    const platform::BoundingBox box = bounds_of(body, look_along(eye, light, up));
    const double depth = std::abs(box.max.y - box.min.y);
    const double view_near = near_distance / sine;
    const double view_far = view_near + depth * sine;
    const double n = (view_near + std::sqrt(view_far * view_near)) / sine;
    const double f = n + depth;

    const D3DXVECTOR3 centre = eye - up * static_cast<float>(n - near_distance);
    return {look_along(centre, light, up),
            {._22 = static_cast<float>((f + n) / (f - n)),
             ._24 = 1,
             ._42 = static_cast<float>(-2 * f * n / (f - n)),
             ._44 = 0}};
}

bool is_finite(const D3DXMATRIX& matrix)
{
    return std::all_of(matrix.data(), matrix.data() + 16, [](float x) { return std::isfinite(x); });
}

} // namespace

std::optional<LightSpace> FitLightSpace(const ShadowCamera& camera,
                                        const platform::BoundingBox& scene,
                                        const D3DXVECTOR3& light_direction)
{
    const D3DXVECTOR3 light = D3DXVec3Normalize(light_direction);
    if (light == D3DXVECTOR3())
        return std::nullopt;
    // Mend: with nothing of the scene in view, or a fit that overflows, there is no shadow this
    // frame; an orthographic box of zero size would fill the matrices with infinities.
    const std::vector<D3DXVECTOR3> body = BuildFocusBody(camera.view_projection, scene, light);
    if (body.empty())
        return std::nullopt;

    const D3DXVECTOR3 left = D3DXVec3Cross(light, D3DXVec3Normalize(camera.look_at - camera.eye));
    const D3DXVECTOR3 up = D3DXVec3Normalize(D3DXVec3Cross(left, light));
    const float sine = D3DXVec3Length(left);
    LightSpace space =
        sine < least_sine ? unwarped(camera.eye, light) : warped(camera.eye, light, up, sine, body);

    const auto [min, max] = bounds_of(body, space.view * space.projection);
    space.projection *= D3DXMatrixOrthoOffCenterLH(min.x, max.x, min.y, max.y, min.z, max.z);
    return is_finite(space.view * space.projection) ? std::optional(space) : std::nullopt;
}
