#pragma once

#include <cstdint>

namespace pellmar::battle::logic {

/// The next number of the one sequence that actions and skill uses are drawn from; never 0.
std::int32_t take_serial();
/// The serial last drawn for the start of a round or for a skill use.
std::int32_t& current_serial();

} // namespace pellmar::battle::logic
