#pragma once

// A "volume" is in hundredths of a decibel, -10000 (silent) to 0. A "level" is the same plus 10000.
// The game's "gain" follows loudness, not amplitude: half the gain is about 10 dB less.

inline constexpr int full_level = 10000;

constexpr int LevelToDSVolume(int level)
{
    return level - full_level;
}

int GainToDSVolume(double gain);
double DSVolumeToGain(int volume);

/// From -1 (left) to 1 (right) to a buffer's pan.
int PanToDSPan(double pan);
