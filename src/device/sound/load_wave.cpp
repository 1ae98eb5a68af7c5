#include "device/sound/load_wave.h"

#include "corex/files/data_files.h"
#include "corex/log.h"
#include "platform/audio/decoders.h"
#include "platform/audio/wav_file.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

using Bytes = std::span<const std::uint8_t>;

/// A WAV file that is cut short is padded with silence. A header that claims more than this beyond
/// the file's end is damaged.
constexpr std::uint32_t most_padding = 16u << 20;

struct Wave {
    WAVEFORMATEX format;
    std::vector<std::uint8_t> samples;
    std::uint32_t size = 0; ///< 0 for a failure.
};

bool starts_with(Bytes bytes, std::string_view text)
{
    return bytes.size() >= text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0;
}

Bytes without_leading_tag(Bytes file)
{
    constexpr std::size_t header_size = 10;
    constexpr std::size_t size_digits = 4;
    if (file.size() < header_size || !starts_with(file, "ID3"))
        return file;
    std::size_t size = 0;
    for (const std::uint8_t digit : file.first(header_size).last(size_digits))
        size = size << 7 | (digit & 0x7F);
    return header_size + size <= file.size() ? file.subspan(header_size + size) : file;
}

Bytes without_trailing_tag(Bytes file)
{
    constexpr std::size_t tag_size = 128;
    const bool tagged = file.size() >= tag_size && starts_with(file.last(tag_size), "TAG");
    return tagged ? file.first(file.size() - tag_size) : file;
}

bool is_mpeg(Bytes file)
{
    return file.size() >= 2 && file[0] == 0xFF && (file[1] & 0xE0) == 0xE0;
}

Wave from_decoder(platform::DecodedSound decoded, std::u16string_view error_format,
                  std::u16string_view name)
{
    if (decoded.error)
        debug_printf(error_format, "dslib", name, decoded.error);
    const auto size = static_cast<std::uint32_t>(decoded.samples.size());
    return {decoded.format, std::move(decoded.samples), size};
}

Wave from_wav(Bytes file, std::u16string_view name, std::uint32_t limit, bool with_samples)
{
    const auto refuse = [name](const char* fault) {
        debug_printf(u"%S:WAV Error(%s): %S", "dslib", name, fault);
        return Wave{};
    };
    const auto header = platform::read_wav_header(file);
    if (!header)
        return refuse("The file is shorter than its header.");

    Wave wave{header->format, {}, limit != 0 ? limit : header->data_size};
    if (!with_samples)
        return wave;

    const Bytes stored = file.subspan(platform::wav_header_size);
    const auto present = std::min<std::size_t>({stored.size(), header->data_size, wave.size});
    if (limit == 0 && wave.size - present > most_padding)
        return refuse("The header claims far more data than the file holds.");
    // What the file does not hold is silence: for unsigned 8-bit samples that is 128, since a
    // block of zero bytes would be the lowest level and click where it begins and ends.
    wave.samples.assign(wave.size, platform::silent_byte(wave.format));
    std::copy_n(stored.begin(), present, wave.samples.begin());
    return wave;
}

/// Scales samples that are centred on `centre`, clipping them to the range of `Signed`.
template <class Stored, class Signed>
void amplify(std::span<std::uint8_t> bytes, float gain, int centre)
{
    constexpr float lowest = std::numeric_limits<Signed>::min();
    constexpr float highest = std::numeric_limits<Signed>::max();
    for (std::size_t at = 0; at + sizeof(Stored) <= bytes.size(); at += sizeof(Stored)) {
        Stored sample;
        std::memcpy(&sample, &bytes[at], sizeof sample);
        const float scaled =
            std::clamp(static_cast<float>(sample - centre) * gain, lowest, highest);
        sample = static_cast<Stored>(static_cast<int>(scaled) + centre);
        std::memcpy(&bytes[at], &sample, sizeof sample);
    }
}

void apply_gain(Wave& wave, float gain)
{
    if (gain == 1.0f)
        return;
    if (wave.format.wBitsPerSample == 16)
        amplify<std::int16_t, std::int16_t>(wave.samples, gain, 0);
    else if (wave.format.wBitsPerSample == 8)
        amplify<std::uint8_t, std::int8_t>(wave.samples, gain, platform::silent_byte(wave.format));
}

Wave decode(Bytes file, std::u16string_view name, std::uint32_t bytes, bool with_samples)
{
    const std::uint32_t limit = bytes != 0 ? bytes : platform::max_decoded_bytes;
    file = without_leading_tag(file);
    if (is_mpeg(file))
        return from_decoder(platform::decode_mpeg(without_trailing_tag(file), limit),
                            u"%S:ACM Error(%s): %S", name);
    if (starts_with(file, "Ogg"))
        return from_decoder(platform::decode_vorbis(file, limit), u"%S:Ogg/Vorbis Error(%s): %S",
                            name);
    return from_wav(file, name, bytes, with_samples);
}

} // namespace

std::uint32_t DecodeWave(Bytes file, std::u16string_view name, WAVEFORMATEX* format,
                         std::vector<std::uint8_t>* samples, std::uint32_t bytes, float gain)
{
    Wave wave = decode(file, name, bytes, samples != nullptr);
    if (wave.size == 0)
        return 0;
    apply_gain(wave, gain);
    if (format)
        *format = wave.format;
    if (samples)
        *samples = std::move(wave.samples);
    return wave.size;
}

std::uint32_t LoadWave(std::u16string_view path, WAVEFORMATEX* format,
                       std::vector<std::uint8_t>* samples, std::uint32_t bytes, float gain)
{
    const bool whole_file = samples && bytes == 0;
    const auto file =
        load_data_file(path, whole_file ? 0 : std::size_t{bytes} + platform::wav_header_size);
    return file ? DecodeWave(*file, path, format, samples, bytes, gain) : 0;
}
