#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace support {

/// A WAV file of a 440 Hz tone at half the full amplitude.
std::vector<std::uint8_t> tone_wav(int channels, std::uint32_t rate, std::uint32_t frames);

// These run the ordinary command-line encoders, and throw when that fails.

std::vector<std::uint8_t> encoded_by_oggenc(const std::vector<std::uint8_t>& wav);
std::vector<std::uint8_t> encoded_by_lame(const std::vector<std::uint8_t>& wav,
                                          const std::string& options = {});

} // namespace support
