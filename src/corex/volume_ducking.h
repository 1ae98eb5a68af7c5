#pragma once

#include <cstdint>

// Ducking turns the music or the sound effects down for a while. Of all the requests on a channel
// the lowest factor holds. Any thread may call these.

struct DuckedChannels {
    bool music = false;
    bool sound = false;
};

/// Files a request with a linear `factor` of 0..1 and returns its id; 0, and no request, for NaN.
std::uint32_t AddVolumeDucking(double factor, DuckedChannels channels);
/// Changes the factor of a request. NaN and unknown ids are ignored.
void SetVolumeDucking(std::uint32_t id, double factor);
void ReleaseVolumeDucking(std::uint32_t id);

/// Recomputes the channels' factors after requests changed. The functions below do it themselves.
void UpdateVolumeDucking();

/// A sound or voice level, 0..10000, after ducking.
int DuckSoundVolume(int level);
/// A music level after ducking; without an argument, the level that the player has set.
int DuckMusicVolume(int level);
int DuckMusicVolume();

/// A request that lasts as long as this object.
class VolumeDucking {
public:
    explicit VolumeDucking(DuckedChannels channels, double factor = 1.0)
        : id_(AddVolumeDucking(factor, channels)), factor_(factor)
    {
    }
    VolumeDucking(const VolumeDucking&) = delete;
    VolumeDucking& operator=(const VolumeDucking&) = delete;
    ~VolumeDucking() { ReleaseVolumeDucking(id_); }

    double factor() const { return factor_; }
    void set_factor(double factor)
    {
        factor_ = factor;
        SetVolumeDucking(id_, factor);
    }

private:
    std::uint32_t id_;
    double factor_;
};
