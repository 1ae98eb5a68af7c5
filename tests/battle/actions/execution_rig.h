#pragma once

#include "action_rig.h"

#include "battle/logic/skill_use.h"
#include "data/info/skill_row.h"

#include <functional>
#include <optional>

// Runs whole uses of skills, from the choice of targets to the costs, on the floor of
// `ActionTest`.

namespace pellmar::battle::logic::testing {

namespace row_id {
enum : std::int32_t {
    counters = 520,       ///< Always strikes back at whoever hits it.
    never_counters = 521, ///< Has the passive, with no chance.
    listener = 522,       ///< Answers an alert within 10 cells with the blow.
    reactor = 523,        ///< Answers the player's hits with the blow, always.
    sealed = 524,         ///< Its answer with the blow is sealed outside half its hit points.
    poisoned_counters = 525, ///< Strikes back always, but only while poisoned.
    two_answers = 526,       ///< Answers hits with the blow or the jab, both for certain.
    sealed_by_poison = 527,  ///< Its answer with the blow is sealed while it is poisoned.
};
}

/// The skills of the tables of `ExecutionTest`, besides the blow.
namespace skill_id {
enum : std::int32_t {
    layered = 0x10000400, ///< Further rows that cure and put to sleep, in an order.
    layered_rows = layered | info::extra_rows_bit,
    first_sleep = 0x10000410, ///< A sleep that goes first, then a cure.
    first_sleep_rows = first_sleep | info::extra_rows_bit,
    jab = 0x10000420, ///< A blow of its own number.
};
}

/// The cure of all and the sleep of those tables.
info::skillinf_t cure_row(std::int32_t id);
info::skillinf_t sleep_row(std::int32_t id);

/// What one use left behind.
struct execution_t {
    std::int32_t result = 0;
    order_list_t orders;
    std::shared_ptr<act::action_t> order; ///< Null when the use never began.

    /// The subject of the unit; null when the use did not reach it.
    const act::subject_t* subject(const unit_t& unit) const;
};

/// How a use is asked for, beyond its user and its row.
struct execution_options_t {
    unit_ptr target;            ///< Forced; null to let the targeting choose.
    bool act_without_targets = false;
    std::uint8_t use_flags = use_flag::announce | use_flag::free;
    skill_flags_t flags{};
    std::function<void(use_context_t&)> context;
};

class ExecutionTest : public ActionTest {
protected:
    ExecutionTest();

    /// Runs one use of `row` by `user`.
    execution_t execute(const unit_ptr& user, const info::skillinf_t& row,
                        const execution_options_t& options = {});
    /// The same on a context made by the caller, which outlives the use.
    execution_t execute(const unit_ptr& user, use_context_t& context,
                        const execution_options_t& options = {});
};

/// The shape of the cell ahead, in the ranges of the tests of the rules.
inline constexpr std::int32_t front = 0x22000001;

/// A plain physical blow at the cell ahead: twice the attack, no element.
info::skillinf_t blow_row();

} // namespace pellmar::battle::logic::testing
