#include "device/sound/volume.h"

#include "platform/audio/sound_buffer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double decibels_per_decade = 33.2;

} // namespace

int GainToDSVolume(double gain)
{
    if (!(gain > 0.0))
        return DSBVOLUME_MIN;
    const double volume = std::log10(gain) * (decibels_per_decade * 100.0);
    return static_cast<int>(std::clamp<double>(volume, DSBVOLUME_MIN, DSBVOLUME_MAX));
}

double DSVolumeToGain(int volume)
{
    if (volume <= DSBVOLUME_MIN)
        return 0.0;
    return volume >= DSBVOLUME_MAX ? 1.0 : std::pow(10.0, volume / 100.0 / decibels_per_decade);
}

int PanToDSPan(double pan)
{
    if (pan < 0.0)
        return GainToDSVolume(1.0 + pan);
    return pan > 0.0 ? -GainToDSVolume(1.0 - pan) : 0;
}
