#include "core/nodes/suicider.h"

#include <algorithm>
#include <utility>

namespace pellmar::suicider {

node_t::~node_t()
{
    // Still attached only when a constructor throws after it has registered its node.
    detach();
}

bool node_t::suicide()
{
    return leave(false);
}

std::shared_ptr<node_t> node_t::detach()
{
    if (!owner_)
        return nullptr;
    auto& nodes = std::exchange(owner_, nullptr)->nodes_;
    const auto entry = std::find_if(nodes.rbegin(), nodes.rend(),
                                    [this](const auto& node) { return node.get() == this; });
    std::shared_ptr<node_t> self = std::move(*entry);
    nodes.erase(std::next(entry).base());
    return self;
}

bool node_t::leave(bool destroying)
{
    const std::shared_ptr<node_t> self = detach();
    if (auto* const hook = dynamic_cast<has_on_suicide*>(self.get()))
        hook->on_suicide(destroying);
    return self != nullptr;
}

void container_t::attach(std::shared_ptr<node_t> node)
{
    if (!node || node->owner_ == this)
        return;
    node->detach();
    node->owner_ = this;
    nodes_.push_back(std::move(node));
}

void container_t::clear()
{
    while (!nodes_.empty())
        nodes_.back()->leave(true);
}

} // namespace pellmar::suicider
