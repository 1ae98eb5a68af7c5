#pragma once

#include "battle/logic/action.h"
#include "battle/stratum/grid.h"
#include "corex/random.h"
#include "data/info/passive_row.h"

#include <functional>

namespace pellmar::data {
struct item_t;
}

namespace pellmar::battle::act {
struct hp_ex;
}

// What the actions share: the numbered values that formulas read, the writing and recording of a
// changed value, the last stand, the reflection of a target and the shelter of a trap.

namespace pellmar::battle::logic {

/// The figures that a formula names by number. 14 to 26 are 1 to 13 of the counterpart.
namespace value_id {
enum : std::int32_t {
    stat_first = 1, ///< To 4: the statistics, with their passive and equipment bonuses.
    stat_last = 4,
    stat_max_hp = 5,
    hp_cap = 6, ///< The maximum as the use began.
    mp_max = 7,
    hunger_max = 8,
    gauge_max = 9,
    hp = 10,
    mp = 11,
    hunger = 12,
    gauge = 13,
    other_first = 14,
    other_last = 26,
    capacity = 27, ///< A heal's full restore.
    level = 28,
};
}

/// The figures that an action can change.
namespace value_kind {
enum : std::int32_t { hp = 23, mp = 24, hunger = 25, gauge = 26 };
}

double get_value(const act::actor_state_t& state, const act::actor_state_t& other,
                 std::int32_t id);
/// `b` as it sees `a`.
double get_value_swapped(const act::actor_state_t& a, const act::actor_state_t& b,
                         std::int32_t id);
/// As the user sees the target.
double get_user_value(const action_t& action, const act::actor_state_t& target, std::int32_t id);
/// The same, but `capacity` gives the target's room for the kind, or `fallback`.
double get_heal_value(const action_t& action, const act::actor_state_t& target, std::int32_t id,
                      std::int32_t kind, double fallback);

/// Writes a `value_kind`; true only for hit points, which the last stand may hold at 1.
bool set_value(act::actor_state_t& state, std::int32_t kind, double value);
/// Notes a change for the presentation. `endured`, for hit points, marks the record.
void record_value_change(act::actor_state_t& state, act::subject_t& subject, std::int32_t kind,
                         double after, double change, double before, bool endured = false);

/// The hit-point half of `record_value_change`; returns the subject's record.
std::shared_ptr<act::hp_ex> record_hp_change(act::subject_t& subject, act::actor_state_t& state,
                                             double after, double before, double change);

/// Keeps a unit falling from `before` to `hp` at 1 HP, if anything makes it endure. True when a
/// supporter did; `held` whenever it was kept.
bool last_stand(act::actor_state_t& state, double& hp, double before, bool& held);
/// The same, and the subject's support rate rises to the supporter's.
bool last_stand_for_subject(act::subject_t& subject, act::actor_state_t& state, double& hp,
                            bool& held);

/// The amounts of a unit's passives of a kind whose conditions hold.
double passive_sum(const unit_t& unit, info::passive kind);

/// How a target answers the action: 0 not at all, 1 it reflects it, 2 it reflects the blow.
int reflect_state(action_t& action, const act::actor_state_t& target);

/// On a one-cell unit, on a trap that shelters.
bool in_shelter(act::actor_state_t& state);

/// That of the unit in the use's presentation; one is added when there is none.
act::subject_t& find_or_add_subject(act::action_t& presentation, const unit_t& unit);

/// What is told of a hold partner that was moved, with the area that it left.
using on_move_t = std::function<void(const stratum::grid_rect_t& from, unit_t& partner)>;
/// Keeps the unit that `holder` carries on its cells.
void pull_hold_partner(unit_t& holder, const on_move_t& on_move);
/// The same, and the presentation learns of the move.
void pull_hold_partner_for(act::action_t& presentation, unit_t& holder);

/// Its view is worked out anew once the turn goes on.
void push_moved_object(unit_t& unit);

/// The item that the use is made with; null for a skill.
const data::item_t* used_item(const use_context_t& context);

/// The stream of the decisions about a target of the class.
xorshift32_t& rule_engine(int unit_class);
/// That of random durations and shuffles.
xorshift32_t& duration_engine();
/// Whether a chance comes off; one that is certain either way draws nothing.
bool chance_on(xorshift32_t& engine, double p);

} // namespace pellmar::battle::logic
