#pragma once

#include "battle/fwd.h"

#include <string_view>

namespace pellmar::battle {

/// Moves the floor that the script integers describe on to the next one. `leaving` is set when
/// the party takes the way out, which may lead to a special floor first; `to_detour` sends it to
/// a detour. False when there is no floor to go to.
bool btl_next_floor(bool keep_antechamber, bool leaving, bool to_detour);

/// Makes the row the floor to come, adjusting its kind to the dungeon.
bool apply_floor_row(const info::floorinf_t& row);

/// Loads the floor that the script integers describe. False without a row for it, or when the
/// floor cannot be built.
bool btl_load_stratum(system_t& system);

/// A generated floor: laid out by the generator of `mode` with `rank`, dressed with `name`.
bool btl_load_raw_stratum(system_t& system, std::int32_t mode, std::int32_t rank,
                          std::string_view name, std::int32_t version);
/// A floor that is one room of `width` by `depth` inner cells.
bool load_fixed_stratum(system_t& system, std::int32_t width, std::int32_t depth,
                        std::string_view name, std::int32_t version);

} // namespace pellmar::battle
