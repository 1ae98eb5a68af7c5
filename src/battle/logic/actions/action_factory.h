#pragma once

#include "battle/logic/action.h"
#include "data/info/skill_row.h"

#include <memory>
#include <vector>

// The one place where the type of an effect row is mapped to the action that carries it out.
//
// To add an action type: write its class in the file of its family, with a constructor from
// `action_args_t`, and add one line `{type, make_as<class>}` to the table in action_factory.cpp.

namespace pellmar::battle::logic {

/// The action for `args.row`, by its type; empty for a type that makes none.
std::unique_ptr<action_t> make_action(const action_args_t& args);

/// The actions that the use adds by itself. The first takes its row from `args`; the others have
/// rows of their own and ignore that of `args`.
std::unique_ptr<action_t> make_inflict(const action_args_t& args);
std::unique_ptr<action_t> make_bad_condition(const action_args_t& args);
std::unique_ptr<action_t> make_hug_condition(const action_args_t& args);
/// The capture that a party unit's use may make of what it fells. `by_player_attack`: the use is
/// an attack of the player's.
std::unique_ptr<action_t> make_auto_capture(const action_args_t& args, bool by_player_attack);

/// Transformations are carried out by the use itself: the action for their rows changes nothing.
class mutant_t : public action_t {
public:
    using action_t::action_t;
};

/// A row by which the AI decides whether to use its skill at all (`ai_usage_gate`): in the use
/// itself it changes nothing.
class usage_rate_t : public action_t {
public:
    using action_t::action_t;
};

/// Every type that makes an action, in the order of the factory's table.
std::vector<info::action_type> action_factory_types();

/// Asks the AI's test for the row's type; `useful` for a type that has none.
worth action_worth(const unit_t& user, const unit_t& target, const info::skillinf_t& row);

} // namespace pellmar::battle::logic
