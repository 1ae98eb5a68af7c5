#pragma once

#include "platform/math/matrix.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

/// A frame's transform in the three parts that are interpolated.
struct Pose {
    D3DXVECTOR3 scale{1, 1, 1};
    D3DXQUATERNION rotation;
    D3DXVECTOR3 translation;

    /// A mirroring matrix gives a negative scale along x.
    static Pose from_matrix(const D3DXMATRIX& matrix);

    D3DXMATRIX matrix() const { return D3DXMatrixTransformation(scale, rotation, translation); }
};

/// Scale and translation move in a straight line, the rotation along the shorter arc.
Pose interpolate(const Pose& from, const Pose& to, float fraction);

template <class T>
struct AnimationKey {
    double tick = 0;
    T value;
};

/// The movement of one frame. Each list is in the order of time; before its first key and after
/// its last the value stands still.
struct AnimationChannel {
    std::string frame;
    std::vector<AnimationKey<D3DXVECTOR3>> scales;
    std::vector<AnimationKey<D3DXQUATERNION>> rotations;
    std::vector<AnimationKey<D3DXVECTOR3>> translations;

    Pose pose_at(double tick) const;
};

/// A moment at which the controller tells its handler.
struct CallbackKey {
    double tick = 0;
    int id = 0; ///< The owner's own number for it.
};

/// A named animation, which loops. Copies are cheap and share the keys of the frames.
class AnimationSet {
public:
    AnimationSet(std::string name, double ticks_per_second, std::vector<AnimationChannel> channels);

    const std::string& GetName() const { return name_; }
    double GetSourceTicksPerSecond() const { return ticks_per_second_; }
    /// Seconds up to the last key.
    double GetPeriod() const { return period_; }

    const std::vector<AnimationChannel>& channels() const { return *channels_; }

    /// The tick that a track shows after `position` seconds.
    double tick_at(double position) const;

    /// In the order of time, and never outside the period.
    const std::vector<CallbackKey>& callback_keys() const { return callback_keys_; }
    void set_callback_keys(std::vector<CallbackKey> keys);

private:
    std::string name_;
    double ticks_per_second_;
    double last_tick_;
    double period_;
    std::shared_ptr<const std::vector<AnimationChannel>> channels_;
    std::vector<CallbackKey> callback_keys_;
};

} // namespace platform
