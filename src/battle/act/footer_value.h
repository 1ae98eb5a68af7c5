#pragma once

#include "corex/basic_string.h"

#include <limits>

namespace pellmar::battle::act {

/// What the plate under a unit's feet has to tell.
struct footer_value_t {
    wstring_t name; ///< Shown by looks that have no HP bar.
    double hp = std::numeric_limits<double>::quiet_NaN();
    double max_hp = 0.0;
    bool pinch = false;
};

} // namespace pellmar::battle::act
