// The commands that drive one actor over several frames.

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/command.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "puppet/puppet.h"

namespace pellmar::Interface {

std::shared_ptr<actor_t> sustained_actor_command_t::actor() const
{
    return is_started() ? actor_.lock() : owner().find_actor(unit);
}

void sustained_actor_command_t::on_start()
{
    const auto keep = shared_from_this();
    const auto found = owner().find_actor(unit);
    if (!found) {
        actor_.reset();
        finish();
        return;
    }
    const auto advancing = std::dynamic_pointer_cast<advancer::node_t>(shared_from_this());
    if (follow_puppet_ && advancing)
        found->puppet->impl->add_step_node(advancing);
    else if (advancing)
        owner().core().advancers.push(advancing);
    enter_drawing();
    actor_ = found;
    start(*found);
}

void sustained_actor_command_t::on_finish()
{
    const auto found = actor();
    end(found.get());
}

void sustained_actor_command_t::advance(const advancer::state_t& state)
{
    if (!state.running || is_finished())
        return;
    const auto found = actor();
    if (!found) {
        finish();
        return;
    }
    step(*found, state.elapsed);
}

} // namespace pellmar::Interface
