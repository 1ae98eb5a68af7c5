#include "core/nodes/inputter.h"

namespace pellmar::inputter {

void state_t::take_capture() const
{
    if (capture)
        *capture = served;
}

void state_t::release_capture() const
{
    if (capture && capture->lock() == served.lock())
        capture->reset();
}

void container_t::dispatch(state_t& state)
{
    const auto served_before = [](const node_t& a, const node_t& b) {
        return a.input_order() < b.input_order();
    };
    if (insertions() != sorted_at_ && sort(served_before))
        sorted_at_ = insertions();

    state.capture = &capture_;
    for_each([&](const auto& node) {
        state.served = node;
        node->on_input(state);
    });
    state.served.reset();
}

} // namespace pellmar::inputter
