#include "scene/camera_object.h"

#include "scene/current_field.h"

#include <cmath>

namespace ostrand {

namespace {

/// The step that the smoothing speeds are given for.
constexpr double reference_step = 1.0 / 60;

} // namespace

void CCameraObj::SetEye(const D3DXVECTOR3& eye)
{
    const D3DXVECTOR3 d = pivot - eye;
    const float zoom = D3DXVec3Length(d);
    SetZoom(zoom);
    // From the look-at point itself every direction is as good: keep the one there is.
    if (zoom == 0.0f)
        return;
    SetRotation(std::atan2(d.x, d.z), std::asin(-d.y / zoom), 0.0f);
}

D3DXVECTOR3 CCameraObj::GetEye() const
{
    return FieldCamera{pivot, rotation.y, rotation.x, scale.z}.EyePosition();
}

void CCameraObj::PullFromField()
{
    const FieldSettings& field = CurrentFieldSettings;
    SetLookAt(field.camera.position);
    SetRotation(field.camera.axis, field.camera.angle, 0.0f);
    SetZoom(field.camera.zoom);
    const FieldCamera& speed = field.camera_speed;
    SetSpeeds(speed.position.x, speed.axis, speed.angle, speed.zoom);
}

void CCameraObj::Update(double seconds)
{
    if (!is(ObjectFlags::active))
        return;
    FieldSettings& field = CurrentFieldSettings;
    const FieldCamera target{pivot + look_offset, rotation.y, rotation.x, scale.z};
    field.camera_speed = {{color.r, color.r, color.r}, color.g, color.b, color.a};
    field.SmoothCamera(target, seconds, reference_step);
}

void CCameraObj::SaveState()
{
    saved_camera_ = CurrentFieldSettings.camera;
    saved_speeds_ = CurrentFieldSettings.camera_speed;
}

void CCameraObj::RestoreState()
{
    SetLookAt(saved_camera_.position);
    SetRotation(saved_camera_.axis, saved_camera_.angle, 0.0f);
    SetZoom(saved_camera_.zoom);
    SetSpeeds(saved_speeds_.position.x, saved_speeds_.axis, saved_speeds_.angle,
              saved_speeds_.zoom);
}

} // namespace ostrand

std::shared_ptr<ostrand::CCameraObj> CreateCameraObject()
{
    auto camera = std::make_shared<ostrand::CCameraObj>();
    camera->ApplyDesc(ObjectDesc::Init(ObjectDesc::camera));
    SceneObjects.push_back(camera);
    return camera;
}
