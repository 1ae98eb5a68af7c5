#include "battle/act/sequence.h"

#include "battle/interface/interface.h"
#include "core/nodes/driver.h"

namespace pellmar::battle::act {

sequence_t::~sequence_t()
{
    // The counter closes after the focus, so that a wait on it also waits for the camera.
    if (focus_pending)
        flush_main(face->driver_a()->visit_all());
    if (counter)
        flush_pending(face->driver_a()->visit_all());
}

bool sequence_t::flush_main(const anchor_t& anchor)
{
    if (!focus_pending)
        return false;
    focus_pending = false;
    anchor->push(face->reset_regard())->push(face->look_at_unit(focus_area, Interface::not_given));
    return true;
}

void sequence_t::push_counted(const anchor_t& anchor, serial_t unit,
                              const std::shared_ptr<Interface::warp_t>& warp)
{
    flush_pending(anchor);
    if (!warp)
        return;
    if (!counter)
        counter = std::make_shared<int>(0);
    anchor->push(face->warp(unit, warp, counter));
    counted = true;
}

bool sequence_t::flush_pending(const anchor_t& anchor)
{
    if (!counter)
        return false;
    anchor->push(face->release(std::exchange(counter, {})));
    return true;
}

void run_orders(Interface::interface_t* face, const order_list_t& orders)
{
    sequence_t seq(face);
    for (const auto& order : orders)
        if (order)
            order->enqueue(seq);
}

} // namespace pellmar::battle::act
