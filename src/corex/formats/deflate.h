#pragma once

#include "corex/bytes.h"

#include <cstddef>
#include <cstdint>
#include <optional>

/// Raw deflate streams, as archive entries and zip blocks hold them.
class _CZip {
public:
    /// No stream unpacks to more than this, so that all sizes fit the 32 bits that store them.
    static constexpr std::uint64_t max_size = 0x7fffffff;

    static std::optional<bytes_t> Deflate(byte_view_t bytes);

    /// The `size` bytes that `packed` must hold, no more and no fewer. Memory grows with what the
    /// stream really gives, so a false `size` costs nothing.
    static std::optional<bytes_t> Inflate(byte_view_t packed, std::uint64_t size);

    /// The first `size` bytes that `packed` holds.
    static std::optional<bytes_t> InflateStart(byte_view_t packed, std::uint64_t size);
};
