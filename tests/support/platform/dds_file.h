#pragma once

#include <cstdint>
#include <vector>

/// A DDS file of square faces with these words as its data: ARGB pixels, or with a four-character
/// code, blocks.
std::vector<std::uint8_t> dds_file(std::uint32_t edge, bool cube, std::uint32_t levels,
                                   const std::vector<std::uint32_t>& data,
                                   std::uint32_t four_cc = 0);
