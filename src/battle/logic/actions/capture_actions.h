#pragma once

#include "battle/logic/action.h"
#include "data/info/growth_rows.h"
#include "data/state/level_state.h"

#include <map>

// Capturing: a monster, or a companion that the party takes back, joins the party as a companion.

namespace pellmar::battle::logic {

/// How a captured unit leaves the floor, as its subject records it.
namespace capture_kind {
enum : std::int32_t { new_kind = 1, known_kind = 2, taken_back = 3, by_knockout = 4 };
}

/// What capturing a target would give.
struct capture_info_t {
    std::int32_t result_id = 0; ///< 0 for nothing.
    const info::captureinf_t* record = nullptr;
    const info::unitinf_t* result_row = nullptr;
};

/// The answer of the capture test for a target.
namespace capture_code {
enum : std::int32_t {
    captured = 0,
    failed_in_pinch = 1,
    impossible = -1,
    failed = -2,
    not_ready = -4,
};
}

/// Captures what a skill hits, with a chance that grows with each attempt on the kind.
class capture_t : public action_t, public has_is_hit_t {
public:
    using action_t::action_t;

    bool is_hit(act::actor_state_t& target) override;
    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    /// Rolls once for each unit in a use; an impossible capture is asked again each time.
    std::int32_t capture_code(const act::actor_state_t& target, const capture_info_t& info);

private:
    std::map<serial_t, std::int32_t> codes;
};

/// Captures now and then what the party's use has felled.
class auto_capture_t : public action_t {
public:
    auto_capture_t(const action_args_t& args, bool sure_on_knockout)
        : action_t(args), sure_on_knockout(sure_on_knockout)
    {
    }

    bool apply(act::subject_t& subject, act::actor_state_t& target) override;

    /// A knock-out by the player's attack always captures.
    const bool sure_on_knockout;
};

capture_info_t make_capture_info(const act::actor_state_t& target);

/// The chance of the `attempt`th capture of a unit with `hp` of `max_hp`.
double capture_rate(std::int32_t attempt, const info::captureinf_t& record, double hp,
                    double max_hp);

/// Whether captures can happen on this floor yet.
bool floor_settings_ready(const system_t& battle);

/// Gives a guest companion a level: 1 when it did, 0 without a record, -1 for no guest.
std::int32_t set_guest_level(std::int32_t id, const data::level_state_t& level);

} // namespace pellmar::battle::logic
