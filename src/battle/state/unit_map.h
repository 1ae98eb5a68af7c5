#pragma once

#include "battle/fwd.h"

#include <iterator>
#include <span>

namespace pellmar::battle {

/// All the units of a battle, by ascending serial.
///
/// `for (const unit_ptr& unit : units)` survives units coming and going on the way: it holds the
/// unit that it is at, skips those that were erased, and goes on to those that were added.
class unit_map_t {
public:
    class iterator {
    public:
        explicit iterator(const unit_map_t& map) : map_(&map) { take(0); }

        const unit_ptr& operator*() const { return unit_; }
        iterator& operator++();
        bool operator==(std::default_sentinel_t) const { return !unit_; }

    private:
        void take(std::size_t index);

        const unit_map_t* map_;
        std::size_t index_ = 0;
        std::uint32_t seen_change_ = 0;
        unit_ptr unit_;
    };

    iterator begin() const { return iterator(*this); }
    std::default_sentinel_t end() const { return {}; }
    /// Faster, and fit for algorithms, but only for a walk that adds and erases nothing.
    std::span<const unit_ptr> all() const { return units_; }

    bool empty() const { return units_.empty(); }
    std::size_t size() const { return units_.size(); }
    /// Null when there is no such unit; with `alive_only`, also when it has fallen.
    unit_ptr by_serial(serial_t serial, bool alive_only = false) const;

    /// Replaces any unit of the same serial.
    void insert(unit_ptr unit);
    /// True when there was such a unit.
    bool erase(serial_t serial);
    /// Moves with every insertion and erasure, and is never 0.
    std::uint32_t change_serial() const { return change_serial_; }

private:
    std::size_t lower_bound(serial_t serial) const;
    void mark_changed();

    unit_list_t units_;
    std::uint32_t change_serial_ = 1;
};

} // namespace pellmar::battle
