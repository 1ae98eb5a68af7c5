#pragma once

#include <cstdint>

namespace pellmar::battle {

/// Raised whenever companions may have joined: a battle then counts their species again.
std::int32_t& deviltry_generation();

} // namespace pellmar::battle
