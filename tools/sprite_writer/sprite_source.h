#pragma once

#include "adv/sprite/sprite_file.h"

#include <filesystem>
#include <string_view>

namespace sprite_writer {

/// The sprite file that a JSON source describes. Throws std::runtime_error for a mistake.
SpriteFile read_source(std::string_view text);

/// Reads `source` and writes the file `out`, making its folder.
void write(const std::filesystem::path& source, const std::filesystem::path& out);

} // namespace sprite_writer
