#include "battle/act/flow_orders.h"

#include "battle/act/sequence.h"
#include "battle/interface/interface.h"
#include "battle/interface/launch/singly_rows.h"
#include "core/nodes/driver.h"

namespace pellmar::battle::act {

namespace {

/// The "btSingly" row of a mirror image's flash, and how long the next step waits for it.
constexpr std::int32_t mirror_effect = Interface::singly_row::mirror;
constexpr double mirror_time = 0.5;

} // namespace

std::int32_t last_lead_step = 0;

anchor_t on_enemy_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    if (!sequence || !sequence->counted || !sequence->join)
        return after;
    const auto join = std::exchange(sequence->join, {});
    face.driver_a()->push(join);
    anchor_t joined = after->push(join);
    sequence->join = driver::make_stopper(joined);
    return joined;
}

void turnend_t::enqueue(sequence_t& /*seq*/)
{
    if (reset_lead_step)
        last_lead_step = 0;
}

anchor_t discard_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    return after->push(face.release_all(objects));
}

anchor_t waited_discard_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    if (delay > 0.0)
        return discard_t::issue(face, after->push(face.wait_time(delay)));
    return discard_t::issue(face, after);
}

mirror_t::mirror_t(serial_t unit, const stratum::grid_rect_t& area, std::vector<serial_t> units)
    : area(area)
{
    has_target_t::unit = unit;
    targets = std::move(units);
    chain = true;
    second = false;
}

anchor_t mirror_t::issue(Interface::interface_t& face, const anchor_t& after)
{
    if (sequence) {
        sequence->last_kind = 0;
        sequence->last_user = 0;
        sequence->last_end.reset();
        sequence->grouped = unit;
        sequence->noted.clear();
    }
    after->push(face.se(u"ef906", 1.0f));
    after->push(face.effect(mirror_effect, area, unit, area));
    return after->push(face.wait_time(mirror_time));
}

} // namespace pellmar::battle::act
