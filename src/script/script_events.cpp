#include "script/script_events.h"

#include "core/core.h"
#include "script/lua_script.h"

#include <utility>

namespace pellmar::core {

has_adv_t::has_adv_t(core_t& core, std::u16string own_script)
    : core_(core), own_script_(std::move(own_script))
{
    // An event ends before any node has its turn, and starts after all have had theirs; so a node
    // that waits for an empty queue cannot slip in between.
    ender_ = core.add(advancer::make_node(INT32_MIN, [this](const advancer::state_t& state) {
        if (state.stepping)
            end_event();
    }));
    starter_ = core.add(advancer::make_node(INT32_MAX, [this](const advancer::state_t& state) {
        if (state.stepping && !running_ && !run_next_script_event())
            lifeline_.reset();
    }));
}

void has_adv_t::push_script_event(script_event_t event)
{
    events_.push_back(std::move(event));
    if (!lifeline_)
        lifeline_ = ptr_container::push_weak(core_.lifelines, std::make_shared<int>());
}

bool has_adv_t::run_next_script_event()
{
    while (!events_.empty()) {
        end_event();
        script_event_t event = std::move(events_.front());
        events_.pop_front();
        end_action_ = std::move(event.end);
        if (event.begin)
            event.begin();
        running_ = CallScript(event.script.empty() ? own_script_ : event.script, event.label);
        if (running_)
            return true;
        end_event();
    }
    return false;
}

lua_State* has_adv_t::script_state() const
{
    return GetScriptState();
}

void has_adv_t::end_event()
{
    running_ = false;
    if (const auto action = std::exchange(end_action_, nullptr))
        action();
}

} // namespace pellmar::core
