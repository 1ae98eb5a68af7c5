#pragma once

#include "data/info/list_rows.h"

#include <span>

namespace pellmar::info {

/// Every row of the catalogue numbers, in table order.
std::span<const racenoinf_t> race_number_rows();

} // namespace pellmar::info
