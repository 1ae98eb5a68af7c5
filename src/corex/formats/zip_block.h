#pragma once

/// Zip blocks: one deflated run of bytes with its sizes and checksum (see
/// docs/formats.md).

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

/// Packs `bytes`; nothing when they are too many for a block.
std::optional<std::vector<std::uint8_t>> ByteToZip(std::span<const std::uint8_t> bytes);

/// Unpacks a block. A damaged one, or one that says it holds more than `largest`
/// bytes, gives nothing, and a log line that names `source`.
std::optional<std::vector<std::uint8_t>> ZipToByte(std::span<const std::uint8_t> block,
                                                   std::u16string_view source = u"*",
                                                   std::uint64_t largest = UINT32_MAX);

/// The first `count` unpacked bytes of a block (all of them when it holds fewer), from `start`, the
/// beginning of a block that is `whole_size` bytes long. The checksum covers the whole block, so it
/// is not checked; sizes are, and what fails gives nothing and a log line that names `source`.
std::optional<std::vector<std::uint8_t>> ZipBlockStart(std::span<const std::uint8_t> start,
                                                       std::uint64_t whole_size, std::size_t count,
                                                       std::u16string_view source = u"*",
                                                       std::uint64_t largest = UINT32_MAX);

/// CRC-32 as ZIP and PNG have it.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);
