#pragma once

#include <cstdint>
#include <memory>

namespace pellmar::camp {

class system_t;

/// The figure of a race in the lower right of the camp screen. It appears after a short delay and
/// stays while the token lives.
std::shared_ptr<void> show_figure(system_t& system, std::int32_t race);

/// The same, but a live figure of the race is handed out again; one that has not appeared yet
/// waits the whole delay anew, so that moving along a list does not flicker. Race 0 has none.
std::shared_ptr<void> shared_figure(system_t& system, std::int32_t race);

} // namespace pellmar::camp
