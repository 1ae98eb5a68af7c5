#pragma once

#include <cstdint>

inline constexpr std::uint16_t WAVE_FORMAT_PCM = 1;

/// The layout of PCM samples: 8 bits unsigned or 16 bits signed, channels interleaved.
struct WAVEFORMATEX {
    std::uint16_t wFormatTag = 0;
    std::uint16_t nChannels = 0;
    std::uint32_t nSamplesPerSec = 0;
    std::uint32_t nAvgBytesPerSec = 0;
    std::uint16_t nBlockAlign = 0; ///< bytes in one frame: a sample of every channel
    std::uint16_t wBitsPerSample = 0;

    bool operator==(const WAVEFORMATEX&) const = default;
};

namespace platform {

constexpr WAVEFORMATEX pcm_format(int channels, std::uint32_t rate, int bits)
{
    const auto frame_bytes = static_cast<std::uint16_t>(channels * bits / 8);
    return {.wFormatTag = WAVE_FORMAT_PCM,
            .nChannels = static_cast<std::uint16_t>(channels),
            .nSamplesPerSec = rate,
            .nAvgBytesPerSec = rate * frame_bytes,
            .nBlockAlign = frame_bytes,
            .wBitsPerSample = static_cast<std::uint16_t>(bits)};
}

/// The byte that silence is made of.
constexpr std::uint8_t silent_byte(const WAVEFORMATEX& format)
{
    return format.wBitsPerSample == 8 ? 128 : 0;
}

} // namespace platform
