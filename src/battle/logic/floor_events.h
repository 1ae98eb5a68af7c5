#pragma once

#include "battle/fwd.h"
#include "battle/state/general_state.h"
#include "corex/random.h"

#include <optional>

// What the floor itself does at the end of a world turn: reinforcements arrive on their
// interval, and the alert and the silence run out.

namespace pellmar::battle::logic {

/// A uniform integer in [low, high], from the floor's 32-bit streams.
struct int_range_t {
    std::int32_t low = 0;
    std::int32_t high = 0;

    static std::int32_t draw(int_range_t range, xorshift32_t& stream);
};

/// The turns between two chances of reinforcements, and the round counter that is measured; see
/// `spawn_reinforcements`. None when the floor sends none.
struct reinforcement_clock_t {
    std::uint32_t interval = 1;
    std::uint32_t time = 0;

    bool is_due() const { return time % interval == 0; }
};
std::optional<reinforcement_clock_t> reinforcement_clock(const system_t& battle);

/// Sends an enemy when the interval has come round and the floor holds few enough. Sets
/// `view_refresh` to -1 when one came.
void spawn_reinforcements(system_t& battle, order_list_t& orders,
                          const std::weak_ptr<unit_t>& current_actor, std::int32_t& view_refresh);

/// Whom the orders of a floor state's end are told of, and where they go.
struct state_end_t {
    const std::weak_ptr<unit_t>& current_actor;
    order_list_t& orders;
};

/// Counts the alert, or the silence, down by a turn; true when it ended in this call.
bool push_show_alert(const state_end_t& end, std::optional<alert_like_state_t>& slot);
bool push_show_anacoustic(const state_end_t& end, std::optional<alert_like_state_t>& slot);

} // namespace pellmar::battle::logic
