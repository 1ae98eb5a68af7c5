#include "battle/state/unit_map.h"

#include "battle/unit/unit.h"

#include <algorithm>

namespace pellmar::battle {

unit_map_t::iterator& unit_map_t::iterator::operator++()
{
    if (!unit_)
        return *this;
    // After a change the index may point anywhere: go on from the serial that was last shown.
    if (seen_change_ != map_->change_serial_) {
        std::size_t next = map_->lower_bound(unit_->serial());
        if (next < map_->units_.size() && map_->units_[next]->serial() == unit_->serial())
            ++next;
        take(next);
    } else {
        take(index_ + 1);
    }
    return *this;
}

void unit_map_t::iterator::take(std::size_t index)
{
    index_ = index;
    seen_change_ = map_->change_serial_;
    unit_ = index < map_->units_.size() ? map_->units_[index] : nullptr;
}

std::size_t unit_map_t::lower_bound(serial_t serial) const
{
    const auto found = std::lower_bound(
        units_.begin(), units_.end(), serial,
        [](const unit_ptr& unit, serial_t wanted) { return unit->serial() < wanted; });
    return static_cast<std::size_t>(found - units_.begin());
}

unit_ptr unit_map_t::by_serial(serial_t serial, bool alive_only) const
{
    const std::size_t index = lower_bound(serial);
    if (index == units_.size() || units_[index]->serial() != serial)
        return nullptr;
    const unit_ptr& unit = units_[index];
    return alive_only && !unit->is_alive() ? nullptr : unit;
}

void unit_map_t::insert(unit_ptr unit)
{
    if (!unit)
        return;
    const std::size_t index = lower_bound(unit->serial());
    if (index < units_.size() && units_[index]->serial() == unit->serial())
        units_[index] = std::move(unit);
    else
        units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(index), std::move(unit));
    mark_changed();
}

bool unit_map_t::erase(serial_t serial)
{
    const std::size_t index = lower_bound(serial);
    if (index == units_.size() || units_[index]->serial() != serial)
        return false;
    // The unit may end here, and its destructor may look at the map: take it out first.
    const unit_ptr leaving = std::move(units_[index]);
    units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(index));
    mark_changed();
    return true;
}

void unit_map_t::mark_changed()
{
    ++change_serial_;
    if (change_serial_ == 0)
        change_serial_ = 1;
}

} // namespace pellmar::battle
