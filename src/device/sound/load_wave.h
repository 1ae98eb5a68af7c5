#pragma once

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

/// Decodes a sound file (Ogg Vorbis, MPEG audio, else WAV) to PCM and answers its size in bytes, or
/// 0 on failure, which leaves `format` and `samples` alone. Either may be null; without `samples`
/// and `bytes`, only a WAV file can tell its size.
///
/// With `bytes` the result is at most that long, and for a WAV file exactly: what the file lacks is
/// silent. Every sample is multiplied by `gain` and clipped. Any thread may call it.
std::uint32_t LoadWave(std::u16string_view path, WAVEFORMATEX* format,
                       std::vector<std::uint8_t>* samples, std::uint32_t bytes = 0,
                       float gain = 1.0f);

inline std::uint32_t LoadWaveAll(std::u16string_view path, WAVEFORMATEX* format,
                                 std::vector<std::uint8_t>* samples, float gain = 1.0f)
{
    return LoadWave(path, format, samples, 0, gain);
}

/// `LoadWave` for a file that is in memory already; `name` is for the log.
std::uint32_t DecodeWave(std::span<const std::uint8_t> file, std::u16string_view name,
                         WAVEFORMATEX* format, std::vector<std::uint8_t>* samples,
                         std::uint32_t bytes = 0, float gain = 1.0f);
