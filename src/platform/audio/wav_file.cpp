#include "platform/audio/wav_file.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace platform {
namespace {

struct WavHeader {
    char riff[4] = {'R', 'I', 'F', 'F'};
    std::uint32_t riff_size = 0;
    char wave[4] = {'W', 'A', 'V', 'E'};
    char fmt[4] = {'f', 'm', 't', ' '};
    std::uint32_t format_size = sizeof(WAVEFORMATEX);
    WAVEFORMATEX format;
    char data[4] = {'d', 'a', 't', 'a'};
    std::uint32_t data_size = 0;
};
static_assert(sizeof(WavHeader) == wav_header_size);
static_assert(std::endian::native == std::endian::little);

constexpr std::uint32_t chunk_header_size = 8;

} // namespace

std::optional<WavInfo> read_wav_header(std::span<const std::uint8_t> file)
{
    if (file.size() < wav_header_size)
        return std::nullopt;
    WavHeader header;
    std::memcpy(&header, file.data(), sizeof header);
    header.format.wFormatTag = WAVE_FORMAT_PCM;
    header.format.nAvgBytesPerSec = header.format.nSamplesPerSec * header.format.nBlockAlign;
    return WavInfo{header.format, header.data_size};
}

std::vector<std::uint8_t> make_wav(const WAVEFORMATEX& format,
                                   std::span<const std::uint8_t> samples)
{
    WavHeader header;
    header.format = format;
    header.data_size = static_cast<std::uint32_t>(samples.size());
    header.riff_size = wav_header_size - chunk_header_size + header.data_size;

    std::vector<std::uint8_t> file(wav_header_size + samples.size());
    std::memcpy(file.data(), &header, sizeof header);
    std::ranges::copy(samples, file.begin() + wav_header_size);
    return file;
}

std::vector<std::uint8_t> make_wav(std::span<const std::int16_t> samples, int channels,
                                   std::uint32_t rate)
{
    const auto* const bytes = reinterpret_cast<const std::uint8_t*>(samples.data());
    return make_wav(pcm_format(channels, rate, 16), {bytes, samples.size_bytes()});
}

} // namespace platform
