#include "battle/logic/log_record.h"

#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"

#include <algorithm>

namespace pellmar::battle::logic {

void remember_cell(stratum::grid_no cell, cell_memory_t& memory, std::size_t limit)
{
    if (cell == stratum::no_grid && !memory.empty())
        return;
    if (!memory.empty() && memory.front() == cell)
        return;
    if (!memory.empty() && memory.front() == stratum::no_grid)
        memory.pop_front();
    std::erase(memory, cell);
    memory.push_front(cell);
    if (memory.size() > limit)
        memory.resize(limit);
}

namespace saved {

void put_cells(binary_writer_t& writer, const cell_memory_t& cells)
{
    const auto scope = writer.array();
    for (const stratum::grid_no cell : cells)
        writer.put(static_cast<std::uint32_t>(cell));
}

void put_stream(binary_writer_t& writer, const std::optional<xorshift64_t>& stream)
{
    if (stream)
        writer.put(stream->state);
    else
        writer.put_null();
}

cell_memory_t read_cells(const tagged_value_t& value, cell_memory_t fallback)
{
    if (!value.is_array())
        return fallback;
    cell_memory_t cells;
    for (const tagged_value_t& element : value.elements()) {
        if (const auto cell = element.get_int())
            cells.push_back(*cell);
    }
    return cells;
}

std::optional<xorshift64_t> read_stream(const tagged_value_t& value,
                                        std::optional<xorshift64_t> fallback)
{
    if (const auto state = value.is_bool() ? std::nullopt : value.get_uint64())
        return xorshift64_t(*state);
    return value.is_null() ? std::nullopt : fallback;
}

/// A saved record is read only when it begins with the version that this reader knows.
bool is_current(const tagged_value_t& saved)
{
    constexpr std::int32_t version = 1;
    return saved.is_array() && saved.size() > 0 && !saved[0].is_bool() &&
           saved[0].get_int() == version;
}

} // namespace saved

void pc_t::store(binary_writer_t& writer) const
{
    const auto scope = writer.array("pc");
    writer.put(1);
    writer.put(acted);
    writer.put(resting);
    writer.put(extra_turn);
    saved::put_cells(writer, trail);
    writer.put(started);
    writer.put(static_cast<std::uint32_t>(exit_cell));
    saved::put_stream(writer, seed_stream);
    writer.put(repositioned_turn);
    writer.put(static_cast<std::uint32_t>(trail_stamp));
    writer.put(aura_state);
}

void pc_t::restore(const tagged_value_t& saved)
{
    if (!saved::is_current(saved))
        return;
    tagged_cursor_t cursor(saved);
    cursor.next();
    cursor >> acted >> resting >> extra_turn;
    if (!cursor.at_end())
        trail = saved::read_cells(cursor.next(), trail);
    cursor >> started >> exit_cell;
    if (!cursor.at_end())
        seed_stream = saved::read_stream(cursor.next(), seed_stream);
    cursor >> repositioned_turn >> trail_stamp >> aura_state;
}

} // namespace pellmar::battle::logic
