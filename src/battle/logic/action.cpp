#include "battle/logic/action.h"

#include "battle/logic/serials.h"

namespace pellmar::battle::logic {

action_t::action_t(const action_args_t& args)
    : system(args.system), presentation(args.presentation), user(args.user),
      affected_item_ids(args.affected_item_ids), context(args.context), row(args.row),
      head_row(args.head_row), serial(take_serial())
{
}

bool action_t::apply(act::subject_t&, act::actor_state_t&)
{
    return false;
}

bool action_t::apply_all(act::subject_t& subject, act::actor_state_t& target, target_states_t&)
{
    return apply(subject, target);
}

} // namespace pellmar::battle::logic
