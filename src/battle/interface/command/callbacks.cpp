#include "battle/interface/command/callbacks.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/implement.h"

#include <algorithm>

namespace pellmar::Interface {

callback_t::callback_t(implement_t& owner, body_t body)
    : moment_command_t(owner), body_(std::move(body))
{
}

void callback_t::execute()
{
    if (body_)
        body_();
}

actor_callback_t::actor_callback_t(implement_t& owner, UNIT_ID unit, body_t body)
    : moment_actor_command_t(owner, unit), body_(std::move(body))
{
}

void actor_callback_t::execute_actor(actor_t& actor)
{
    if (body_)
        body_(actor);
}

namespace {

std::vector<UNIT_ID> ascending(std::vector<UNIT_ID> units)
{
    std::stable_sort(units.begin(), units.end());
    return units;
}

} // namespace

actors_callback_t::actors_callback_t(implement_t& owner, std::vector<UNIT_ID> units, body_t body)
    : moment_command_t(owner), has_actors_t(ascending(std::move(units))), body_(std::move(body))
{
}

void actors_callback_t::execute()
{
    if (!body_)
        return;
    for (const UNIT_ID unit : units)
        if (const auto actor = owner().find_actor(unit))
            body_(*actor);
}

actor_block_callback_t::actor_block_callback_t(implement_t& owner, std::vector<UNIT_ID> units,
                                               body_t body)
    : moment_command_t(owner), has_actors_t(std::move(units)), body_(std::move(body))
{
}

void actor_block_callback_t::execute()
{
    if (!body_)
        return;
    actors_t actors;
    actors.reserve(units.size());
    for (const UNIT_ID unit : units)
        actors.push_back(owner().find_actor(unit));
    body_(actors);
}

} // namespace pellmar::Interface
