#include "platform/audio/decoders.h"

#include <mpg123.h>

#include <algorithm>
#include <memory>

namespace platform {
namespace {

using Decoder = std::unique_ptr<mpg123_handle, decltype(&mpg123_delete)>;

constexpr const char* out_of_memory = "memory allocation error.";
constexpr const char* unspecified_error = "unspecified error.";
constexpr const char* not_possible = "The requested operation cannot be performed.";

/// Rejects the reserved layer and sample rate, and the free and the forbidden bitrate.
bool has_playable_header(std::span<const std::uint8_t> frames)
{
    if (frames.size() < 4)
        return false;
    const int layer = (frames[1] >> 1) & 3;
    const int bitrate = frames[2] >> 4;
    const int rate = (frames[2] >> 2) & 3;
    return layer != 0 && bitrate != 0 && bitrate != 15 && rate != 3;
}

/// Asks for 16-bit samples at the stream's own rate and channel count, and hands it the stream.
bool start(mpg123_handle* decoder, std::span<const std::uint8_t> frames)
{
    constexpr long any_rate = 0;
    return mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
           mpg123_format_none(decoder) == MPG123_OK &&
           mpg123_format2(decoder, any_rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16) ==
               MPG123_OK &&
           mpg123_open_feed(decoder) == MPG123_OK &&
           mpg123_feed(decoder, frames.data(), frames.size()) == MPG123_OK;
}

/// Reads until the stream ends, breaks or changes its format.
std::vector<std::uint8_t> read_samples(mpg123_handle* decoder, std::size_t limit)
{
    std::vector<std::uint8_t> samples;
    std::uint8_t chunk[8192];
    for (int result = MPG123_OK; result == MPG123_OK && samples.size() < limit;) {
        std::size_t got = 0;
        result = mpg123_read(decoder, chunk, std::min(sizeof chunk, limit - samples.size()), &got);
        samples.insert(samples.end(), chunk, chunk + got);
    }
    return samples;
}

DecodedSound failure(const char* error)
{
    return {.format = {}, .samples = {}, .error = error};
}

} // namespace

DecodedSound decode_mpeg(std::span<const std::uint8_t> frames, std::uint32_t limit)
{
    if (!has_playable_header(frames))
        return failure(not_possible);
    const Decoder decoder(mpg123_new(nullptr, nullptr), mpg123_delete);
    if (!decoder)
        return failure(out_of_memory);
    if (!start(decoder.get(), frames))
        return failure(unspecified_error);

    long rate = 0;
    int channels = 0;
    if (mpg123_getformat(decoder.get(), &rate, &channels, nullptr) != MPG123_OK)
        return failure(not_possible);

    DecodedSound sound;
    sound.format = pcm_format(channels, static_cast<std::uint32_t>(rate), 16);
    sound.samples = read_samples(decoder.get(), std::min(limit, max_decoded_bytes));
    if (sound.samples.empty())
        return failure(not_possible);
    return sound;
}

} // namespace platform
