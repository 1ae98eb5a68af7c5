#pragma once

#include "effect/easing.h"
#include "platform/math/vector.h"

#include <vector>

/// A camera that orbits a target.
struct CameraKeyframe {
    D3DXVECTOR3 target;
    D3DXVECTOR3 up{0, 1, 0};
    float yaw = 0;
    float pitch = 0;
    float distance = 0;

    bool operator==(const CameraKeyframe&) const = default;
};

struct KeyframeTrack {
    std::vector<CameraKeyframe> keyframes;
    std::vector<double> times; ///< Increasing from 0 to 1, one for each keyframe.
    double span = 0;           ///< 0 holds the last keyframe.
};

/// Blends the keyframes around `x`. An empty track leaves `out` as it is.
void keyframe_track_eval(const KeyframeTrack& track, double x, CameraKeyframe& out);

/// The camera that great attacks fly, in place of the scene's.
struct EffectCameraPath {
    void Advance(double dt);
    /// Puts `current` on the device, while enabled.
    void Apply() const;
    /// Drops the keyframes and switches the camera off.
    void Reset();

    KeyframeTrack track;
    CameraKeyframe current;
    double duration = 0; ///< 0 while no flight is under way.
    double elapsed = 0;
    Easing curve = nullptr;
    bool enabled = false;
};

EffectCameraPath& EffectCamera();

/// A member of the effects that use the camera path. When the last hold goes, so do the keyframes.
/// It holds from `take` until `release` or its end, so that its owner can take it and let go of it
/// where its other steps say.
class EffectCameraHold {
public:
    EffectCameraHold() = default;
    EffectCameraHold(const EffectCameraHold&) = delete;
    EffectCameraHold& operator=(const EffectCameraHold&) = delete;
    ~EffectCameraHold() { release(); }

    void take();
    void release();
    bool held() const { return held_; }

private:
    bool held_ = false;
};
