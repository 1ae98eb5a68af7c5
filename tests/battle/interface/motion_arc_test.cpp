#include "battle/interface/motion/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellmar::Interface {
namespace {

TEST(MotionArc, HopIsTheParabolaThroughItsTop)
{
    const double_arc_t hop = double_arc_t::hop(10.0);
    EXPECT_EQ(hop.shift, 1.0);
    for (const double u : {0.0, 0.1, 0.25, 0.5, 0.8, 1.0})
        EXPECT_NEAR(hop(u), 40.0 * u * (1.0 - u), 1e-9) << u;
    const float_arc_t small = float_arc_t::hop(3.0f);
    EXPECT_NEAR(small(0.5f), 3.0f, 1e-5f);
    EXPECT_NEAR(small(1.0f), 0.0f, 1e-5f);
}

TEST(MotionArc, ThroughThreeGivenPoints)
{
    // From height 2 to height 6, rising 4 above the end halfway.
    const float_arc_t arc = float_arc_t::through(0, 2, 1, 6, 0.5f, 10);
    EXPECT_NEAR(arc(0), 2, 1e-4f);
    EXPECT_NEAR(arc(1), 6, 1e-4f);
    EXPECT_NEAR(arc(0.5f), 10, 1e-4f);
    // In seconds rather than in shares.
    const double_arc_t timed = double_arc_t::hop(5.0, 0.4);
    EXPECT_NEAR(timed(0.2), 5.0, 1e-9);
    EXPECT_NEAR(timed(0.4), 0.0, 1e-9);
}

TEST(MotionArc, CoincidentPointsGiveAFlatArc)
{
    // A jump that lasts no time at all has no parabola; it must not yield NaN.
    const double_arc_t instant = double_arc_t::hop(5.0, 2.220446049250313e-16);
    for (const double x : {0.0, 1e-16, 0.5})
        EXPECT_EQ(instant(x), 0.0);
    const float_arc_t same = float_arc_t::through(1, 0, 1, 3, 2, 0);
    EXPECT_EQ(same(1.5f), 0.0f);
}

TEST(MotionArc, LerpKeepsEqualComponentsExact)
{
    const D3DXVECTOR3 from{0.1f, 3.0f, -7.3f};
    const D3DXVECTOR3 to{10.1f, 3.0f, -7.3f};
    const D3DXVECTOR3 mid = vec3_lerp(from, to, 0.37);
    EXPECT_EQ(mid.y, 3.0f);
    EXPECT_EQ(mid.z, -7.3f);
    EXPECT_NEAR(mid.x, 3.8f, 1e-5f);
    EXPECT_EQ(vec3_lerp(from, to, 1.0).x, 10.1f);
}

} // namespace
} // namespace pellmar::Interface
