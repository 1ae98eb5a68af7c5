#pragma once

#include "field/field_settings.h"
#include "scene/object.h"

namespace ostrand {

/// The orbit camera of a scene, kept in the base fields: `pivot` is the look-at point, rotation x
/// the angle and y the axis, scale z the zoom, and `color` the speeds of look-at, axis, angle and
/// zoom. The camera that is drawn with is that of `CurrentFieldSettings`.
class CCameraObj : public CObject {
public:
    void SetPosition(const D3DXVECTOR3& eye) override { SetEye(eye); }
    D3DXVECTOR3 GetPosition() const override { return GetEye(); }
    /// Pushes the camera towards the field's, through its smoothing.
    void Update(double seconds) override;
    void SaveState() override;
    void RestoreState() override;

    /// The tag of the object looked at; 0 when none was set.
    void SetTarget(std::int32_t target) { SetValue(0, target); }
    std::int32_t GetTarget() const { return values.empty() ? 0 : values.front(); }

    /// Turns and moves back so that the eye is there. An eye at the look-at point keeps the angles.
    void SetEye(const D3DXVECTOR3& eye);
    D3DXVECTOR3 GetEye() const;
    void SetLookAt(const D3DXVECTOR3& point) { SetPivot(point); }
    const D3DXVECTOR3& GetLookAt() const { return pivot; }
    void SetZoom(float zoom) { scale.z = zoom; }
    float GetZoom() const { return scale.z; }
    void SetSpeeds(float look_at, float axis, float angle, float zoom)
    {
        color = {look_at, axis, angle, zoom};
    }
    const D3DXCOLOR& GetSpeeds() const { return color; }
    void SetLookOffset(const D3DXVECTOR3& value) { look_offset = value; }
    const D3DXVECTOR3& GetLookOffset() const { return look_offset; }

    /// Takes the camera and its speeds from `CurrentFieldSettings`.
    void PullFromField();

private:
    FieldCamera saved_camera_;
    FieldCamera saved_speeds_;
    D3DXVECTOR3 look_offset{};
};

} // namespace ostrand

/// A new camera object in `SceneObjects`, not loaded.
std::shared_ptr<ostrand::CCameraObj> CreateCameraObject();
