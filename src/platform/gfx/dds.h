#pragma once

#include "platform/gfx/image.h"

namespace platform {

bool IsDdsFile(std::span<const std::uint8_t> file);

/// The largest level of each face of a DDS file: one picture, or six for a cube map. None when the
/// file is damaged, or is neither RGB of 16 to 32 bits nor DXT1, DXT3 or DXT5.
std::vector<Image> DecodeDds(std::span<const std::uint8_t> file);

} // namespace platform
