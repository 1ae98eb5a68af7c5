#pragma once

#include "battle/stratum/generator/rogue_map.h"
#include "corex/bytes.h"

#include <optional>

// A map with its sight bits, as a saved battle keeps it (see docs/formats.md).

namespace pellmar::stratum {

bytes_t save_map_blob(const ROGUE::CRogueMap& map);

/// Nothing, and a log line, when the counts do not agree with each other or with the bytes.
std::optional<ROGUE::CRogueMap> parse_map_blob(byte_view_t blob);

} // namespace pellmar::stratum
