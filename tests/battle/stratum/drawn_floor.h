#pragma once

#include "battle/stratum/generator/rogue_map.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace pellmar::stratum::testing {

/// A floor drawn in text, `#` rock, `.` corridor and `0` room 0, laid out as one area whose sides
/// open at `doors`: each a side of the area and the corridor cell where its way begins.
ROGUE::CRogueMap
drawn_floor(std::initializer_list<std::string_view> picture,
            std::initializer_list<std::pair<ROGUE::CRogueMap::Side, horizontal_t>> doors);

} // namespace pellmar::stratum::testing
