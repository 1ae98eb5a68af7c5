#include "platform/mesh/animation_set.h"

#include <algorithm>

namespace platform {
namespace {

template <class T, class Mix>
void sample(const std::vector<AnimationKey<T>>& keys, double tick, Mix mix, T& value)
{
    if (keys.empty())
        return;
    const auto after = std::ranges::upper_bound(keys, tick, {}, &AnimationKey<T>::tick);
    if (after == keys.begin()) {
        value = keys.front().value;
    } else if (after == keys.end()) {
        value = keys.back().value;
    } else {
        const auto before = std::prev(after);
        const double fraction = (tick - before->tick) / (after->tick - before->tick);
        value = mix(before->value, after->value, static_cast<float>(fraction));
    }
}

double last_tick_of(const std::vector<AnimationChannel>& channels)
{
    const auto end = [](const auto& keys) { return keys.empty() ? 0.0 : keys.back().tick; };
    double last = 0;
    for (const AnimationChannel& channel : channels)
        last = std::max(
            {last, end(channel.scales), end(channel.rotations), end(channel.translations)});
    return last;
}

} // namespace

Pose Pose::from_matrix(const D3DXMATRIX& matrix)
{
    const float handedness = D3DXMatrixDeterminant(matrix) < 0 ? -1.0f : 1.0f;
    Pose pose;
    D3DXMatrixDecompose(pose.scale, pose.rotation, pose.translation,
                        D3DXMatrixScaling(handedness, 1, 1) * matrix);
    pose.scale.x *= handedness;
    return pose;
}

Pose interpolate(const Pose& from, const Pose& to, float fraction)
{
    return {D3DXVec3Lerp(from.scale, to.scale, fraction),
            D3DXQuaternionSlerp(from.rotation, to.rotation, fraction),
            D3DXVec3Lerp(from.translation, to.translation, fraction)};
}

Pose AnimationChannel::pose_at(double tick) const
{
    Pose pose;
    sample(scales, tick, D3DXVec3Lerp, pose.scale);
    sample(rotations, tick, D3DXQuaternionSlerp, pose.rotation);
    sample(translations, tick, D3DXVec3Lerp, pose.translation);
    return pose;
}

AnimationSet::AnimationSet(std::string name, double ticks_per_second,
                           std::vector<AnimationChannel> channels)
    : name_(std::move(name)), ticks_per_second_(ticks_per_second),
      last_tick_(last_tick_of(channels)), period_(last_tick_ / ticks_per_second),
      channels_(std::make_shared<std::vector<AnimationChannel>>(std::move(channels)))
{
}

double AnimationSet::tick_at(double position) const
{
    return period_ > 0 ? std::fmod(position, period_) * ticks_per_second_ : 0;
}

void AnimationSet::set_callback_keys(std::vector<CallbackKey> keys)
{
    for (CallbackKey& key : keys)
        key.tick = std::clamp(key.tick, 0.0, last_tick_);
    std::ranges::stable_sort(keys, {}, &CallbackKey::tick);
    callback_keys_ = std::move(keys);
}

} // namespace platform
