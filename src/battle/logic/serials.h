#pragma once

#include <cstdint>

namespace pellmar::battle::logic {

/// The next number of the one sequence that actions and stamps are drawn from; never 0.
std::int32_t take_serial();

/// Begins a skill use or a turn: what is rolled once for each stamp may be rolled again.
std::int32_t renew_stamp();
/// That of the use or turn in progress; one is begun if none ever was.
std::int32_t current_stamp();

} // namespace pellmar::battle::logic
