#pragma once

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

/// WAV files have the canonical layout: a header of this size, then the samples.
inline constexpr std::uint32_t wav_header_size = 44;

struct WavInfo {
    WAVEFORMATEX format;
    std::uint32_t data_size = 0; ///< as the header claims; the file may hold less
};

/// Reads the header's fields without checking its chunk names. Nothing when `file` is too short.
std::optional<WavInfo> read_wav_header(std::span<const std::uint8_t> file);

/// A whole WAV file around `samples`.
std::vector<std::uint8_t> make_wav(const WAVEFORMATEX& format,
                                   std::span<const std::uint8_t> samples);
std::vector<std::uint8_t> make_wav(std::span<const std::int16_t> samples, int channels,
                                   std::uint32_t rate);

} // namespace platform
