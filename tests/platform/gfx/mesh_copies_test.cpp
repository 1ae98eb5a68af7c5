#include "device_test.h"

#include "platform/mesh/mesh.h"

namespace {

using MeshCopies = DeviceTest;

/// Two squares a quarter of the screen wide: subset 2 in the top left corner, subset 4 in the
/// bottom right one. Positions are in clip space, for identity transforms.
platform::Mesh two_squares()
{
    const D3DXVECTOR3 positions[] = {{-1, 1, 0.5f},  {-0.5f, 1, 0.5f}, {-0.5f, 0.5f, 0.5f},
                                     {-1, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}, {1, -0.5f, 0.5f},
                                     {1, -1, 0.5f},    {0.5f, -1, 0.5f}};
    const platform::Face faces[] = {{0, 1, 2}, {0, 2, 3}, {4, 5, 6}, {4, 6, 7}};
    const std::uint32_t attributes[] = {2, 2, 4, 4};
    return {positions, faces, attributes};
}

TEST_F(MeshCopies, EachShiftDrawsTheSubsetOnceMoreAndNothingElse)
{
    set({{D3DRS_LIGHTING, false}, {D3DRS_CULLMODE, D3DCULL_NONE}});
    clear();
    const D3DXVECTOR3 shifts[] = {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}};
    ASSERT_EQ(two_squares().DrawSubsetShifted(*device, 2, shifts), S_OK);

    const RECT squares[] = {{0, 0, 4, 4}, {8, 0, 12, 4}, {0, 8, 4, 12}};
    const platform::Image image = frame();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = std::ranges::any_of(
                squares, [&](const RECT& square) { return square.contains({x, y}); });
            ASSERT_EQ(image.at(x, y), inside ? kWhite : kBlack) << x << ", " << y;
        }

    clear();
    EXPECT_EQ(two_squares().DrawSubsetShifted(*device, 3, shifts), S_OK) << "no such subset";
    EXPECT_EQ(two_squares().DrawSubsetShifted(*device, 4, {}), S_OK) << "no shift";
    EXPECT_TRUE(covers(kWhole, kBlack));
}

} // namespace
