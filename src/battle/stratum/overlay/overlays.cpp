#include "battle/stratum/overlay/overlays.h"

#include "battle/stratum/overlay/drawers.h"

namespace pellmar::stratum {
namespace {

constexpr float line_height = 0.2f;
constexpr float box_height = 0.175f;
/// Outlines and boxes keep clear of the grid lines.
constexpr float marker_radius = 2.0f;
constexpr float outline_width = 3;

constexpr D3DCOLOR grid_colour = 0xffffffff;
constexpr D3DCOLOR facing_colour = 0xffff8000;
constexpr D3DCOLOR diagonal_colour = 0xffffff00;

template <class Cache, class Make>
overlay_ptr find_or_make(Cache& cache, typename Cache::key_type key, Make make)
{
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    std::weak_ptr<overlay_t>& entry = cache[std::move(key)];
    overlay_ptr overlay = entry.expired() ? make() : entry.lock();
    entry = overlay;
    return overlay;
}

/// South-west, south-east, north-east and north-west.
std::array<D3DXVECTOR3, 4> corners(horizontal_t cell, float radius, float height)
{
    const D3DXVECTOR3 centre = float_grid_to_world_at_height(grid_to_float(cell), height);
    return {centre + D3DXVECTOR3{-radius, 0, -radius}, centre + D3DXVECTOR3{radius, 0, -radius},
            centre + D3DXVECTOR3{radius, 0, radius}, centre + D3DXVECTOR3{-radius, 0, radius}};
}

/// The squares of cells: 4 points each for a quad, 5 for a closed line.
shapes_t squares(const std::vector<horizontal_t>& cells, float height, std::size_t points_each)
{
    auto points = std::make_shared<std::vector<D3DXVECTOR3>>();
    for (const horizontal_t cell : cells) {
        const auto square = corners(cell, marker_radius, height);
        for (std::size_t i = 0; i < points_each; ++i)
            points->push_back(square[i % square.size()]);
    }
    return {std::move(points), points_each};
}

std::vector<horizontal_t> positions_of(const std::vector<grid_no>& cells)
{
    std::vector<horizontal_t> positions;
    std::ranges::transform(cells, std::back_inserter(positions), index_to_grid);
    return positions;
}

} // namespace

std::vector<D3DXVECTOR3> grid_segments(const ROGUE::CRogueMap& map)
{
    std::vector<D3DXVECTOR3> ends;
    // The cells of the first row and the first cell of the second take no lines.
    for (std::int32_t index = map.width + 1; index < map.width * map.height; ++index) {
        const horizontal_t at{index % map.width, index / map.width};
        if (!map.tile(at).paved)
            continue;
        const auto [south_west, south_east, north_east, north_west] =
            corners(at, cell_size / 2, line_height);
        ends.insert(ends.end(), {north_east, south_east, south_west, south_east});
        if (!map.tile(at + dir_offset(dir::west)).paved)
            ends.insert(ends.end(), {north_west, south_west});
        if (!map.tile(at + dir_offset(dir::north)).paved)
            ends.insert(ends.end(), {north_west, north_east});
    }
    if (ends.empty())
        ends.assign(2, D3DXVECTOR3{0, 0, 0});
    return ends;
}

overlay_ptr overlays_t::grid_lines()
{
    if (!grid_segments_)
        grid_segments_ = std::make_shared<std::vector<D3DXVECTOR3>>(grid_segments(map_));
    return find_or_make(grid_lines_, {}, [&] {
        return std::make_shared<overlay_t>(
            add_line_drawers(draw_nodes_, {grid_segments_, 2}, grid_colour, 1));
    });
}

overlay_ptr overlays_t::outlines_on(std::vector<horizontal_t> cells, D3DCOLOR colour)
{
    drawers_t drawers =
        add_line_drawers(draw_nodes_, squares(cells, line_height, 5), colour, outline_width);
    return std::make_shared<overlay_t>(
        overlay_t{.drawers = std::move(drawers), .cells = std::move(cells)});
}

overlay_ptr overlays_t::cell_outlines(const std::vector<grid_no>& cells, D3DCOLOR colour)
{
    return find_or_make(outlines_, {colour, cells},
                        [&] { return outlines_on(positions_of(cells), colour); });
}

overlay_ptr overlays_t::cell_boxes(const std::vector<grid_no>& cells, D3DCOLOR colour)
{
    return find_or_make(boxes_, {colour, cells}, [&] {
        auto overlay = std::make_shared<overlay_t>(overlay_t{.cells = positions_of(cells)});
        overlay->drawers = add_box_drawers(draw_nodes_, advance_nodes_,
                                           squares(overlay->cells, box_height, 4), colour);
        return overlay;
    });
}

overlay_ptr overlays_t::cell_ray(horizontal_t from, dir_t direction, D3DCOLOR colour)
{
    return find_or_make(rays_, {colour, direction, from}, [&] {
        std::vector<horizontal_t> cells;
        const horizontal_t step = dir_offset(direction);
        if (is_dir(direction) && from.has_value())
            for (horizontal_t at = from + step; map_.tile(at).paved; at = at + step)
                cells.push_back(at);
        return outlines_on(std::move(cells), colour);
    });
}

void overlays_t::add_rays(overlay_t& overlay, const grid_rect_t& area, dir_t direction,
                          D3DCOLOR colour)
{
    const horizontal_t step = dir_offset(direction);
    const auto leads = [](std::int32_t at, std::int32_t step, std::int32_t first,
                          std::int32_t last) {
        return step == 0 || at == (step < 0 ? first : last);
    };
    for (const horizontal_t at : area)
        if (leads(at.x, step.x, area.x0, area.last().x) &&
            leads(at.z, step.z, area.z0, area.last().z))
            overlay.parts.push_back(cell_ray(at, direction, colour));
}

overlay_ptr overlays_t::make_grid_dir(const grid_rect_t& area, dir_t direction)
{
    return find_or_make(facings_, {direction, area}, [&] {
        auto overlay = std::make_shared<overlay_t>();
        if (is_dir(direction))
            add_rays(*overlay, area, direction, facing_colour);
        return overlay;
    });
}

overlay_ptr overlays_t::make_grid_oblique(const grid_rect_t& area)
{
    return find_or_make(diagonals_, {area}, [&] {
        auto overlay = std::make_shared<overlay_t>();
        for (const dir_t direction :
             {dir::north_east, dir::south_east, dir::south_west, dir::north_west})
            add_rays(*overlay, area, direction, diagonal_colour);
        return overlay;
    });
}

overlay_ptr overlays_t::make_grid_enclosed(const grid_rect_t& area)
{
    return find_or_make(frames_, {area}, [&] {
        return std::make_shared<overlay_t>(add_frame_drawers(draw_nodes_, area));
    });
}

} // namespace pellmar::stratum
