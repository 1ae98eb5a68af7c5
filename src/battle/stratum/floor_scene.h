#pragma once

#include "corex/random.h"

#include <memory>
#include <string_view>
#include <vector>

class CFieldMap;
struct FieldSettings;

namespace pellmar::stratum {

class implement_t;

/// Dresses a floor with the set of pieces that `name` stands for: gives it its row of "btField",
/// reads its environment into `settings` and appends its pieces to `models`, one for each piece
/// placed. False when something is missing; the floor can be played all the same.
bool load_floor_scene(implement_t& floor, FieldSettings& settings,
                      std::vector<std::shared_ptr<CFieldMap>>& models, const xorshift128_t& seed,
                      std::uint32_t variant_mode, std::string_view name);

} // namespace pellmar::stratum
