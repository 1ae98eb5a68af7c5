#pragma once

#include "platform/mesh/animation_set.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>

namespace platform {

/// Plays animation sets on two tracks and writes their weighted blend into the matrices of a
/// model's frames. A frame that no enabled track moves keeps the matrix it has.
class AnimationController {
public:
    static constexpr int track_count = 2;
    static constexpr int no_set = -1;

    struct Track {
        int set = no_set;
        bool enabled = false;
        double position = 0; ///< Seconds; it goes on growing as the set loops.
        float speed = 1;     ///< Not negative.
        float weight = 1;
    };

    /// Gives the matrix of the frame with a name, or null.
    using OutputFinder = std::function<D3DXMATRIX*(std::string_view frame)>;
    using Handler = std::function<void(int track, const CallbackKey& key)>;

    /// The matrices must outlive the controller. Both tracks start disabled.
    AnimationController(std::vector<AnimationSet> sets, const OutputFinder& find_output);

    const std::vector<AnimationSet>& sets() const { return sets_; }
    void SetCallbackKeys(int set, std::vector<CallbackKey> keys);

    /// Seconds advanced since the last reset.
    double GetTime() const { return time_; }
    /// Starts the time at 0 again; pending keys stay as far ahead as they were.
    void ResetTime();

    const Track& GetTrackDesc(int track) const { return tracks_.at(track).state; }
    /// The set on a track, or null.
    const AnimationSet* GetTrackAnimationSet(int track) const;

    /// False, with nothing changed, when there is no such set.
    bool SetTrackAnimationSet(int track, int set);
    void SetTrackEnable(int track, bool enabled);
    void SetTrackPosition(int track, double position);
    void SetTrackSpeed(int track, float speed);
    void SetTrackWeight(int track, float weight);

    // A track has one pending key of each kind; times are those of `GetTime`.
    void KeyTrackEnable(int track, bool enabled, double time);
    /// Moves the weight evenly from what it is now.
    void KeyTrackWeight(int track, float weight, double start, double duration);
    void UnkeyAllTrackEvents(int track);

    /// Moves the tracks on, tells `handler` of every callback key they pass, in order, and applies
    /// the pose. The handler may change tracks; one that it disables or repositions reports no more
    /// keys in this call.
    void AdvanceTime(double seconds, const Handler& handler = {});

    /// Writes the matrices for the tracks as they stand.
    void ApplyPose();

private:
    struct EnableKey {
        double time;
        bool enabled;
    };

    struct WeightKey {
        double start;
        double duration;
        float from;
        float to;
    };

    struct Player {
        Track state;
        std::optional<EnableKey> enable_key;
        std::optional<WeightKey> weight_key;
        unsigned interruptions = 0;
    };

    struct DueCallback {
        double delay;
        int track;
        unsigned interruptions;
        CallbackKey key;
    };

    /// A frame that some set moves, and its share of the blend being made.
    struct Output {
        D3DXMATRIX* matrix;
        Pose pose;
        float weight = 0;
    };

    void find_due_callbacks(int track, double seconds, std::vector<DueCallback>& due) const;
    void move(Player& player, double seconds) const;
    void blend_in(const Track& track);

    std::vector<AnimationSet> sets_;
    std::vector<Output> outputs_;
    std::vector<std::vector<std::size_t>> channel_outputs_; ///< By set, then by channel.
    std::array<Player, track_count> tracks_;
    double time_ = 0;
};

} // namespace platform
