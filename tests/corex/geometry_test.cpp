#include "corex/geometry.h"

#include <gtest/gtest.h>

namespace {

testing::AssertionResult near(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    if (D3DXVec3Length(a - b) < 2e-3f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not ("
                                       << b.x << ", " << b.y << ", " << b.z << ")";
}

/// The 26 directions to the neighbours of a cube, which hold every special case.
std::vector<D3DXVECTOR3> directions()
{
    std::vector<D3DXVECTOR3> all;
    for (int i = 0; i < 27; ++i) {
        if (i != 13)
            all.push_back(D3DXVec3Normalize(D3DXVECTOR3(i % 3 - 1, i / 3 % 3 - 1, i / 9 - 1)));
    }
    return all;
}

TEST(Geometry, ARotationTakesAnyDirectionOntoAnyOther)
{
    for (const D3DXVECTOR3& from : directions()) {
        for (const D3DXVECTOR3& to : directions())
            ASSERT_TRUE(
                near(D3DXVec3TransformNormal(from, rotation_between(from, to).matrix()), to));
    }
    EXPECT_TRUE(near(rotation_between({0, 1, 0}, {0, -1, 0}).axis, {-1, 0, 0}));
    EXPECT_TRUE(near(rotation_between({0, 0, 1}, {0, 0, -1}).axis, {0, 1, 0}));
}

TEST(Geometry, AFrameIsAimedAndThenRolled)
{
    for (const D3DXVECTOR3& forward : directions()) {
        for (const D3DXVECTOR3& up : directions()) {
            const D3DXMATRIX frame = MakePerpendicular({0, 0, 1}, {0, 1, 0}, forward * 3, up);
            ASSERT_TRUE(near(frame.axis(2), forward));
            ASSERT_TRUE(near(frame.axis(1), orthogonalize_to_axis(up, forward)));

            const D3DXVECTOR3 flat = D3DXVec3TransformNormal(up, MakePerpendicular(up, forward));
            ASSERT_NEAR(D3DXVec3Dot(flat, forward), 0, 2e-3);
        }
    }
}

TEST(Geometry, OrthogonalisingFallsBackToYAndThenZ)
{
    EXPECT_TRUE(near(orthogonalize_to_axis({3, 4, 0}, {0, 1, 0}), {1, 0, 0}));
    EXPECT_TRUE(near(orthogonalize_to_axis({2, 0, 0}, {1, 0, 0}), {0, 1, 0}));
    EXPECT_TRUE(near(orthogonalize_to_axis({0, 2, 0}, {0, 1, 0}), {0, 0, 1}));
}

TEST(Geometry, AnOrbitPitchesBeforeItYaws)
{
    const D3DXMATRIX turn = D3DXMatrixRotationX(0.4f) * D3DXMatrixRotationY(2.1f);
    EXPECT_TRUE(near(orbit_offset(2.1f, 0.4f, -9), D3DXVec3TransformNormal({0, 0, -9}, turn)));
}

TEST(Geometry, LinesComeClosestBeyondTheirEndsToo)
{
    const auto skew = ClosestPointsOfLines({0, 0, 0}, {1, 0, 0}, {5, 2, 1}, {6, 2, 2});
    EXPECT_TRUE(skew.unique);
    EXPECT_TRUE(near(skew.on_a, {4, 0, 0}));
    EXPECT_TRUE(near(skew.on_b, {4, 2, 0}));
    EXPECT_FALSE(ClosestPointsOfLines({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {2, 1, 0}).unique);
}

TEST(Geometry, ATriangleHoldsItsEdgesInEitherWinding)
{
    const D3DXVECTOR3 a{0, 5, 0};
    const D3DXVECTOR3 b{4, 0, 0};
    const D3DXVECTOR3 c{0, 9, 4};
    EXPECT_TRUE(PointInTriangleXZ({2, 0, 2}, a, b, c));
    EXPECT_TRUE(PointInTriangleXZ({1, 0, 1}, a, c, b));
    EXPECT_FALSE(PointInTriangleXZ({2.1f, 0, 2}, a, b, c));
    EXPECT_FALSE(PointInTriangleXZ({1, 0, -0.1f}, a, b, c));
    EXPECT_FALSE(PointInTriangleXZ({50, 0, 0}, a, b, b));
}

} // namespace
