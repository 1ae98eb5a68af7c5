#include "support/platform/dds_file.h"

#include "platform/gfx/format.h"

std::vector<std::uint8_t> dds_file(std::uint32_t edge, bool cube, std::uint32_t levels,
                                   const std::vector<std::uint32_t>& data, std::uint32_t four_cc)
{
    constexpr std::uint32_t compressed = 0x4;
    constexpr std::uint32_t argb = 0x41;
    constexpr std::uint32_t whole_cube = 0xFE00;

    std::vector<std::uint32_t> words{platform::FourCC("DDS "), 124, 0, edge, edge, 0, 0, levels};
    words.resize(words.size() + 11);
    words.insert(words.end(), {32, four_cc ? compressed : argb, four_cc, 32});
    words.insert(words.end(), {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000});
    words.insert(words.end(), {0, cube ? whole_cube : 0, 0, 0, 0});
    words.insert(words.end(), data.begin(), data.end());

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(words.data());
    return {bytes, bytes + words.size() * sizeof words[0]};
}
