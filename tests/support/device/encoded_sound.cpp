#include "support/device/encoded_sound.h"

#include "platform/audio/wav_file.h"
#include "support/platform/temp_folder.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace support {
namespace {

/// Runs `command`, which turns "in.wav" into "out".
std::vector<std::uint8_t> encoded_by(const std::string& command,
                                     const std::vector<std::uint8_t>& wav)
{
    const temp_folder_t folder;
    folder.write("in.wav", wav);
    if (std::system(("cd '" + folder.path().string() + "' && " + command).c_str()) != 0)
        throw std::runtime_error("cannot run: " + command);
    return platform::read_file(folder / "out").value();
}

} // namespace

std::vector<std::uint8_t> tone_wav(int channels, std::uint32_t rate, std::uint32_t frames)
{
    std::vector<std::int16_t> samples;
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double value = 16384.0 * std::sin(2.0 * std::numbers::pi * 440.0 * frame / rate);
        samples.insert(samples.end(), channels, static_cast<std::int16_t>(value));
    }
    return platform::make_wav(samples, channels, rate);
}

std::vector<std::uint8_t> encoded_by_oggenc(const std::vector<std::uint8_t>& wav)
{
    return encoded_by("oggenc --quiet --serial 1 --output out in.wav", wav);
}

std::vector<std::uint8_t> encoded_by_lame(const std::vector<std::uint8_t>& wav,
                                          const std::string& options)
{
    return encoded_by("lame --quiet " + options + " in.wav out", wav);
}

} // namespace support
