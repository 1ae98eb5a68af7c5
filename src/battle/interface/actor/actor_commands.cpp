// The command family that the presentation's drivers run.

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/callbacks.h"
#include "battle/interface/command/waits.h"
#include "battle/interface/implement.h"
#include "core/core.h"
#include "core/nodes/draw.h"
#include "device/graphics/render_node.h"
#include "puppet/puppet.h"

#include <algorithm>

namespace pellmar::Interface {
namespace {

std::vector<UNIT_ID> sorted(std::vector<UNIT_ID> units)
{
    std::ranges::sort(units);
    return units;
}

template <class Facet>
std::shared_ptr<Facet> facet_of(driver::node_t& node)
{
    return std::dynamic_pointer_cast<Facet>(node.shared_from_this());
}

} // namespace

// Which commands are a unit's

is_actors_t::is_actors_t(std::vector<UNIT_ID> units) : units_(sorted(std::move(units))) {}

bool is_actors_t::operator()(const driver::node_t& node) const
{
    if (node.is_finished())
        return false;
    // A wait for script or time holds up every unit alike.
    if (dynamic_cast<const odd_t*>(&node))
        return true;
    const auto listed = [this](UNIT_ID unit) { return std::ranges::binary_search(units_, unit); };
    if (const auto* one = dynamic_cast<const has_actor_t*>(&node))
        return listed(one->unit);
    if (const auto* several = dynamic_cast<const has_actors_t*>(&node))
        return std::ranges::any_of(several->units, listed);
    return false;
}

node_ptr interface_t::nodes_of_actor(lane which, UNIT_ID unit) const
{
    return nodes_of_actors(which, unit != 0 ? std::vector<UNIT_ID>{unit} : std::vector<UNIT_ID>{});
}

node_ptr interface_t::nodes_of_actors(lane which, std::vector<UNIT_ID> units) const
{
    std::erase(units, 0);
    const auto& driver = which == lane::a ? driver_a() : driver_b();
    return driver->visit(is_actors_t(std::move(units)));
}

// Moment commands

void moment_command_t::on_start()
{
    const auto keep = shared_from_this();
    execute();
    finish();
}

void moment_actor_command_t::execute()
{
    if (const auto actor = owner().find_actor(unit))
        execute_actor(*actor);
}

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

actors_callback_t::actors_callback_t(implement_t& owner, std::vector<UNIT_ID> units, body_t body)
    : moment_command_t(owner), has_actors_t(sorted(std::move(units))), body_(std::move(body))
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

// Sustained commands

void sustained_command_t::on_start()
{
    if (const auto step = facet_of<advancer::node_t>(*this))
        owner().core().advancers.push(step);
    enter_drawing();
}

void sustained_command_t::enter_drawing()
{
    if (const auto drawing = facet_of<draw::node_t>(*this))
        owner().core().drawers.push(drawing);
    if (const auto rendering = facet_of<render::node_t>(*this))
        owner().core().renderers.push(rendering);
}

void sustained_command_t::on_finish()
{
    if (const auto* step = dynamic_cast<advancer::node_t*>(this))
        owner().core().advancers.remove(step);
    if (const auto* drawing = dynamic_cast<draw::node_t*>(this))
        owner().core().drawers.remove(drawing);
    if (const auto* rendering = dynamic_cast<render::node_t*>(this))
        owner().core().renderers.remove(rendering);
}

std::shared_ptr<actor_t> sustained_actor_command_t::actor() const
{
    return is_started() ? actor_.lock() : owner().find_actor(unit);
}

void sustained_actor_command_t::on_start()
{
    const auto actor = owner().find_actor(unit);
    if (!actor) {
        actor_.reset();
        finish();
        return;
    }
    const auto step = std::static_pointer_cast<sustained_actor_command_t>(shared_from_this());
    // Stepped by the body, the command keeps the body's time and goes over to a new body.
    if (follow_puppet_)
        actor->puppet->impl->add_step_node(step);
    else
        owner().core().advancers.push(step);
    enter_drawing();
    actor_ = actor;
    start(*actor);
}

void sustained_actor_command_t::on_finish()
{
    end(actor().get());
}

void sustained_actor_command_t::advance(const advancer::state_t& state)
{
    if (!state.running || is_finished())
        return;
    const auto actor = this->actor();
    if (!actor) {
        finish();
        return;
    }
    step(*actor, state.elapsed);
}

} // namespace pellmar::Interface
