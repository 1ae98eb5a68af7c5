#include "battle/interface/command/waits.h"

#include "battle/interface/implement.h"
#include "script/script_events.h"

namespace pellmar::Interface {

void wait_t::advance(const advancer::state_t& state)
{
    if (state.running && !is_finished() && is_over(state))
        finish();
}

bool wait_time_t::is_over(const advancer::state_t& state)
{
    // The facade's waits count whenever the core runs, on top or not.
    if (!state.running)
        return false;
    remaining_ -= state.elapsed;
    return remaining_ <= 0.0;
}

waits_watch_t::waits_watch_t(implement_t& owner, std::vector<watch_t> watched)
    : wait_t(owner), watched_(std::move(watched))
{
}

bool waits_watch_t::is_over(const advancer::state_t& state)
{
    if (!state.running)
        return false;
    while (!watched_.empty() && watched_.back().expired())
        watched_.pop_back();
    return watched_.empty();
}

bool wait_adv_t::is_over(const advancer::state_t& state)
{
    return state.stepping && owner().stage().script_link.script_event_count() == 0;
}

} // namespace pellmar::Interface
