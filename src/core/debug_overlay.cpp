#include "core/debug_overlay.h"

#include "device/input/input_snapshot.h"

#include <utility>

namespace pellmar::debugdraw {

std::shared_ptr<void> debug_t::raw_push(supplier_t supplier)
{
    return ptr_container::push_weak(suppliers_, std::make_shared<supplier_t>(std::move(supplier)));
}

bool debug_t::holds_keys() const
{
    return shown_ && input_snapshot().keyDown(VK_APPS);
}

void debug_t::update(const advancer::state_t& state)
{
    const InputSnapshot& in = input_snapshot();
    if (state.pending && in.keyDown(VK_APPS) && in.keyPressed(VK_F5))
        shown_ = !shown_;
}

void debug_t::draw() {}

} // namespace pellmar::debugdraw
