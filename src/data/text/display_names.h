#pragma once

#include "corex/basic_string.h"

#include <cstdint>

namespace pellmar::text {

/// The name of a game id in the colour of its kind (the top byte of the id): a unit's name plain,
/// a trap's green, a skill's pink and an item's yellow. Empty for the other kinds and for an id
/// without a name.
wstring_t id_display_name(std::int32_t id);

} // namespace pellmar::text
