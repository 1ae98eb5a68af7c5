#pragma once

#include "battle/fwd.h"
#include "battle/stratum/grid.h"

#include <functional>
#include <span>

namespace pellmar::battle::unit {

/// The floor objects of a battle, and where they lie. It sorts itself by cell when it is asked
/// after a change. What lies off the floor is found on every cell that is off the floor.
///
/// A test may change the index: it is shown the objects that were there when the query began.
class lower_grid_index_t {
public:
    /// An empty test accepts every object.
    using test_t = std::function<bool(lower_t&)>;

    /// False for null.
    bool insert(lower_ptr object);
    /// True when there was such an object.
    bool erase_id(serial_t serial);
    /// Takes out every object that `accept` answers true for, in the order of the index, as one
    /// change.
    lower_list_t take_if(const test_t& accept);
    /// To be called when an object has moved.
    void mark_changed();
    /// Moves with every change, and is never 0 after the first.
    std::uint32_t change_serial() const { return change_serial_; }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    /// All of them, by cell as of the last query, and then as they have come since.
    lower_list_t objects() const;
    lower_ptr find(serial_t serial) const;

    /// The objects of one cell, oldest first.
    lower_list_t at(stratum::grid_no cell) const;
    bool any_at(stratum::grid_no cell, const test_t& accept = {}) const;
    /// Tests row by row.
    bool any_in_area(const stratum::grid_rect_t& area, const test_t& accept = {}) const;
    /// Row by row.
    lower_list_t collect_in_rect(const stratum::grid_rect_t& area) const;
    /// In the order of the cells.
    lower_list_t collect_at_cells(std::span<const stratum::grid_no> cells) const;

    // These go by serial, and show each object once.

    bool any_lower_in_area(const stratum::grid_rect_t& area, const test_t& accept) const;
    bool any_lower_at_cells(std::span<const stratum::grid_no> cells, const test_t& accept) const;
    lower_list_t lowers_in_area(const stratum::grid_rect_t& area, const test_t& accept = {}) const;
    lower_list_t lowers_at_cells(std::span<const stratum::grid_no> cells) const;

private:
    struct entry_t {
        stratum::grid_no cell;
        lower_ptr object;
    };

    void refresh() const;
    std::span<const entry_t> equal_range(stratum::grid_no cell) const;
    void append_at(stratum::grid_no cell, lower_list_t& out) const;

    mutable std::vector<entry_t> entries_;
    mutable std::uint32_t sorted_serial_ = 0;
    std::uint32_t change_serial_ = 0;
};

} // namespace pellmar::battle::unit
