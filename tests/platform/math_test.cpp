#include "platform/math/color.h"
#include "platform/math/plane.h"
#include "platform/math/projection.h"

#include <gtest/gtest.h>

namespace {

constexpr float quarter_turn = D3DX_PI / 2;

void expect_near(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected, float within = 1e-4f)
{
    EXPECT_LE(D3DXVec3Length(actual - expected), within)
        << actual.x << ' ' << actual.y << ' ' << actual.z;
}

void expect_near(const D3DXMATRIX& actual, const D3DXMATRIX& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.data()[i], expected.data()[i], 1e-4f) << "element " << i;
}

TEST(Maths, NormalisingZeroGivesZero)
{
    EXPECT_EQ(D3DXVec3Normalize({}), D3DXVECTOR3{});
    expect_near(D3DXVec3Normalize({0, 3, 4}), {0, 0.6f, 0.8f});
}

TEST(Maths, RotationsAreLeftHandedAndApplyLeftToRight)
{
    expect_near(D3DXVec3TransformCoord({0, 1, 0}, D3DXMatrixRotationX(quarter_turn)), {0, 0, 1});
    expect_near(D3DXVec3TransformCoord({0, 0, 1}, D3DXMatrixRotationY(quarter_turn)), {1, 0, 0});
    const D3DXMATRIX m = D3DXMatrixRotationZ(quarter_turn) * D3DXMatrixTranslation(5, 0, 0);
    expect_near(D3DXVec3TransformCoord({1, 0, 0}, m), {5, 1, 0});
    expect_near(D3DXVec3TransformNormal({1, 0, 0}, m), {0, 1, 0});
}

TEST(Maths, QuaternionsAgreeWithMatricesAndSurviveDecomposition)
{
    for (const D3DXVECTOR3 angles :
         {D3DXVECTOR3{0.3f, -0.7f, 1.1f}, {3, 0.1f, 0}, {0, 3, 0.1f}, {0.1f, 0, 3}}) {
        const auto turn = D3DXQuaternionRotationYawPitchRoll(angles.x, angles.y, angles.z);
        expect_near(D3DXMatrixRotationQuaternion(turn),
                    D3DXMatrixRotationYawPitchRoll(angles.x, angles.y, angles.z));

        const D3DXMATRIX m = D3DXMatrixTransformation({2, 3, 4}, turn, {5, 6, 7});
        D3DXVECTOR3 scale, translation;
        D3DXQUATERNION rotation;
        ASSERT_TRUE(D3DXMatrixDecompose(scale, rotation, translation, m));
        expect_near(D3DXMatrixTransformation(scale, rotation, translation), m);
        expect_near(m * D3DXMatrixInverse(m).value(), D3DXMatrixIdentity());
        EXPECT_NEAR(D3DXMatrixDeterminant(m), 24, 1e-3);
    }
    EXPECT_FALSE(D3DXMatrixInverse(D3DXMatrixScaling(1, 0, 1)));
}

TEST(Maths, SlerpTakesTheShorterWay)
{
    const auto from = D3DXQuaternionRotationAxis({0, 2, 0}, D3DXToRadian(10));
    const auto to = D3DXQuaternionRotationAxis({0, 2, 0}, D3DXToRadian(290));
    expect_near(D3DXMatrixRotationQuaternion(D3DXQuaternionSlerp(from, to, 0.25f)),
                D3DXMatrixRotationY(D3DXToRadian(-10)));
}

TEST(Maths, ProjectsToPixelsAndBack)
{
    const D3DVIEWPORT9 viewport{10, 20, 200, 100};
    const D3DXMATRIX camera = D3DXMatrixLookAtLH({0, 0, -1}, {0, 0, 5}, {0, 1, 0}) *
                              D3DXMatrixPerspectiveFovLH(quarter_turn, 2, 1, 11);
    expect_near(D3DXVec3Project({2, 1, 0}, viewport, camera), {210, 20, 0});
    expect_near(D3DXVec3Project({0, 0, 10}, viewport, camera), {110, 70, 1});
    expect_near(D3DXVec3Unproject({210, 20, 1}, viewport, camera), {22, 11, 10}, 1e-3f);
    expect_near(D3DXVec3TransformCoord({8, 0, 3}, D3DXMatrixOrthoOffCenterLH(0, 8, 6, 0, 1, 3)),
                {1, 1, 1});
}

TEST(Maths, PlanesAndRays)
{
    const D3DXPLANE floor = D3DXPlaneFromPoints({0, 2, 0}, {0, 2, 1}, {1, 2, 0});
    EXPECT_EQ(floor, (D3DXPLANE{0, 1, 0, -2}));
    expect_near(D3DXPlaneIntersectLine(floor, {0, 6, 0}, {1, 5, 0}).value(), {4, 2, 0});
    EXPECT_FALSE(D3DXPlaneIntersectLine(floor, {0, 6, 0}, {1, 6, 0}));
    expect_near(D3DXVec3TransformCoord({1, 5, 3}, D3DXMatrixReflect(floor)), {1, -1, 3});

    EXPECT_TRUE(D3DXBoxBoundProbe({0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, -3}, {0, 0, 1}));
    EXPECT_FALSE(D3DXBoxBoundProbe({0, 0, 0}, {1, 1, 1}, {0.5f, 0.5f, -3}, {0, 0, -1}));
    EXPECT_FALSE(D3DXBoxBoundProbe({0, 0, 0}, {1, 1, 1}, {2, 0.5f, -3}, {0, 0, 1}));
}

TEST(Maths, ColoursPackWithinTheirRange)
{
    EXPECT_EQ(D3DXCOLOR(0x80ff4001).packed(), 0x80ff4001);
    EXPECT_EQ(D3DXCOLOR(2, -1, NAN, 0.5f).packed(), 0x80ff0000);
}

} // namespace
