#include "platform/audio/decoders.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace platform {
namespace {

/// A file in memory, as vorbisfile's callbacks see it.
struct MemoryReader {
    std::span<const std::uint8_t> data;
    std::size_t position = 0;

    static std::size_t read(void* out, std::size_t size, std::size_t count, void* source)
    {
        auto& self = *static_cast<MemoryReader*>(source);
        count = size ? std::min(count, (self.data.size() - self.position) / size) : 0;
        std::copy_n(self.data.begin() + self.position, size * count,
                    static_cast<std::uint8_t*>(out));
        self.position += size * count;
        return count;
    }

    static int seek(void* source, ogg_int64_t offset, int origin)
    {
        auto& self = *static_cast<MemoryReader*>(source);
        if (origin == SEEK_CUR)
            offset += static_cast<ogg_int64_t>(self.position);
        else if (origin == SEEK_END)
            offset += static_cast<ogg_int64_t>(self.data.size());
        if (offset < 0)
            return -1;
        self.position = std::min(static_cast<std::size_t>(offset), self.data.size());
        return 0;
    }

    static long tell(void* source)
    {
        return static_cast<long>(static_cast<MemoryReader*>(source)->position);
    }
};

const char* error_text(long code)
{
    switch (code) {
    case OV_EREAD: return "A read from media returned an error.";
    case OV_EFAULT: return "Internal logic fault; indicates a bug or heap/stack corruption.";
    case OV_ENOTVORBIS: return "Bitstream does not contain any Vorbis data.";
    case OV_EBADHEADER: return "Invalid Vorbis bitstream header.";
    case OV_EVERSION: return "Vorbis version mismatch.";
    default: return "unknown error.";
    }
}

/// Grows with what really decodes: the length that a damaged file claims is never trusted.
std::vector<std::uint8_t> read_samples(OggVorbis_File& stream, std::size_t limit)
{
    constexpr int little_endian = 0;
    constexpr int word_size = 2;
    constexpr int is_signed = 1;

    std::vector<std::uint8_t> samples;
    char chunk[8192];
    while (samples.size() < limit) {
        const auto wanted = static_cast<int>(std::min(sizeof chunk, limit - samples.size()));
        const long got =
            ov_read(&stream, chunk, wanted, little_endian, word_size, is_signed, nullptr);
        if (got <= 0)
            break;
        samples.insert(samples.end(), chunk, chunk + got);
    }
    return samples;
}

} // namespace

DecodedSound decode_vorbis(std::span<const std::uint8_t> file, std::uint32_t limit)
{
    DecodedSound sound;
    MemoryReader reader{file};
    const ov_callbacks callbacks{MemoryReader::read, MemoryReader::seek, nullptr,
                                 MemoryReader::tell};
    OggVorbis_File stream;
    if (const int result = ov_open_callbacks(&reader, &stream, nullptr, 0, callbacks); result < 0) {
        sound.error = error_text(result);
        return sound;
    }
    const std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> closer(&stream, ov_clear);

    const vorbis_info& info = *ov_info(&stream, -1);
    sound.format = pcm_format(info.channels, static_cast<std::uint32_t>(info.rate), 16);
    sound.samples = read_samples(stream, std::min(limit, max_decoded_bytes));
    return sound;
}

} // namespace platform
