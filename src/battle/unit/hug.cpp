#include "battle/unit/hug.h"

#include "battle/unit/unit.h"

#include <cmath>

namespace pellmar::battle::unit {
namespace {

/// The way from `from` to `to`; north when they are as good as one point.
stratum::dir_t dir_between(const stratum::grid_rect_t& from, const stratum::grid_rect_t& to)
{
    constexpr float same_point = 0.1f;
    const stratum::grid_point_t a = stratum::rect_center(from);
    const stratum::grid_point_t b = stratum::rect_center(to);
    const stratum::grid_point_t vector{b.x - a.x, b.z - a.z};
    if (std::abs(vector.x) <= same_point && std::abs(vector.z) <= same_point)
        return stratum::dir::north;
    const stratum::dir_t dir = stratum::vector_to_dir(vector);
    return stratum::is_dir(dir) ? dir : stratum::dir::north;
}

} // namespace

void hug_t::refresh()
{
    const unit_ptr carrier = holder.lock();
    if (carrier && held.lock())
        position = carrier->position();
}

horizontal_t hug_t::front_cell() const
{
    if (position == first_position)
        return held_position;
    return position + stratum::dir_offset(dir);
}

stratum::grid_rect_t hug_t::front_area() const
{
    const horizontal_t cell = front_cell();
    const unit_ptr grabber = held.lock();
    return stratum::grid_rect_t::square(cell, grabber ? grabber->size() : 1);
}

stratum::dir_t hug_link(unit_t& holder, unit_t& held)
{
    holder.release_hold();
    held.release_hold();
    auto record = std::make_shared<hug_t>();
    record->holder_serial = holder.serial();
    record->holder = holder.shared_self();
    record->held_serial = held.serial();
    record->held = held.shared_self();
    record->position = holder.position();
    record->first_position = holder.position();
    record->held_position = held.effective_area().first();
    record->dir = dir_between(held.effective_area(), holder.area());
    held.held_by = record;
    holder.hug = std::move(record);
    return stratum::opposite_dir(holder.hug->dir);
}

unit_ptr carried_unit(const unit_t& unit)
{
    return unit.hug ? unit.hug->held.lock() : nullptr;
}

unit_ptr carrier_of(const unit_t& unit)
{
    const std::shared_ptr<hug_t> record = unit.held_by.lock();
    return record ? record->holder.lock() : nullptr;
}

unit_ptr hug_partner(const unit_t& unit)
{
    unit_ptr partner = carried_unit(unit);
    return partner ? partner : carrier_of(unit);
}

broken_hold_t break_hold(unit_t& holder)
{
    if (!holder.hug)
        return {};
    const std::shared_ptr<hug_t> record = std::move(holder.hug);
    holder.hug.reset();
    unit_ptr carrier = record->holder.lock();
    unit_ptr grabber = record->held.lock();
    const horizontal_t cell = record->front_cell();
    if (!grabber)
        return {};
    grabber->held_by.reset();
    return {cell, std::move(carrier), std::move(grabber)};
}

} // namespace pellmar::battle::unit
