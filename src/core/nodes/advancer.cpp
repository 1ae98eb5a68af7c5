#include "core/nodes/advancer.h"

namespace pellmar::advancer {

namespace {

std::uint32_t priority_changes = 0;

class function_node_t final : public node_t {
public:
    function_node_t(std::int32_t priority, std::function<void(const state_t&)> function)
        : node_t(priority), function_(std::move(function))
    {
    }

    void advance(const state_t& state) override { function_(state); }

private:
    std::function<void(const state_t&)> function_;
};

} // namespace

std::shared_ptr<node_t> make_node(std::int32_t priority,
                                  std::function<void(const state_t&)> advance)
{
    return std::make_shared<function_node_t>(priority, std::move(advance));
}

void node_t::set_advance_priority(std::int32_t priority)
{
    priority_ = priority;
    ++priority_changes;
}

void container_t::advance(const state_t& state)
{
    const auto runs_before = [](const node_t& a, const node_t& b) {
        return a.advance_priority() < b.advance_priority();
    };
    const std::uint32_t changes = insertions() + priority_changes;
    if (changes != sorted_at_ && sort(runs_before))
        sorted_at_ = changes;
    for_each([&](const auto& node) { node->advance(state); });
}

} // namespace pellmar::advancer
