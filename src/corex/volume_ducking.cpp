#include "corex/volume_ducking.h"

#include "corex/app_settings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

struct Request {
    double factor;
    DuckedChannels channels;
};

struct Factors {
    double music = 1.0;
    double sound = 1.0;
};

std::mutex lock;
std::map<std::uint32_t, Request> requests;
std::uint32_t last_id = 0;
Factors factors;
bool factors_are_stale = false;

Factors current_factors()
{
    const std::scoped_lock guard(lock);
    if (!factors_are_stale)
        return factors;

    factors = {};
    for (const auto& [id, request] : requests) {
        if (request.channels.music)
            factors.music = std::min(factors.music, request.factor);
        if (request.channels.sound)
            factors.sound = std::min(factors.sound, request.factor);
    }
    factors_are_stale = false;
    return factors;
}

} // namespace

std::uint32_t AddVolumeDucking(double factor, DuckedChannels channels)
{
    if (std::isnan(factor))
        return 0;
    const std::scoped_lock guard(lock);
    do
        ++last_id;
    while (last_id == 0 || requests.contains(last_id));
    requests[last_id] = {std::clamp(factor, 0.0, 1.0), channels};
    factors_are_stale = true;
    return last_id;
}

void SetVolumeDucking(std::uint32_t id, double factor)
{
    const std::scoped_lock guard(lock);
    const auto request = requests.find(id);
    if (request == requests.end() || std::isnan(factor))
        return;
    request->second.factor = std::clamp(factor, 0.0, 1.0);
    factors_are_stale = true;
}

void ReleaseVolumeDucking(std::uint32_t id)
{
    const std::scoped_lock guard(lock);
    requests.erase(id);
    factors_are_stale = true;
}

void UpdateVolumeDucking()
{
    current_factors();
}

int DuckSoundVolume(int level)
{
    const double factor = current_factors().sound;
    return factor < 1.0 ? LinearToVolumeLevel(VolumeLevelToLinear(level) * factor) : level;
}

int DuckMusicVolume(int level)
{
    // Music levels are linear.
    return static_cast<int>(level * current_factors().music);
}

int DuckMusicVolume()
{
    return DuckMusicVolume(AppSettings.music_level);
}
