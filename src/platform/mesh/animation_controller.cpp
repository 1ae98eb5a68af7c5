#include "platform/mesh/animation_controller.h"

#include <algorithm>
#include <map>

namespace platform {
namespace {

/// A set shorter than this is a still pose: it passes its callback keys once, not every instant.
constexpr double shortest_loop = 0.001;

} // namespace

AnimationController::AnimationController(std::vector<AnimationSet> sets,
                                         const OutputFinder& find_output)
    : sets_(std::move(sets))
{
    std::map<std::string_view, std::size_t> output_of;
    for (const AnimationSet& set : sets_) {
        std::vector<std::size_t>& bound = channel_outputs_.emplace_back();
        for (const AnimationChannel& channel : set.channels()) {
            const auto [entry, is_new] = output_of.try_emplace(channel.frame, outputs_.size());
            if (is_new)
                outputs_.push_back({.matrix = find_output(channel.frame)});
            bound.push_back(entry->second);
        }
    }
}

void AnimationController::SetCallbackKeys(int set, std::vector<CallbackKey> keys)
{
    sets_.at(set).set_callback_keys(std::move(keys));
}

void AnimationController::ResetTime()
{
    for (Player& player : tracks_) {
        if (player.enable_key)
            player.enable_key->time -= time_;
        if (player.weight_key)
            player.weight_key->start -= time_;
    }
    time_ = 0;
}

const AnimationSet* AnimationController::GetTrackAnimationSet(int track) const
{
    const int set = GetTrackDesc(track).set;
    return set == no_set ? nullptr : &sets_[set];
}

bool AnimationController::SetTrackAnimationSet(int track, int set)
{
    if (set < 0 || set >= std::ssize(sets_))
        return false;
    Player& player = tracks_.at(track);
    player.state.set = set;
    ++player.interruptions;
    return true;
}

void AnimationController::SetTrackEnable(int track, bool enabled)
{
    Player& player = tracks_.at(track);
    player.state.enabled = enabled;
    player.interruptions += !enabled;
}

void AnimationController::SetTrackPosition(int track, double position)
{
    Player& player = tracks_.at(track);
    player.state.position = position;
    ++player.interruptions;
}

void AnimationController::SetTrackSpeed(int track, float speed)
{
    tracks_.at(track).state.speed = speed;
}

void AnimationController::SetTrackWeight(int track, float weight)
{
    tracks_.at(track).state.weight = weight;
}

void AnimationController::KeyTrackEnable(int track, bool enabled, double time)
{
    tracks_.at(track).enable_key = {time, enabled};
}

void AnimationController::KeyTrackWeight(int track, float weight, double start, double duration)
{
    Player& player = tracks_.at(track);
    player.weight_key = {start, duration, player.state.weight, weight};
}

void AnimationController::UnkeyAllTrackEvents(int track)
{
    Player& player = tracks_.at(track);
    player.enable_key.reset();
    player.weight_key.reset();
}

void AnimationController::AdvanceTime(double seconds, const Handler& handler)
{
    std::vector<DueCallback> due;
    time_ += seconds;
    for (int track = 0; track < track_count; ++track) {
        if (handler)
            find_due_callbacks(track, seconds, due);
        move(tracks_[track], seconds);
    }

    std::ranges::stable_sort(due, {}, &DueCallback::delay);
    for (const DueCallback& callback : due) {
        if (tracks_[callback.track].interruptions == callback.interruptions)
            handler(callback.track, callback.key);
    }
    ApplyPose();
}

/// A key is due in the step that starts at or before it and ends after it, so in exactly one.
void AnimationController::find_due_callbacks(int track, double seconds,
                                             std::vector<DueCallback>& due) const
{
    const auto& [state, enable_key, weight_key, interruptions] = tracks_[track];
    const AnimationSet* set = GetTrackAnimationSet(track);
    if (!set || !state.enabled)
        return;

    const double from = state.position;
    const double to = from + seconds * state.speed;
    const double period = set->GetPeriod();
    const bool loops = period >= shortest_loop;
    const double last_pass = loops ? std::floor(to / period) : 0;
    // A key on the last tick of one pass falls on the start of the next.
    for (double pass = loops ? std::max(0.0, std::floor(from / period) - 1) : 0; pass <= last_pass;
         ++pass) {
        for (const CallbackKey& key : set->callback_keys()) {
            const double at = pass * period + key.tick / set->GetSourceTicksPerSecond();
            if (at >= from && at < to)
                due.push_back({(at - from) / state.speed, track, interruptions, key});
        }
    }
}

void AnimationController::move(Player& player, double seconds) const
{
    Track& state = player.state;
    if (state.enabled)
        state.position += seconds * state.speed;

    if (auto& key = player.weight_key; key && time_ >= key->start + key->duration) {
        state.weight = key->to;
        key.reset();
    } else if (key && time_ > key->start) {
        const auto fraction = static_cast<float>((time_ - key->start) / key->duration);
        state.weight = std::lerp(key->from, key->to, fraction);
    }

    if (auto& key = player.enable_key; key && time_ >= key->time) {
        state.enabled = key->enabled;
        key.reset();
    }
}

void AnimationController::ApplyPose()
{
    for (const Player& player : tracks_) {
        if (player.state.enabled && player.state.set != no_set && player.state.weight > 0)
            blend_in(player.state);
    }
    for (Output& output : outputs_) {
        if (output.matrix && output.weight > 0)
            *output.matrix = output.pose.matrix();
        output.weight = 0;
    }
}

void AnimationController::blend_in(const Track& track)
{
    const AnimationSet& set = sets_[track.set];
    const double tick = set.tick_at(track.position);
    for (std::size_t i = 0; i < set.channels().size(); ++i) {
        Output& output = outputs_[channel_outputs_[track.set][i]];
        const Pose pose = set.channels()[i].pose_at(tick);
        const bool first = output.weight == 0;
        output.weight += track.weight;
        output.pose = first ? pose : interpolate(output.pose, pose, track.weight / output.weight);
    }
}

} // namespace platform
