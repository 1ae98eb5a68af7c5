#include "effect/effect_camera.h"

#include "device/graphics/application.h"
#include "effect/view_snapshot.h"

namespace {

CameraKeyframe blend(const CameraKeyframe& a, const CameraKeyframe& b, float k)
{
    return {a.target + (b.target - a.target) * k, a.up + (b.up - a.up) * k,
            a.yaw + (b.yaw - a.yaw) * k, a.pitch + (b.pitch - a.pitch) * k,
            a.distance + (b.distance - a.distance) * k};
}

int hold_count = 0;

} // namespace

void keyframe_track_eval(const KeyframeTrack& track, double x, CameraKeyframe& out)
{
    const auto& keys = track.keyframes;
    if (keys.empty())
        return;
    if (x >= 1 || track.span == 0) {
        out = keys.back();
        return;
    }
    if (x <= 0 || keys.size() == 1) {
        out = keys.front();
        return;
    }
    if (keys.size() == 2) {
        out = blend(keys[0], keys[1], static_cast<float>(x));
        return;
    }
    const auto& times = track.times;
    for (std::size_t i = 0; i + 1 < keys.size() && i + 1 < times.size(); ++i) {
        if (times[i] <= x && x < times[i + 1]) {
            const double k = (x - times[i]) / (times[i + 1] - times[i]);
            out = blend(keys[i], keys[i + 1], static_cast<float>(k));
            return;
        }
    }
    out = keys.back();
}

void EffectCameraPath::Advance(double dt)
{
    if (duration == 0)
        return;
    elapsed += dt;
    double x = elapsed / duration;
    if (curve)
        x = curve(x);
    keyframe_track_eval(track, x, current);
    if (x >= 1)
        duration = 0;
}

void EffectCameraPath::Apply() const
{
    if (!enabled || track.keyframes.empty())
        return;
    const D3DXMATRIX orbit = D3DXMatrixTranslation(0, 0, -current.distance) *
                             D3DXMatrixRotationX(current.pitch) *
                             D3DXMatrixRotationY(current.yaw) *
                             D3DXMatrixTranslation(current.target);
    const D3DXVECTOR3 eye = D3DXVec3TransformCoord({0, 0, 0}, orbit);
    D3DApp::SetView(eye, current.target, current.up);
    EffectView.Capture();
}

void EffectCameraPath::Reset()
{
    track = {};
    duration = 0;
    elapsed = 0;
    enabled = false;
}

EffectCameraPath& EffectCamera()
{
    static EffectCameraPath camera;
    return camera;
}

void EffectCameraHold::take()
{
    if (held_)
        return;
    held_ = true;
    ++hold_count;
}

void EffectCameraHold::release()
{
    if (!held_)
        return;
    held_ = false;
    if (--hold_count == 0)
        EffectCamera().Reset();
}
