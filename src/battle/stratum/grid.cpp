#include "battle/stratum/grid.h"

#include <algorithm>
#include <cmath>

namespace pellmar::stratum {
namespace {

grid_rect_t whole_floor;

float to_real(std::int32_t coordinate)
{
    return coordinate == no_int_value ? NAN : static_cast<float>(coordinate);
}

grid_point_t midpoint(grid_point_t a, grid_point_t b)
{
    return {a.x + (b.x - a.x) * 0.5f, a.z + (b.z - a.z) * 0.5f};
}

} // namespace

grid_rect_t intersection(const grid_rect_t& a, const grid_rect_t& b)
{
    return {std::max(a.x0, b.x0), std::max(a.z0, b.z0), std::min(a.x1, b.x1), std::min(a.z1, b.z1)};
}

std::int32_t floor_width()
{
    return whole_floor.x1;
}

std::int32_t floor_height()
{
    return whole_floor.z1;
}

std::int32_t floor_cell_count()
{
    return floor_width() * floor_height();
}

void publish_floor_size(std::int32_t width, std::int32_t height)
{
    whole_floor = {0, 0, width, height};
}

grid_no grid_index(std::int32_t x, std::int32_t z)
{
    return grid_index(horizontal_t{x, z});
}

grid_no grid_index(horizontal_t cell)
{
    return whole_floor.contains(cell) ? cell.x + cell.z * floor_width() : no_grid;
}

grid_no float_grid_index(grid_point_t point)
{
    return grid_index(float_to_grid(point));
}

horizontal_t index_to_grid(grid_no index)
{
    if (index < 0 || index >= floor_cell_count())
        return horizontal_t::none();
    return {index % floor_width(), index / floor_width()};
}

grid_point_t grid_to_float(horizontal_t cell)
{
    return {to_real(cell.x), to_real(cell.z)};
}

horizontal_t float_to_grid(grid_point_t point)
{
    return {real_to_int(round_half_away_added(point.x)), real_to_int(round_half_away_added(point.z))};
}

float grid_coord_to_world(float coordinate, std::int32_t cells, bool flip)
{
    return ((flip ? (cells - 1) - coordinate : coordinate) - cells * 0.5f) * cell_size;
}

float world_to_grid_coord(float coordinate, std::int32_t cells, bool flip)
{
    const float along = coordinate / cell_size + cells * 0.5f;
    return flip ? (cells - 1) - along : along;
}

D3DXVECTOR3 float_grid_to_world(grid_point_t point)
{
    return float_grid_to_world_at_height(point, 0);
}

D3DXVECTOR3 float_grid_to_world_at_height(grid_point_t point, float y)
{
    return {grid_coord_to_world(point.x, floor_width(), false), std::isnan(y) ? 0 : y,
            grid_coord_to_world(point.z, floor_height(), true)};
}

D3DXVECTOR3 grid_to_world(horizontal_t cell)
{
    return float_grid_to_world(grid_to_float(cell));
}

D3DXVECTOR3 index_to_world(grid_no index)
{
    return grid_to_world(index_to_grid(index));
}

D3DXVECTOR3 rect_to_world(const grid_rect_t& rect)
{
    return float_grid_to_world(rect_center(rect));
}

grid_point_t world_to_grid(const D3DXVECTOR3& point)
{
    return {world_to_grid_coord(point.x, floor_width(), false),
            world_to_grid_coord(point.z, floor_height(), true)};
}

grid_point_t rect_center(const grid_rect_t& rect)
{
    return midpoint(grid_to_float(rect.first()), grid_to_float(rect.last()));
}

grid_point_t rects_midpoint(const grid_rect_t& p, const grid_rect_t& q)
{
    return midpoint(rect_center(p), rect_center(q));
}

} // namespace pellmar::stratum
