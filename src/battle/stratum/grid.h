#pragma once

#include "data/horizontal.h"
#include "platform/math/vector.h"

#include <compare>
#include <cstdint>

// The coordinates of a floor. Row 0 is the northern edge and z grows southward; in the world the
// floor is centred on the origin and z grows northward. A coordinate without a value is
// `no_int_value` among integers and NaN among reals.

namespace pellmar::stratum {

/// A cell by its index, x + z * width.
using grid_no = std::int32_t;
inline constexpr grid_no no_grid = -1;

/// World units from one cell to the next.
inline constexpr float cell_size = 5.0f;

/// A place on the grid that may lie between the centres of cells.
struct grid_point_t {
    float x = 0;
    float z = 0;

    bool operator==(const grid_point_t&) const = default;
};

/// The cells with x0 <= x < x1 and z0 <= z < z1.
struct grid_rect_t {
    std::int32_t x0 = 0;
    std::int32_t z0 = 0;
    std::int32_t x1 = 0;
    std::int32_t z1 = 0;

    /// The square of `size` cells a side whose north-western cell is `corner`.
    static constexpr grid_rect_t square(horizontal_t corner, std::int32_t size = 1)
    {
        return {corner.x, corner.z, wrapping_add(corner.x, size), wrapping_add(corner.z, size)};
    }

    constexpr std::int32_t width() const { return wrapping_sub(x1, x0); }
    constexpr std::int32_t height() const { return wrapping_sub(z1, z0); }
    constexpr bool empty() const { return x1 <= x0 || z1 <= z0; }
    constexpr horizontal_t first() const { return {x0, z0}; }
    constexpr horizontal_t last() const { return {wrapping_sub(x1, 1), wrapping_sub(z1, 1)}; }

    constexpr bool contains(horizontal_t cell) const
    {
        return cell.x >= x0 && cell.x < x1 && cell.z >= z0 && cell.z < z1;
    }

    constexpr bool overlaps(const grid_rect_t& other) const
    {
        return x0 < other.x1 && other.x0 < x1 && z0 < other.z1 && other.z0 < z1;
    }

    constexpr grid_rect_t moved(horizontal_t by) const
    {
        return {wrapping_add(x0, by.x), wrapping_add(z0, by.z), wrapping_add(x1, by.x),
                wrapping_add(z1, by.z)};
    }

    /// With `margin` more cells on every side.
    constexpr grid_rect_t grown(std::int32_t margin) const
    {
        return {wrapping_sub(x0, margin), wrapping_sub(z0, margin), wrapping_add(x1, margin),
                wrapping_add(z1, margin)};
    }

    auto operator<=>(const grid_rect_t&) const = default;

    /// Walks the cells row by row: `for (const horizontal_t cell : rect)`.
    struct iterator {
        horizontal_t cell;
        std::int32_t x0, x1;

        constexpr horizontal_t operator*() const { return cell; }
        constexpr bool operator==(const iterator& other) const { return cell == other.cell; }
        constexpr iterator& operator++()
        {
            if (++cell.x == x1)
                cell = {x0, cell.z + 1};
            return *this;
        }
    };

    constexpr iterator begin() const { return {first(), x0, x1}; }
    constexpr iterator end() const { return {{x0, empty() ? z0 : z1}, x0, x1}; }
};

/// The cells that two rectangles share; empty when there are none.
grid_rect_t intersection(const grid_rect_t& a, const grid_rect_t& b);

// The size of the floor in play. It changes only when a floor is built or restored.

std::int32_t floor_width();
std::int32_t floor_height();
std::int32_t floor_cell_count();
void publish_floor_size(std::int32_t width, std::int32_t height);

/// `no_grid` off the floor.
grid_no grid_index(std::int32_t x, std::int32_t z);
grid_no grid_index(horizontal_t cell);
grid_no float_grid_index(grid_point_t point);
/// No value off the floor.
horizontal_t index_to_grid(grid_no index);

grid_point_t grid_to_float(horizontal_t cell);
/// The nearest cell; halves go away from zero.
horizontal_t float_to_grid(grid_point_t point);

/// One coordinate on an axis of `cells` cells. The z axis is the flipped one.
float grid_coord_to_world(float coordinate, std::int32_t cells, bool flip);
float world_to_grid_coord(float coordinate, std::int32_t cells, bool flip);

D3DXVECTOR3 float_grid_to_world(grid_point_t point);
/// A height without a value counts as 0.
D3DXVECTOR3 float_grid_to_world_at_height(grid_point_t point, float y);
D3DXVECTOR3 grid_to_world(horizontal_t cell);
D3DXVECTOR3 index_to_world(grid_no index);
D3DXVECTOR3 rect_to_world(const grid_rect_t& rect);
/// Not rounded.
grid_point_t world_to_grid(const D3DXVECTOR3& point);

/// Halfway between the first and the last cell.
grid_point_t rect_center(const grid_rect_t& rect);
/// Halfway between the centres of two rectangles.
grid_point_t rects_midpoint(const grid_rect_t& p, const grid_rect_t& q);

} // namespace pellmar::stratum
