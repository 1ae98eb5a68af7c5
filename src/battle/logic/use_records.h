#pragma once

#include "battle/fwd.h"
#include "battle/stratum/direction.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace pellmar::battle::act {
class show_consumed_t;
template <int N>
class discard_object_t;
} // namespace pellmar::battle::act

// The small records that the run of a skill appends to the order that shows it.

namespace pellmar::battle::logic {

/// A unit's HP gauge and footer; with `now` at the start of the action.
void push_show_hp(act::action_t& order, const unit_t& unit, double current, double maximum,
                  bool pinch, bool now);
/// Shows the actors of the units again at moment N, each while its token lives.
template <int N>
void push_shows_so(act::action_t& order,
                     const std::vector<std::pair<serial_t, std::weak_ptr<int>>>& units,
                     bool option_a, bool option_b, std::int32_t priority);
/// Takes a unit's actor away once `token` has been let go.
void push_erase_actor(act::action_t& order, serial_t unit, const token_t& token, bool late);
void push_shake(act::action_t& order, double amplitude, double duration, bool late,
                double advance);
/// Marks cells, by index, on the radar.
void push_touch_ladar(act::action_t& order, std::vector<std::uint32_t> cells);

/// What a use costs `unit`, every value still unknown.
std::unique_ptr<act::show_consumed_t> make_show_consumed(serial_t unit);
/// Keeps an object until moment N of the action: 3 for a basic attack, else 2.
template <int N>
std::unique_ptr<act::discard_object_t<N>> make_discard_object(std::shared_ptr<void> object);

} // namespace pellmar::battle::logic
