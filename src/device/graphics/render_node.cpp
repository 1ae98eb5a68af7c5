#include "device/graphics/render_node.h"

#include <algorithm>

namespace pellmar::render {

namespace {

/// Moves whenever the order in some container may have changed.
std::uint32_t priority_change_counter = 0;

bool comes_before(const std::weak_ptr<node_t>& first, const std::weak_ptr<node_t>& second)
{
    const auto a = first.lock();
    const auto b = second.lock();
    return a && (!b || a->render_priority() > b->render_priority());
}

class depth_scope_t {
public:
    explicit depth_scope_t(int& depth) : depth_(++depth) {}
    depth_scope_t(const depth_scope_t&) = delete;
    depth_scope_t& operator=(const depth_scope_t&) = delete;
    ~depth_scope_t() { --depth_; }

private:
    int& depth_;
};

} // namespace

void node_t::set_render_priority(float priority)
{
    if (priority == priority_)
        return;
    priority_ = priority;
    ++priority_change_counter;
}

void container_t::push(const std::shared_ptr<node_t>& node)
{
    if (!node)
        return;
    // A container that is never run would otherwise only grow.
    while (depth_ == 0 && !nodes_.empty() && nodes_.back().expired())
        nodes_.pop_back();
    while (depth_ == 0 && !nodes_.empty() && nodes_.front().expired())
        nodes_.pop_front();
    nodes_.push_back(node);
    // Mend: a node pushed after the last sort would otherwise be drawn out of its priority's
    // place until some priority changed.
    ++priority_change_counter;
}

bool container_t::remove(const node_t* node)
{
    const auto found =
        std::ranges::find(nodes_, node, [](const auto& entry) { return entry.lock().get(); });
    if (!node || found == nodes_.end())
        return false;
    if (depth_ == 0)
        nodes_.erase(found);
    else
        found->reset();
    return true;
}

void container_t::clear()
{
    if (depth_ == 0)
        nodes_.clear();
    for (auto& entry : nodes_)
        entry.reset();
}

template <class Visit>
void container_t::run(Visit visit)
{
    if (depth_ == 0)
        sort_if_changed();
    const depth_scope_t scope(depth_);
    for (auto entry = nodes_.begin(); entry != nodes_.end();) {
        const std::shared_ptr<node_t> node = entry->lock();
        if (node)
            visit(*node);
        entry = !node && depth_ == 1 ? nodes_.erase(entry) : std::next(entry);
    }
}

void container_t::render(const context_t& context)
{
    run([&](node_t& node) { node.render(context); });
}

void container_t::render_pass(const pass_t& pass)
{
    run([&](node_t& node) { node.render_pass(pass); });
}

void container_t::sort_if_changed()
{
    if (std::exchange(sorted_at_, priority_change_counter) != priority_change_counter)
        nodes_.sort(comes_before);
}

} // namespace pellmar::render
