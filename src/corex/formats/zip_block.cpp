#include "corex/formats/zip_block.h"

#include "corex/formats/deflate.h"
#include "corex/log.h"

#include <algorithm>
#include <zlib.h>

namespace {

struct block_header_t {
    std::uint32_t unpacked_size;
    std::uint32_t packed_size;
    std::uint32_t crc;
};
static_assert(sizeof(block_header_t) == 12);

} // namespace

std::optional<bytes_t> ByteToZip(byte_view_t bytes)
{
    const auto packed = _CZip::Deflate(bytes);
    if (!packed)
        return {};

    byte_writer_t block;
    block.write(block_header_t{static_cast<std::uint32_t>(bytes.size()),
                               static_cast<std::uint32_t>(packed->size()), Crc32(bytes)});
    block.bytes(*packed);
    return block.take();
}

std::optional<bytes_t> ZipToByte(byte_view_t block, std::u16string_view source,
                                 std::uint64_t largest)
{
    const auto refuse = [source](const char* fault) {
        debug_printf(u"ZipToByte: error. %s: %s", source, fault);
        return std::nullopt;
    };

    byte_reader_t reader(block);
    const auto header = reader.read<block_header_t>();
    if (!reader.ok() || header.packed_size != reader.remaining())
        return refuse("the block is not as long as its header says");
    // Checked before unpacking: a few packed bytes can stand for gigabytes.
    if (header.unpacked_size > largest)
        return refuse("it says it holds more than such data can be");

    auto bytes = _CZip::Inflate(reader.rest(), header.unpacked_size);
    if (!bytes)
        return refuse("the packed bytes are damaged");
    if (Crc32(*bytes) != header.crc)
        return refuse("the checksum is wrong");
    return bytes;
}

std::optional<bytes_t> ZipBlockStart(byte_view_t start, std::uint64_t whole_size, std::size_t count,
                                     std::u16string_view source, std::uint64_t largest)
{
    const auto refuse = [source](const char* fault) {
        debug_printf(u"ZipBlockStart: error. %s: %s", source, fault);
        return std::nullopt;
    };

    byte_reader_t reader(start);
    const auto header = reader.read<block_header_t>();
    if (!reader.ok() || whole_size < sizeof header ||
        header.packed_size != whole_size - sizeof header)
        return refuse("the block is not as long as its header says");
    if (header.unpacked_size > largest)
        return refuse("it says it holds more than such data can be");
    const std::size_t wanted = std::min<std::size_t>(count, header.unpacked_size);
    auto bytes = _CZip::InflateStart(reader.rest(), wanted);
    if (!bytes)
        return refuse("the packed bytes are damaged");
    return bytes;
}

std::uint32_t Crc32(byte_view_t bytes)
{
    return static_cast<std::uint32_t>(crc32_z(0, bytes.data(), bytes.size()));
}
