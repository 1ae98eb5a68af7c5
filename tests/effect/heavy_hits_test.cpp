// Heavy hits (when their pieces start, which way their streak runs) and the spark burst of a
// cutting strike.

#include "device/graphics/application.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/kit/colors.h"
#include "effect/skill/heavy_hits.h"
#include "effect/skill/shear_hit.h"
#include "effect/view_snapshot.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace efEffect;

class HeavyHitTest : public GraphicsTest {
protected:
    HeavyHitTest() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 10, -22}, {0, 3, 0}, {0, 1, 0});
        EffectClearAll();
        EffectView.Capture();
    }
    ~HeavyHitTest() override { EffectClearAll(); }

    /// The start times of the particles made so far on the heavy hits' layer, latest first.
    static std::vector<double> start_times()
    {
        std::vector<double> times;
        for (const auto& particle : CVertexMgr::Particles(effect_layer::added))
            if (particle)
                times.push_back(particle->time);
        std::sort(times.rbegin(), times.rend());
        return times;
    }
};

TEST_F(HeavyHitTest, WithoutAStreakEverythingWaitsATenthOfASecondBeyondTheDelay)
{
    for (const double delay : {0.0, 0.25}) {
        fx_heavy_hit({.size = 2, .reach = 3, .burst = 4, .rings = true, .delay = delay});
        const std::vector<double> unaimed = start_times();
        ASSERT_FALSE(unaimed.empty());
        EXPECT_LE(unaimed.front(), -(delay + 0.1) + 1e-9) << delay;
        EffectClearAll();

        fx_heavy_hit(
            {.size = 2, .theta = 45, .reach = 3, .burst = 4, .rings = true, .delay = delay});
        const std::vector<double> aimed = start_times();
        // The streak's three sparks come first, at the delay and 0.05 seconds apart.
        ASSERT_EQ(aimed.size(), unaimed.size() + 3) << delay;
        EXPECT_NEAR(aimed[0], -delay, 1e-9);
        EXPECT_NEAR(aimed[1], -(delay + 0.05), 1e-9);
        EffectClearAll();
    }
}

TEST_F(HeavyHitTest, ATintedOrIceHitAlwaysAimsItsStreakAndIgnoresTheDelay)
{
    fx_heavy_hit_tinted({.size = 1, .theta = 90, .mirror = 1, .delay = 5}, true);
    EXPECT_NEAR(start_times().front(), 0, 1e-9);
    EffectClearAll();
    fx_heavy_hit_ice({.size = 1, .theta = 90, .mirror = 1, .delay = 5});
    EXPECT_NEAR(start_times().front(), 0, 1e-9);
}

TEST_F(HeavyHitTest, TheStreakIsBroughtIntoATurnAndMirroredAcrossTheVertical)
{
    struct Case {
        float theta, mirror, sameTheta, sameMirror;
    };
    for (const Case& c : {Case{-30, 1, 330, 1}, Case{30, -1, 330, 1}, Case{-30, -1, 30, 1},
                          Case{0, -1, 360, 1}}) {
        const Vec3 got = heavy_hit_direction(c.theta, c.mirror);
        const Vec3 want = heavy_hit_direction(c.sameTheta, c.sameMirror);
        EXPECT_NEAR(D3DXVec3Length(got - want), 0, 1e-5f) << c.theta << ", " << c.mirror;
    }
    // Up on the screen, and to the right at a quarter turn.
    EXPECT_GT(D3DXVec3Dot(heavy_hit_direction(0, 1), Vec3{0, 1, 0}), 0.9f);
    EXPECT_NEAR(D3DXVec3Dot(heavy_hit_direction(90, 1), EffectView.right), 1, 1e-4f);
}

TEST_F(HeavyHitTest, ASparkBurstThrowsTwoDozenStreaksOfItsColourEachUpToAFifthLate)
{
    for (const auto& [color, rgb] : {std::pair{0u, 0xFFFFFFu}, {0x10C86432u, 0xC86432u}}) {
        fx_spark_burst({}, color, 2);
        const auto& streaks = CVertexMgr::Particles(effect_layer::added);
        ASSERT_EQ(streaks.size(), 24u);
        for (const auto& streak : streaks) {
            EXPECT_EQ(rgb_of(streak->start.color), rgb);
            EXPECT_GE(streak->start.color >> 24, 160u);
            EXPECT_GT(streak->time, -0.2);
            EXPECT_LE(streak->time, 0);
        }
        EffectClearAll();
    }
}

} // namespace
