#include "corex/formats/deflate.h"

#include <algorithm>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr int raw_window_bits = -15;
constexpr int memory_level = 8;
constexpr std::size_t chunk_size = 64 * 1024;

/// Room is made at once for this many times the packed size, which ordinary data stays under.
constexpr std::size_t likely_ratio = 16;

class inflater_t {
public:
    explicit inflater_t(byte_view_t packed)
    {
        status_ = inflateInit2(&stream_, raw_window_bits);
        stream_.next_in = packed.data();
        stream_.avail_in = static_cast<uInt>(packed.size());
    }

    inflater_t(const inflater_t&) = delete;
    inflater_t& operator=(const inflater_t&) = delete;
    ~inflater_t() { inflateEnd(&stream_); }

    /// Exactly `size` bytes from the start of the stream.
    std::optional<bytes_t> take(std::size_t size)
    {
        bytes_t bytes;
        std::size_t room = std::max(chunk_size, stream_.avail_in * likely_ratio);
        for (; status_ == Z_OK && stream_.total_out == bytes.size() && bytes.size() < size;
             room *= 2) {
            bytes.resize(std::min(room, size));
            fill(std::span(bytes).subspan(stream_.total_out));
        }
        const bool sound = status_ == Z_OK || status_ == Z_STREAM_END;
        return sound && stream_.total_out == size ? std::optional(std::move(bytes)) : std::nullopt;
    }

    /// Whether the stream and the packed bytes both end here.
    bool ends()
    {
        const uLong taken = stream_.total_out;
        std::uint8_t spare = 0;
        if (status_ == Z_OK)
            fill({&spare, 1});
        return status_ == Z_STREAM_END && stream_.total_out == taken && stream_.avail_in == 0;
    }

private:
    void fill(std::span<std::uint8_t> out)
    {
        stream_.next_out = out.data();
        stream_.avail_out = static_cast<uInt>(out.size());
        status_ = inflate(&stream_, Z_NO_FLUSH);
    }

    z_stream stream_{};
    int status_ = Z_OK;
};

bool fits(byte_view_t packed, std::uint64_t size)
{
    return packed.size() <= _CZip::max_size && size <= _CZip::max_size;
}

} // namespace

std::optional<bytes_t> _CZip::Deflate(byte_view_t bytes)
{
    z_stream stream{};
    if (bytes.size() > max_size ||
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, raw_window_bits, memory_level,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return {};

    bytes_t packed(deflateBound(&stream, bytes.size()));
    stream.next_in = bytes.data();
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? std::optional(std::move(packed)) : std::nullopt;
}

std::optional<bytes_t> _CZip::Inflate(byte_view_t packed, std::uint64_t size)
{
    if (!fits(packed, size))
        return {};
    inflater_t inflater(packed);
    auto bytes = inflater.take(size);
    return bytes && inflater.ends() ? std::move(bytes) : std::nullopt;
}

std::optional<bytes_t> _CZip::InflateStart(byte_view_t packed, std::uint64_t size)
{
    return fits(packed, size) ? inflater_t(packed).take(size) : std::nullopt;
}
