#include "device/graphics/defaults.h"

#include "corex/app_settings.h"
#include "device/graphics/application.h"

#include <cmath>

D3DXMATRIX _FLDPERS::matrix() const
{
    D3DXMATRIX projection = D3DXMatrixPerspectiveFovLH(fieldOfView, aspect, nearZ, farZ);
    const float depthToW = projection._34;
    if (depthToW != 0.0f && depthToW != 1.0f) {
        for (float& element : std::span(projection.data(), sizeof projection / sizeof(float)))
            element /= depthToW;
    }
    return projection;
}

namespace pellmar::graphic {

namespace {

constexpr D3DXVECTOR3 upwards{0.0f, 1.0f, 0.0f};

template <class T>
std::shared_ptr<const T> share(const T& value)
{
    return std::make_shared<T>(value);
}

} // namespace

raw_camera_t raw_camera_t::from_eye(const D3DXVECTOR3& eye, const D3DXVECTOR3& target)
{
    const D3DXVECTOR3 sight = target - eye;
    const float distance = D3DXVec3Length(sight);
    const float pitch = distance > 0.0f ? std::asin(-sight.y / distance) : 0.0f;
    return {target, std::atan2(sight.x, sight.z), pitch, distance};
}

D3DXVECTOR3 raw_camera_t::eye() const
{
    const D3DXMATRIX turn = D3DXMatrixRotationX(pitch) * D3DXMatrixRotationY(yaw);
    return target + D3DXVec3TransformNormal({0.0f, 0.0f, -distance}, turn);
}

D3DXMATRIX raw_camera_t::view_matrix() const
{
    return D3DXMatrixLookAtLH(eye(), target, upwards);
}

const std::shared_ptr<const D3DXMATRIX>& identity_matrix()
{
    static const auto identity = share(D3DXMatrixIdentity());
    return identity;
}

const std::shared_ptr<const raw_camera_t>& default_camera()
{
    static const auto camera = share(raw_camera_t::from_eye({0.0f, 100.0f, -100.0f}, {}));
    return camera;
}

const std::shared_ptr<const _FLDPERS>& default_perspective()
{
    static const auto perspective =
        share(_FLDPERS{.fieldOfView = D3DX_PI / 4, .aspect = 1.0f, .nearZ = 1.0f, .farZ = 2000.0f});
    return perspective;
}

const std::shared_ptr<const D3DXMATRIX>& default_view_matrix()
{
    static const auto view = share(default_camera()->view_matrix());
    return view;
}

const std::shared_ptr<const D3DXMATRIX>& default_projection_matrix()
{
    static const auto projection = share(default_perspective()->matrix());
    return projection;
}

const std::shared_ptr<const D3DXMATRIX>& default_world_matrix()
{
    return identity_matrix();
}

const std::shared_ptr<const D3DLIGHT9>& default_light()
{
    static const auto light = share(D3DLIGHT9{.Type = D3DLIGHT_DIRECTIONAL, .Direction = upwards});
    return light;
}

const std::shared_ptr<const D3DMATERIAL9>& default_material()
{
    static const auto material =
        share(D3DMATERIAL9{.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f}, .Ambient = {1.0f, 1.0f, 1.0f, 1.0f}});
    return material;
}

D3DVIEWPORT9 default_viewport()
{
    if (const platform::GraphicsDevice* device = D3DApp::GetDevice()) {
        const RECT screen = device->GetBackBuffer()->bounds();
        return {.Width = screen.width(), .Height = screen.height()};
    }
    return {.Width = AppSettings.ScreenWidth, .Height = AppSettings.ScreenHeight};
}

} // namespace pellmar::graphic
