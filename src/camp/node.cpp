#include "camp/node.h"

#include "camp/system.h"

#include <algorithm>

namespace pellmar::camp {
namespace {

std::int32_t live_nodes = 0;

/// Uses up the frame's input and mutes a held direction for a moment, while the visit runs; a
/// node that outlives its visit finds none.
void settle_input(const system_t* system)
{
    const auto live = current_camp_system.lock();
    if (live && live.get() == system && live->running)
        live->take_input();
}

} // namespace

namespace detail {

node_t::node_t()
{
    ++live_nodes;
}

node_t::~node_t()
{
    --live_nodes;
}

std::int32_t live_node_count()
{
    return live_nodes;
}

} // namespace detail

node_t::node_t(const std::shared_ptr<node_t>& self, system_t& system, const chain_t& ancestors)
    : pre_shared::enable_pre_shared_from_this<node_t>(self), system(&system), self(self),
      chain(ancestors), io(system.io), facility(system.facility)
{
    std::erase_if(chain, [](const std::weak_ptr<node_t>& node) { return node.expired(); });
    chain.push_back(self);
}

node_t::~node_t()
{
    // This node is the last one: the key that closed it must not act on what lies below.
    if (detail::live_node_count() == 1)
        settle_input(system);
}

bool node_t::attach(bool first)
{
    if (!first)
        return true;
    const auto locked = self.lock();
    if (!locked)
        return false;
    system->suiciders.attach(locked);
    // The visit lasts as long as one of its nodes does.
    system->lifelines.push(locked);
    system->nodes.push_back(locked);
    return true;
}

std::vector<std::weak_ptr<node_t>>& focus_stack()
{
    static std::vector<std::weak_ptr<node_t>> stack;
    return stack;
}

void refocus_top_menu()
{
    auto& stack = focus_stack();
    while (!stack.empty()) {
        const auto node = stack.back().lock();
        if (!node) {
            stack.pop_back();
            continue;
        }
        if (auto* menu = dynamic_cast<menu_node_t*>(node.get()))
            menu->notify_selection();
        return;
    }
}

void register_input_node(system_t& system, const std::shared_ptr<inputter::node_t>& node)
{
    auto& list = system.input_nodes;
    const auto live = std::find_if(list.begin(), list.end(),
                                   [](const auto& entry) { return !entry.expired(); });
    list.erase(list.begin(), live);
    list.push_back(node);
    system.inputters.push(node);
}

} // namespace pellmar::camp
