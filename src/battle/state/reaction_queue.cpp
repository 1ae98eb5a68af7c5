#include "battle/state/turn_state.h"

namespace pellmar::battle {

std::optional<reaction_t> turn_queues_t::next_reaction(bool nested)
{
    std::deque<reaction_t>& list = nested ? nested_reactions : reactions;
    if (list.empty())
        return std::nullopt;
    if (reactions_answered >= max_reactions_per_pass) {
        list.clear();
        return std::nullopt;
    }
    ++reactions_answered;
    reaction_t next = std::move(list.front());
    list.pop_front();
    return next;
}

} // namespace pellmar::battle
