#pragma once

#include "platform/audio/wave_format.h"

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

/// No sound decodes to more than this (25 minutes of stereo), whatever its file claims.
inline constexpr std::uint32_t max_decoded_bytes = 256u << 20;

/// 16-bit PCM, or why there is none.
struct DecodedSound {
    WAVEFORMATEX format;
    std::vector<std::uint8_t> samples;
    const char* error = nullptr;
};

// Both decode up to `limit` bytes and keep what came before any damage in the stream.

DecodedSound decode_vorbis(std::span<const std::uint8_t> file,
                           std::uint32_t limit = max_decoded_bytes);

/// `frames` starts at a frame header: tags are the caller's to cut off.
DecodedSound decode_mpeg(std::span<const std::uint8_t> frames,
                         std::uint32_t limit = max_decoded_bytes);

} // namespace platform
