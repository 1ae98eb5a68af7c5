#include "battle/stratum/direction.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellmar::stratum {
namespace {

TEST(Grid, CellsIndicesAndTheWorldAgree)
{
    publish_floor_size(21, 15);
    EXPECT_EQ(grid_index(20, 14), 314);
    for (const horizontal_t outside : {horizontal_t{-1, 0}, {21, 0}, {0, 15}, horizontal_t::none()})
        EXPECT_EQ(grid_index(outside), no_grid);
    EXPECT_EQ(index_to_grid(315), horizontal_t::none());
    EXPECT_TRUE(std::isnan(index_to_world(315).x));
    EXPECT_EQ(index_to_world(315).y, 0);

    EXPECT_EQ(grid_to_world({0, 0}), D3DXVECTOR3(-52.5f, 0, 32.5f));
    EXPECT_EQ(world_to_grid({47.5f, 9, -37.5f}), (grid_point_t{20, 14}));
    EXPECT_EQ(float_to_grid({2.5f, -0.5f}), (horizontal_t{3, -1}));
    // The half is added in single precision, so the float just below a half rounds out.
    EXPECT_EQ(float_to_grid({0.49999997f, -0.49999997f}), (horizontal_t{1, -1}));
    EXPECT_EQ(float_grid_index({0.49999997f, 0}), 1);
    EXPECT_EQ(float_grid_index({NAN, 1}), no_grid);
}

TEST(Grid, RectangleCentres)
{
    EXPECT_EQ(rect_center({2, 3, 3, 4}), (grid_point_t{2, 3}));
    EXPECT_EQ(rects_midpoint({0, 0, 2, 2}, {4, 0, 5, 1}), (grid_point_t{2.25f, 0.25f}));
    EXPECT_TRUE(std::isnan(rect_center(grid_rect_t::square(horizontal_t::none())).z));
}

TEST(Directions, AnglesRoundToTheNearestOfEight)
{
    for (dir_t direction = 0; direction < dir::count; ++direction) {
        const horizontal_t step = dir_offset(direction);
        EXPECT_EQ(vector_to_dir(step), direction);
        EXPECT_EQ(vector_to_dir(D3DXVECTOR3(step.x, 7, -step.z)), direction);
    }
    EXPECT_EQ(angle_to_dir(-D3DX_PI / 8 + 0.001f), dir::north);
    EXPECT_EQ(angle_to_dir(-D3DX_PI / 8 - 0.001f), dir::north_west);
    EXPECT_EQ(angle_to_dir(INFINITY), dir::none);
    EXPECT_EQ(vector_to_dir(horizontal_t{}), dir::none);
    EXPECT_EQ(turn_dir(dir::north, -9), dir::north_west);
    EXPECT_EQ(turn_dir(8, 1), dir::none);
    EXPECT_EQ(dir_offset(8), horizontal_t{});
}

} // namespace
} // namespace pellmar::stratum
