#include "core/nodes/driver.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace pellmar::driver {

namespace {

using nodes_t = std::vector<std::shared_ptr<node_t>>;

std::shared_ptr<node_t> or_dummy(std::shared_ptr<node_t> node)
{
    return node ? std::move(node) : std::make_shared<dummy_t>();
}

void drive_node(node_t& node)
{
    if (auto* const driven = dynamic_cast<has_on_drive_t*>(&node); driven && !node.is_finished())
        driven->on_drive();
}

class driving_part_t final : public advancer::node_t {
public:
    driving_part_t(container_t& container, std::int32_t priority)
        : advancer::node_t(priority), container_(container)
    {
    }

    void advance(const advancer::state_t& state) override
    {
        if (state.running)
            container_.drive();
    }

private:
    container_t& container_;
};

} // namespace

nodes_t has_push_t::collect(const filter_t& filter)
{
    nodes_t nodes = roots();
    std::unordered_set<const node_t*> seen;
    for (const auto& root : nodes)
        seen.insert(root.get());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const node_t& node = *nodes[i];
        for (const auto& follower : node.followers_)
            if (seen.insert(follower.get()).second)
                nodes.push_back(follower);
    }
    std::erase_if(
        nodes, [&](const auto& node) { return node->is_finished() || (filter && !filter(*node)); });
    return nodes;
}

std::shared_ptr<node_t> has_push_t::visit(const filter_t& filter)
{
    return join(collect(filter));
}

std::shared_ptr<node_t> has_push_t::visit_all()
{
    return join(collect([](const node_t& node) { return node.is_leaf(); }));
}

std::shared_ptr<node_t> has_push_t::join(const nodes_t& nodes)
{
    auto stopper = make_stopper_simple();
    container_join(stopper, nodes);
    if (!nodes.empty())
        return stopper;

    // Nothing to wait for, but the stopper must have a container to hand its followers to.
    return push(stopper);
}

std::shared_ptr<node_t> node_t::push(std::shared_ptr<node_t> node)
{
    node = or_dummy(std::move(node));
    if (!finished_ || !started_)
        followers_.push_back(node);
    else if (const auto container = container_.lock())
        container->attach(node, false);
    return node;
}

void node_t::finish(bool drive)
{
    if (finished_)
        return;
    const auto self = shared_from_this();
    finished_ = true;
    if (const auto container = container_.lock())
        container->release(*this);
    on_finish();
    start_followers(drive);
}

void node_t::start_followers(bool drive)
{
    if (!started_)
        return;
    for (auto& follower : std::exchange(followers_, {})) {
        // A follower may end the container, and one that finishes at once is freed at once.
        const auto next = std::move(follower);
        if (const auto container = container_.lock())
            container->attach(next, drive);
    }
}

nodes_t node_t::roots()
{
    return {shared_from_this()};
}

bool node_t::is_leaf() const
{
    return std::ranges::all_of(followers_, [](const auto& next) { return next->started_; });
}

bool dummy_t::on_drive()
{
    finish(true);
    return true;
}

void stopper_t::on_start()
{
    stopper_all_done(false);
}

bool stopper_t::on_drive()
{
    return stopper_all_done(true);
}

bool stopper_t::stopper_all_done(bool finished_is_gone)
{
    for (; !predecessors.empty(); predecessors.pop_back()) {
        const auto last = predecessors.back().lock();
        if (last && last.get() != this && !(finished_is_gone && last->is_finished()))
            return false;
    }
    finish(finished_is_gone);
    return true;
}

std::shared_ptr<stopper_t> make_stopper(const std::shared_ptr<has_push_t>& predecessor)
{
    auto stopper = make_stopper_simple();
    stopper->predecessors.push_back(predecessor);
    return stopper;
}

std::shared_ptr<stopper_t> make_stopper_simple()
{
    return std::make_shared<stopper_t>();
}

void container_join(std::shared_ptr<stopper_t>& stopper, const nodes_t& nodes)
{
    if (!stopper)
        stopper = make_stopper_simple();
    // A push behind a finished node starts the stopper, so it must know all of them by then.
    stopper->predecessors.insert(stopper->predecessors.end(), nodes.begin(), nodes.end());
    for (const auto& node : nodes)
        node->push(stopper);
}

container_t::container_t(advancer::container_t& advancers, std::int32_t priority)
    : driving_part_(std::make_shared<driving_part_t>(*this, priority))
{
    advancers.push(driving_part_);
}

container_t::~container_t()
{
    // Unlinking first keeps a long chain from being destroyed by one deep recursion.
    const nodes_t nodes = collect();
    active_.clear();
    for (const auto& node : nodes)
        node->followers_.clear();
}

std::shared_ptr<node_t> container_t::push(std::shared_ptr<node_t> node)
{
    node = or_dummy(std::move(node));
    attach(node, false);
    return node;
}

std::shared_ptr<node_t> container_t::first_live_node() const
{
    return active_.empty() ? nullptr : active_.front();
}

void container_t::drive()
{
    const auto self = shared_from_this();
    if (std::exchange(went_idle_, false) && active_.empty() && on_idle)
        std::function<void()>{on_idle}();
    driven_.for_each([](const auto& node) { drive_node(*node); });
}

void container_t::attach(const std::shared_ptr<node_t>& node, bool drive)
{
    if (node->started_)
        return;
    node->started_ = true;
    node->container_ = weak_from_this();
    if (node->finished_)
        return node->start_followers(drive);

    active_.push_back(node);
    if (dynamic_cast<has_on_drive_t*>(node.get()))
        driven_.push(node);
    node->on_start();
    if (drive)
        drive_node(*node);
}

void container_t::release(const node_t& node)
{
    if (dynamic_cast<const has_on_drive_t*>(&node))
        driven_.remove(&node);
    std::erase_if(active_, [&](const auto& entry) { return entry.get() == &node; });
    went_idle_ = active_.empty();
}

} // namespace pellmar::driver
