#include "battle/interface/command/command.h"

#include "battle/interface/actor/actor.h"
#include "battle/interface/command/waits.h"
#include "battle/interface/implement.h"
#include "core/core.h"

#include <algorithm>
#include <typeinfo>
#include <unordered_map>

namespace pellmar::Interface {

namespace {

/// Which of the marks that a query looks for a node bears.
struct marks_t {
    bool odd = false;
    bool one = false;     ///< `has_actor_t`
    bool several = false; ///< `has_actors_t`
};

/// A turn asks about every queued node for each of its units, and a cast across the hierarchy
/// costs far more than the rest of the question: what a node's class bears is worked out once.
marks_t marks_of(const driver::node_t& node)
{
    thread_local std::unordered_map<const std::type_info*, marks_t> known;
    const auto [place, added] = known.try_emplace(&typeid(node));
    if (added)
        place->second = {dynamic_cast<const odd_t*>(&node) != nullptr,
                         dynamic_cast<const has_actor_t*>(&node) != nullptr,
                         dynamic_cast<const has_actors_t*>(&node) != nullptr};
    return place->second;
}

} // namespace

is_actors_t::is_actors_t(std::vector<UNIT_ID> units) : units_(std::move(units))
{
    std::sort(units_.begin(), units_.end());
}

bool is_actors_t::operator()(const driver::node_t& node) const
{
    if (node.is_finished())
        return false;
    const marks_t marks = marks_of(node);
    if (marks.odd)
        return true;
    const auto listed = [this](UNIT_ID unit) {
        return std::binary_search(units_.begin(), units_.end(), unit);
    };
    if (marks.one)
        return listed(dynamic_cast<const has_actor_t&>(node).unit);
    if (marks.several) {
        const auto& several = dynamic_cast<const has_actors_t&>(node);
        return std::any_of(several.units.begin(), several.units.end(), listed);
    }
    return false;
}

void moment_command_t::on_start()
{
    // The finish may release the last reference that the container held.
    const auto keep = shared_from_this();
    execute();
    finish();
}

void moment_actor_command_t::execute()
{
    if (const auto actor = owner().find_actor(unit))
        execute_actor(*actor);
}

namespace {

template <class Facet>
std::shared_ptr<Facet> facet_of(driver::node_t& node)
{
    return std::dynamic_pointer_cast<Facet>(node.shared_from_this());
}

} // namespace

void sustained_command_t::on_start()
{
    if (const auto advancing = facet_of<advancer::node_t>(*this))
        owner().core().advancers.push(advancing);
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
    if (const auto* advancing = dynamic_cast<advancer::node_t*>(this))
        owner().core().advancers.remove(advancing);
    if (const auto* drawing = dynamic_cast<draw::node_t*>(this))
        owner().core().drawers.remove(drawing);
    if (const auto* rendering = dynamic_cast<render::node_t*>(this))
        owner().core().renderers.remove(rendering);
}

} // namespace pellmar::Interface
