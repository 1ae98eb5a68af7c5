// The offsets of a shape for a facing and a variant, made once and then kept in the shape.

#include "battle/logic/range_table.h"

#include "battle/unit/unit.h"
#include "data/info/skill_row.h"

#include <algorithm>

namespace pellmar::battle::logic {
namespace {

bool on_straight_line(horizontal_t cell)
{
    const std::int64_t x = cell.x;
    const std::int64_t z = cell.z;
    return x == 0 || z == 0 || (x < 0 ? -x : x) == (z < 0 ? -z : z);
}

void keep_straight_lines(offset_list_t& cells)
{
    std::erase_if(cells, [](horizontal_t cell) { return !on_straight_line(cell); });
}

/// The shape of a variant-1 use: only what lies on the eight lines through the user. The lines
/// are those of facings 0 and 1, which the other facings turn with them; facings that the full
/// shape has already derived are derived again, so that the answer never depends on which
/// shape was asked for first.
std::shared_ptr<range_offsets_t> make_lines(const range_offsets_t& offsets)
{
    std::shared_ptr<range_offsets_t> lines = offsets.deep_copy();
    if (lines->rotations) {
        std::array<offset_list_t, 8>& facings = *lines->rotations;
        keep_straight_lines(facings[0]);
        keep_straight_lines(facings[1]);
        for (std::size_t facing = 2; facing < facings.size(); ++facing)
            facings[facing].clear();
    }
    keep_straight_lines(lines->base[1]);
    if (lines->base[1].empty())
        lines->base[1].push_back(nowhere_cell);
    return lines;
}

/// Facing 1 seen in the mirror: facing 3 flips z, 5 both, 7 x, within a square of `volume`.
horizontal_t mirrored(horizontal_t cell, std::uint32_t facing, std::int32_t volume)
{
    const auto flip = [volume](std::int32_t value) {
        return wrapping_sub(wrapping_sub(volume, 1), value);
    };
    switch (facing) {
    case 3: return {cell.x, flip(cell.z)};
    case 5: return {flip(cell.x), flip(cell.z)};
    case 7: return {flip(cell.x), cell.z};
    default: return cell;
    }
}

/// Turned by `quarters` quarter turns clockwise about the centre of a square of `volume`.
horizontal_t turned(horizontal_t cell, std::uint32_t quarters, std::int32_t volume)
{
    const std::int32_t far = volume > 1 ? volume - 1 : 0;
    const std::int32_t x = cell.x;
    const std::int32_t z = cell.z;
    switch (quarters) {
    case 1: return {wrapping_add(wrapping_sub(0, z), far), x};
    case 2: return {wrapping_add(wrapping_sub(0, x), far), wrapping_add(wrapping_sub(0, z), far)};
    case 3: return {z, wrapping_add(wrapping_sub(0, x), far)};
    default: return cell;
    }
}

/// The cells of a facing past 1, derived from facing 0 or 1 on first use.
const offset_list_t& facing_cells(const rangeinf_t& info, range_offsets_t& offsets,
                                  std::uint32_t facing)
{
    offset_list_t& cells = (*offsets.rotations)[facing];
    if (!cells.empty() || facing < 2)
        return cells;
    const offset_list_t& source = (*offsets.rotations)[facing % 2];
    const bool mirror = info.has(range_flag::mirrored) && facing % 2 == 1;
    cells.reserve(source.size());
    for (const horizontal_t cell : source) {
        cells.push_back(mirror ? mirrored(cell, facing, info.volume)
                               : turned(cell, facing / 2, info.volume));
    }
    return cells;
}

void sort_unique(offset_list_t& cells)
{
    std::ranges::sort(cells);
    cells.erase(std::ranges::unique(cells).begin(), cells.end());
}

range_offsets_t& offsets_of_variant(const rangeinf_t& info, range_variant_t variant)
{
    if (variant == range_variant_t::full)
        return *info.offsets;
    if (!info.lines)
        info.lines = make_lines(*info.offsets);
    return *info.lines;
}

} // namespace

void rangeinf_t::make_offsets(const rangeinf_t* info, offset_list_t& out, range_variant_t variant,
                              std::uint32_t facing)
{
    if (!info || !info->offsets || facing > 8)
        return;
    range_offsets_t& offsets = offsets_of_variant(*info, variant);
    if (!offsets.rotations) {
        const offset_list_t& cells = offsets.base[static_cast<int>(variant)];
        out.insert(out.end(), cells.begin(), cells.end());
        return;
    }
    // Facing 8 passes the bound, but no facing of a shape that turns is called so.
    if (facing >= 8)
        return;
    const offset_list_t& cells = facing_cells(*info, offsets, facing);
    out.insert(out.end(), cells.begin(), cells.end());
}

offset_list_t sorted_offsets(const rangeinf_t* info, range_variant_t variant, std::uint32_t facing)
{
    offset_list_t cells;
    rangeinf_t::make_offsets(info, cells, variant, facing);
    sort_unique(cells);
    return cells;
}

offset_list_t all_directions(const rangeinf_t* info, range_variant_t variant)
{
    if (!info || !info->offsets)
        return {};
    offset_list_t& cache = info->offsets->base[static_cast<int>(variant)];
    // A shape that does not turn has its data's cells here already.
    if (cache.empty() && info->turns()) {
        for (std::uint32_t facing = 0; facing < 8; ++facing)
            rangeinf_t::make_offsets(info, cache, variant, facing);
        sort_unique(cache);
    }
    if (cache.empty())
        cache.push_back(nowhere_cell);
    if (cache.size() == 1 && cache.front() == nowhere_cell)
        return {};
    return cache;
}

offset_list_t shape_cells_by_id(std::int32_t id, range_variant_t variant, std::uint32_t facing)
{
    return sorted_offsets(rangeinf_t::lookup(range_key_t{.id = id}, 1), variant, facing);
}

range_variant_t range_variant(const unit_t& user, const info::skillinf_t* row)
{
    if (!row || row->player_range)
        return range_variant_t::full;
    if (row->npc_range)
        return range_variant_t::lines;
    return user.is_player() || user.is_boss() ? range_variant_t::full : range_variant_t::lines;
}

} // namespace pellmar::battle::logic
