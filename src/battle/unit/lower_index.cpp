#include "battle/unit/lower_index.h"

#include "battle/unit/lower.h"

#include <algorithm>

namespace pellmar::battle::unit {
namespace {

void by_serial_once(lower_list_t& objects)
{
    std::ranges::sort(objects, by_serial_t{});
    const auto [first, last] =
        std::ranges::unique(objects, {}, [](const lower_ptr& object) { return object->serial(); });
    objects.erase(first, last);
}

bool any_accepted(const lower_list_t& objects, const lower_grid_index_t::test_t& accept)
{
    if (!accept)
        return !objects.empty();
    return std::ranges::any_of(objects, [&](const lower_ptr& object) { return accept(*object); });
}

std::vector<stratum::grid_no> cells_of(const stratum::grid_rect_t& area)
{
    std::vector<stratum::grid_no> cells;
    for (const horizontal_t cell : area)
        cells.push_back(stratum::grid_index(cell));
    return cells;
}

bool is_one_cell(const stratum::grid_rect_t& area)
{
    return area.width() == 1 && area.height() == 1;
}

} // namespace

bool lower_grid_index_t::insert(lower_ptr object)
{
    if (!object)
        return false;
    const stratum::grid_no cell = object->cell();
    entries_.push_back({cell, std::move(object)});
    mark_changed();
    return true;
}

bool lower_grid_index_t::erase_id(serial_t serial)
{
    const auto erased = std::erase_if(
        entries_, [&](const entry_t& entry) { return entry.object->serial() == serial; });
    if (erased == 0)
        return false;
    mark_changed();
    return true;
}

lower_list_t lower_grid_index_t::take_if(const test_t& accept)
{
    lower_list_t taken;
    std::erase_if(entries_, [&](const entry_t& entry) {
        if (!entry.object || !accept(*entry.object))
            return false;
        taken.push_back(entry.object);
        return true;
    });
    if (!taken.empty())
        mark_changed();
    return taken;
}

void lower_grid_index_t::mark_changed()
{
    // 0 is the state before any change, which `refresh` must never take as sorted.
    if (++change_serial_ == 0)
        ++change_serial_;
}

lower_list_t lower_grid_index_t::objects() const
{
    lower_list_t out;
    for (const entry_t& entry : entries_)
        out.push_back(entry.object);
    return out;
}

lower_ptr lower_grid_index_t::find(serial_t serial) const
{
    for (const entry_t& entry : entries_) {
        if (entry.object->serial() == serial)
            return entry.object;
    }
    return nullptr;
}

void lower_grid_index_t::refresh() const
{
    if (sorted_serial_ == change_serial_)
        return;
    sorted_serial_ = change_serial_;
    for (entry_t& entry : entries_)
        entry.cell = entry.object->cell();
    // Stable, so that the objects of one cell stay oldest first.
    std::ranges::stable_sort(entries_, {}, &entry_t::cell);
}

std::span<const lower_grid_index_t::entry_t>
lower_grid_index_t::equal_range(stratum::grid_no cell) const
{
    refresh();
    const auto [first, last] = std::ranges::equal_range(entries_, cell, {}, &entry_t::cell);
    return {first, last};
}

void lower_grid_index_t::append_at(stratum::grid_no cell, lower_list_t& out) const
{
    for (const entry_t& entry : equal_range(cell))
        out.push_back(entry.object);
}

lower_list_t lower_grid_index_t::at(stratum::grid_no cell) const
{
    lower_list_t out;
    append_at(cell, out);
    return out;
}

bool lower_grid_index_t::any_at(stratum::grid_no cell, const test_t& accept) const
{
    return any_accepted(at(cell), accept);
}

bool lower_grid_index_t::any_in_area(const stratum::grid_rect_t& area, const test_t& accept) const
{
    if (is_one_cell(area))
        return any_at(stratum::grid_index(area.first()), accept);
    for (const stratum::grid_no cell : cells_of(area)) {
        if (any_at(cell, accept))
            return true;
    }
    return false;
}

lower_list_t lower_grid_index_t::collect_in_rect(const stratum::grid_rect_t& area) const
{
    return collect_at_cells(cells_of(area));
}

lower_list_t lower_grid_index_t::collect_at_cells(std::span<const stratum::grid_no> cells) const
{
    lower_list_t out;
    for (const stratum::grid_no cell : cells)
        append_at(cell, out);
    return out;
}

bool lower_grid_index_t::any_lower_in_area(const stratum::grid_rect_t& area,
                                           const test_t& accept) const
{
    if (is_one_cell(area))
        return any_at(stratum::grid_index(area.first()), accept);
    return any_accepted(lowers_in_area(area), accept);
}

bool lower_grid_index_t::any_lower_at_cells(std::span<const stratum::grid_no> cells,
                                            const test_t& accept) const
{
    if (cells.size() == 1)
        return any_at(cells.front(), accept);
    return any_accepted(lowers_at_cells(cells), accept);
}

lower_list_t lower_grid_index_t::lowers_in_area(const stratum::grid_rect_t& area,
                                                const test_t& accept) const
{
    lower_list_t objects = collect_in_rect(area);
    by_serial_once(objects);
    if (accept)
        std::erase_if(objects, [&](const lower_ptr& object) { return !accept(*object); });
    return objects;
}

lower_list_t lower_grid_index_t::lowers_at_cells(std::span<const stratum::grid_no> cells) const
{
    lower_list_t objects = collect_at_cells(cells);
    by_serial_once(objects);
    return objects;
}

} // namespace pellmar::battle::unit
