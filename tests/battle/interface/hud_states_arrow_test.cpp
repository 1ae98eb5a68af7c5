#include "battle/interface/hud/pointer_arrow.h"

#include "platform/math/projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellmar::Interface {
namespace {

// With no camera at all, a field point maps straight onto the screen: x and y from -1 to 1.
const D3DVIEWPORT9 screen{0, 0, 1280, 720, 0.0f, 1.0f};
const D3DXMATRIX no_camera = D3DXMatrixIdentity();

arrow_shape_t shape_of(const D3DXVECTOR3& from, const D3DXVECTOR3& to, float lift = 0.0f)
{
    return make_arrow_shape(0xFFFF0000u, from, to, lift, screen, no_camera, 1.0f);
}

D3DXVECTOR3 on_screen(const arrow_vertex_t& v)
{
    return D3DXVec3Project({v.x, v.y, v.z}, screen, no_camera);
}

float apart(const arrow_vertex_t& a, const arrow_vertex_t& b)
{
    const D3DXVECTOR3 p = on_screen(a);
    const D3DXVECTOR3 q = on_screen(b);
    return std::hypot(p.x - q.x, p.y - q.y);
}

TEST(PointerArrow, TheParabolaPassesThroughItsThreePoints)
{
    const struct {
        float x1, y1, x2, y2, x3, y3;
    } cases[] = {{0, 0, 1, 2, 2, 0}, {0, 0, 0.5f, 0.3f, 1, -0.4f}, {-1, 5, 0, 1, 3, 2}};
    for (const auto& c : cases) {
        const parabola_t p = fit_parabola(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
        EXPECT_NE(c.x1 + p.shift, 0.0f);
        EXPECT_NE(c.x2 + p.shift, 0.0f);
        EXPECT_NEAR(p(c.x1 + p.shift), c.y1, 1e-4);
        EXPECT_NEAR(p(c.x2 + p.shift), c.y2, 1e-4);
        EXPECT_NEAR(p(c.x3 + p.shift), c.y3, 1e-4);
    }
}

TEST(PointerArrow, ARibbonOfThirtyQuadsWithAHeadAndAClosedOutline)
{
    const arrow_shape_t shape = shape_of({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, 0.2f);
    EXPECT_EQ(shape.fill.size(), 64u);
    EXPECT_EQ(shape.back.size(), 64u);
    EXPECT_EQ(shape.indices.size(), 180u);
    EXPECT_EQ(shape.fill[0].colour, 0x7FFF0000u);
    EXPECT_EQ(shape.back[0].colour, 0xFF7F0000u);
    ASSERT_EQ(shape.outline.size(), 65u);
    EXPECT_EQ(shape.outline.front(), shape.outline.back());

    // As wide on screen as asked: thin at the tail, one unit either side where the head begins,
    // three at the head's corners, and thin again at the tip.
    const int h = shape.head_start;
    EXPECT_NEAR(apart(shape.fill[0], shape.fill[1]), 2 * 10 * 0.05f, 0.05);
    EXPECT_NEAR(apart(shape.fill[2 * h], shape.fill[2 * h + 1]), 2 * 10.0f, 0.05);
    EXPECT_NEAR(apart(shape.fill[2 * h + 2], shape.fill[2 * h + 3]), 2 * 30.0f, 0.05);
    EXPECT_NEAR(apart(shape.fill[62], shape.fill[63]), 2 * 10 * 0.05f, 0.05);
    // It ends at the target.
    const D3DXVECTOR3 tip = on_screen(shape.fill[62]);
    EXPECT_NEAR(tip.x, 960.0f, 1.0);
    EXPECT_NEAR(tip.y, 360.0f, 1.0);
}

TEST(PointerArrow, TheHeadStartsLaterOnALongFlatPathAndAtOnceOnAShortOne)
{
    // Flat: the end slope is 0 and only the distance counts, 30 - trunc(2500 / distance / 30);
    // the head always takes one step at least.
    EXPECT_EQ(shape_of({0, 0, 0}, {100, 0, 0}).head_start, 29);
    EXPECT_EQ(shape_of({0, 0, 0}, {10, 0, 0}).head_start, 22);
    EXPECT_EQ(shape_of({0, 0, 0}, {1, 0, 0}).head_start, 1);
}

TEST(PointerArrow, APathAlongTheDepthOrdersEachPairByItsDirection)
{
    for (const float dz : {0.8f, -0.8f}) {
        const arrow_shape_t shape = shape_of({0, -0.3f, 0.1f}, {0.05f, 0.3f, 0.1f + dz}, 0.1f);
        for (std::size_t n = 0; n + 1 < shape.fill.size(); n += 2) {
            if (dz > 0)
                EXPECT_LE(shape.fill[n].x, shape.fill[n + 1].x) << n;
            else
                EXPECT_GE(shape.fill[n].x, shape.fill[n + 1].x) << n;
        }
    }
}

} // namespace
} // namespace pellmar::Interface
