#pragma once

#include "battle/logic/action.h"
#include "battle/stratum/direction.h"
#include "corex/basic_string.h"
#include "corex/numbers.h"
#include "data/info/passive_row.h"

#include <vector>

// The one road by which every condition comes to a unit: whether it may be given, whether the
// target resists it, how long it lasts, what it takes away and how it is reported.

namespace pellmar::battle::act {
struct unit_t;
}

namespace pellmar::battle::logic {

/// The actions that give conditions.
class base_add_condition_t : public action_t {
public:
    using action_t::action_t;

    /// How a roll of its own goes.
    enum class roll : int { fails = -1, resistible = 0, certain = 1 };
    virtual roll condition_roll(act::actor_state_t& target, const info::conditioninf_t& row);
};

/// A duration that the condition's table decides.
inline constexpr std::int32_t duration_from_table = no_int_value;

bool can_give_condition(const action_t& action, const act::actor_state_t& target,
                        const info::conditioninf_t* row);
/// The same for a use by `user`, asked outside any one action.
bool can_give_condition(const unit_t& user, const act::actor_state_t& target,
                        const info::conditioninf_t* row);
/// True when the condition lands. `forced` leaves it to the action's own roll.
bool resist_condition(base_add_condition_t& action, act::actor_state_t& target,
                      const info::conditioninf_t& row, bool forced);

struct add_result_t {
    stratum::dir_t facing = stratum::dir::none; ///< Where the grabber faces in a new hold.
    std::vector<std::int32_t> keys_before;     ///< The target's conditions before.
    bool added = false;
};
/// `index` chooses the row of durations; `duration` may come from the table.
add_result_t add_condition_to_unit(unit_t& giver, unit_t& target, const info::conditioninf_t& row,
                                   std::int32_t index, std::int32_t duration, std::int32_t bonus);
/// The same with no giver (a null one): the condition counts as from neither side, no giver is
/// remembered and it starts no hold.
add_result_t add_condition_to_unit(unit_t* giver, unit_t& target, const info::conditioninf_t& row,
                                   std::int32_t index, std::int32_t duration, std::int32_t bonus);

struct give_result_t {
    bool ran = false;
    bool added = false;
};
/// Gives a condition and reports it. `first_log` is shown in any case, `second_log` only when the
/// condition was added; either may be empty.
give_result_t give_condition(action_t& action, act::unit_t* subject, act::actor_state_t& target,
                             const info::conditioninf_t& row, std::int32_t index,
                             std::int32_t duration, std::int32_t bonus, bool want_kind,
                             const wstring_t& first_log = {}, const wstring_t& second_log = {});
bool give_condition_quiet(action_t& action, act::unit_t* subject, act::actor_state_t& target,
                          const info::conditioninf_t& row, std::int32_t index,
                          std::int32_t duration, std::int32_t bonus, bool want_kind);

struct condition_line_t {
    wstring_t text; ///< Empty for none.
    std::int32_t kind = 0;
    bool mark = false;
};
condition_line_t condition_line(const unit_t& unit, const info::conditioninf_t& row,
                                bool want_kind, bool present, bool had_before);

/// Logs what the condition did to the target and hands the change to the presentation.
void report_condition_change(action_t& action, act::actor_state_t& target,
                             const info::conditioninf_t& row,
                             const std::vector<std::int32_t>& keys_before, bool want_kind,
                             act::unit_t* subject);

/// Shows the target's badges anew.
void show_badges(act::action_t& presentation, act::actor_state_t& target);

} // namespace pellmar::battle::logic
