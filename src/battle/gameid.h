#pragma once

#include <cstdint>

namespace gameid {

/// The serial of a unit or a floor object within its battle; 0 is none.
using UNIT_ID = std::int32_t;
/// The id of a row of "btUnit".
using RACE_ID = std::int32_t;

} // namespace gameid
