#pragma once

#include "corex/basic_string.h"

#include <array>
#include <cstdint>
#include <functional>

namespace pellmar::info {
struct passiveinf_t;
}
namespace pellmar::data {
struct item_t;
}

namespace pellmar::camp {

/// The resistance that an item gives against each of the three damage categories, in percent.
using category_sums_t = std::array<std::int32_t, 3>;

/// Adds each category resistance row to `sums`; rows of no known category are passed over.
std::function<bool(const info::passiveinf_t&)> item_resist_sum_filter(category_sums_t* sums);

/// The bonuses that an item gives, as they end its figures line: up to four statistics with
/// their flat and percent parts, then its category resistances. Empty when there are none.
wstring_t item_stat_bonus_text(const data::item_t& item);

} // namespace pellmar::camp
