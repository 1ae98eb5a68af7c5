// The melee hits' clocks and counts: twinkle bursts, upper hits, thrusts, rotating hits, slash
// lines and impacts.

#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "effect/skill/critical_hit.h"
#include "effect/skill/elemental_hits.h"
#include "effect/skill/impacts.h"
#include "effect/skill/rotate_attack.h"
#include "effect/kit/wind_spawners.h"
#include "effect/skill/rotate_hit.h"
#include "effect/skill/side_hits.h"
#include "effect/skill/slash_strikes.h"
#include "effect/skill/thrust_hit.h"
#include "effect/skill/upper_hits.h"
#include "effect/spell/smoke_emitters.h"
#include "effect/spell/thunder.h"
#include "support/device/graphics_fixture.h"
#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>

namespace {

using namespace efEffect;

class MeleeHitTest : public GraphicsTest {
protected:
    MeleeHitTest() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 10, -22}, {0, 3, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~MeleeHitTest() override { EffectClearAll(); }

    static int particles(int layer = effect_layer::added)
    {
        int count = 0;
        for (const auto& particle : CVertexMgr::Particles(layer))
            count += particle != nullptr;
        return count;
    }

    /// The live effects of a kind.
    template <class Kind>
    static std::vector<Kind*> all_of()
    {
        return support::live_effects<Kind>();
    }

    static bool alive(const CEffect* effect)
    {
        return std::find(EffectSystem.slots.begin(), EffectSystem.slots.end(), effect) !=
               EffectSystem.slots.end();
    }

    /// Runs frames of `dt` until `effect` has left the table; the seconds that took, or -1.
    static double lifetime(const CEffect* effect, double dt, double limit = 5)
    {
        AdvanceEffects(0);
        for (double t = dt; t < limit; t += dt) {
            AdvanceEffects(dt);
            if (!alive(effect))
                return t;
        }
        return -1;
    }
};

TEST_F(MeleeHitTest, ATwinkleBurstShowersThreeTimesLateInItsLifeAndEndsWithTheLast)
{
    const CTwinkleBom& burst =
        spawn<CTwinkleBom>({.position = {}, .color = 0x80C84146, .spread = 1, .duration = 0.4, .size = 1});
    AdvanceEffects(0);
    EXPECT_EQ(particles(), 2) << "two explosions at once";
    // Showers at 0.6, 0.75 and 0.9 of the duration, the last in the update in which it ends.
    for (const auto& [dt, count] : {std::pair{0.23, 2}, {0.02, 22}, {0.06, 42}, {0.06, 62}}) {
        EXPECT_TRUE(alive(&burst));
        AdvanceEffects(dt);
        EXPECT_EQ(particles(), count);
    }
    EXPECT_FALSE(alive(&burst));

    EffectClearAll();
    const CTwinkleBom& instant = spawn<CTwinkleBom>({.duration = 0});
    AdvanceEffects(0);
    EXPECT_FALSE(alive(&instant));
    EXPECT_LE(particles(), 2);
}

TEST_F(MeleeHitTest, AnUpperHitsColumnCountsItsBurstsAndThePreviousTime)
{
    // At 60 frames a second it is over in about 0.3 s, with the burst that reached the top.
    const CUpperHitEx& steady = spawn<CUpperHitEx>({.direction = 1, .size = 3});
    EXPECT_NEAR(lifetime(&steady, 1.0 / 60), 0.3, 0.034);
    const std::size_t bursts = all_of<CTwinkleBom>().size();
    EXPECT_TRUE(bursts == 5 || bursts == 6) << bursts;

    // One long frame makes the bursts 0.1 apart in progress and ends at the first that reaches 1.
    EffectClearAll();
    const CUpperHitEx& jumped = spawn<CUpperHitEx>({.direction = 1, .size = 3});
    AdvanceEffects(0);
    AdvanceEffects(0.6);
    EXPECT_FALSE(alive(&jumped));
    EXPECT_EQ(all_of<CTwinkleBom>().size(), 11u);
}

TEST_F(MeleeHitTest, OnlyARisingUpperHitMakesSmokeAndTheLargeOneAlwaysRises)
{
    spawn<CUpperHitEx>({.upward = false});
    EXPECT_TRUE(all_of<CSmoke>().empty());
    spawn<CUpperHitEx>({.upward = true});
    EXPECT_EQ(all_of<CSmoke>().size(), 1u);
    spawn<CUpperHitEx2>({.size = 2, .palette = false});
    ASSERT_EQ(all_of<CSmoke>().size(), 2u);
    EXPECT_FLOAT_EQ(all_of<CSmoke>()[1]->arguments().centre.y, 2.0f / 3);
}

TEST_F(MeleeHitTest, TheLargeUpperHitsSmokeStandsASizeOverThreeUpAndSixTimesThatWide)
{
    // Worked out as the size over 3, then times 6: in single precision that is not always twice
    // the size, nor the size times a third.
    for (const float size : {0.05f, 0.01f, 2.0f}) {
        spawn<CUpperHitEx2>({.size = size});
        ASSERT_EQ(all_of<CSmoke>().size(), 1u) << size;
        const SmokeArgs& smoke = all_of<CSmoke>()[0]->arguments();
        const float lift = size / 3;
        EXPECT_EQ(smoke.centre.y, lift) << size;
        EXPECT_EQ(smoke.endRadius, lift * 6) << size;
        EffectClearAll();
    }
}

TEST_F(MeleeHitTest, AVoltHitMakesATwinkleBurstForEveryThreeUnitsOfItsLength)
{
    for (const auto& [length, bursts] : {std::pair{2.9f, 0u}, {12.0f, 4u}}) {
        EffectRequest request = ExampleEffectRequest(136);
        request.param1 = length;
        const efEffect::CLightningVolt& volt = fx_volt_twinkle_hit(request);
        EXPECT_TRUE(alive(&volt));
        EXPECT_EQ(all_of<CTwinkleBom>().size(), bursts) << length;
        EffectClearAll();
    }
}

TEST_F(MeleeHitTest, AThrustHitMakesEveryRingThatIsDueOnceItHasFewerThanFour)
{
    CHitThrust2& thrust = spawn<CHitThrust2>({.direction = {1, 0, 0}, .size = 3});
    AdvanceEffects(0);
    AdvanceEffects(0.1);
    EXPECT_EQ(thrust.ringsEmitted, 2);
    AdvanceEffects(0.01);
    EXPECT_EQ(thrust.ringsEmitted, 3);
    AdvanceEffects(0.07);
    EXPECT_EQ(thrust.ringsEmitted, 5);
    AdvanceEffects(0.05);
    EXPECT_EQ(thrust.ringsEmitted, 5);
    EXPECT_GT(lifetime(&thrust, 0.05), 0);
}

TEST_F(MeleeHitTest, AFlareBurstIsTheRequestersAndReachesMostlyAheadOfItsSide)
{
    for (const auto& [side, scale, left, right] :
         {std::tuple{1.0f, 1.0f, -0.56f, 2.24f}, {-1.0f, 1.0f, -2.24f, 0.56f}, {1.0f, 0.0f, 0.0f, 0.0f}}) {
        const std::unique_ptr<CEffect> flare(&spawn<CFlareBurst>({.side = side, .scale = scale}));
        EXPECT_FALSE(flare->registered);
        std::vector<RECTF> rects;
        flare->CollectRects(rects);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_NEAR(rects[0].left, left, 1e-5f);
        EXPECT_NEAR(rects[0].right, right, 1e-5f);
        EXPECT_NEAR(rects[0].top, 1.2f * scale, 1e-5f);
        int frames = 0;
        while (flare->Update(0.05) && frames < 100)
            ++frames;
        EXPECT_EQ(frames, 11) << "it lives its 0.6 s whatever its size";
    }
}

TEST_F(MeleeHitTest, ARotatingHitEndsWhenItsTimeReachesItsDurationAndWaitsOutADelay)
{
    const CRotateHit& hit = spawn<CRotateHit>({.size = 9, .duration = 0.3});
    EXPECT_NEAR(lifetime(&hit, 0.05), 0.3, 0.051);

    EffectClearAll();
    CRotateHit& late = spawn<CRotateHit>({.size = 9, .duration = 0.3});
    late.time = -0.2;
    AdvanceEffects(0);
    AdvanceEffects(0.1);
    EXPECT_EQ(particles(), 0) << "no swooshes while it waits";
    EXPECT_NEAR(lifetime(&late, 0.05) + 0.1, 0.5, 0.051);
}

TEST_F(MeleeHitTest, TheSpinningRingsOfARotatingHitAndBlowTurnAThirdOfAHalfTurnASecond)
{
    // Both add 0.3 pi a second to their spin, one ring each way: at 0.5 s they stand at 0.15 pi.
    const std::function<void()> builds[] = {
        [] { spawn<CRotateHit>({.size = 9, .color = 0xC8C83232, .duration = 0.3}); },
        [] { spawn<CRotateBlow>({.duration = 0.9, .ringSize = 1, .size = 2}); },
    };
    for (std::size_t i = 0; i < std::size(builds); ++i) {
        EffectClearAll();
        builds[i]();
        AdvanceEffects(0);
        for (int frame = 0; frame < 5; ++frame)
            AdvanceEffects(0.1);
        std::vector<float> angles;
        for (const CEffectModel* ring : all_of<CEffectModel>())
            if (ring->start.uv.y == 0.01f) // the spinning rings' texture window
                angles.push_back(ring->now.angle);
        ASSERT_EQ(angles.size(), 2u) << i;
        EXPECT_NEAR(angles[0], 0.9424778f * 0.5f, 1e-4f) << i;
        EXPECT_NEAR(angles[1], -0.9424778f * 0.5f, 1e-4f) << i;
    }
}

TEST_F(MeleeHitTest, AWindSwooshLiesAcrossItsAxisAndTurnsAboutTheVerticalWithoutOne)
{
    const Particle across = fx_wind_swoosh({.axis = Vec3{1, 0, 0}});
    const auto& aligned = static_cast<const CPrimitive&>(*across);
    EXPECT_TRUE(aligned.axisMode);
    EXPECT_EQ(aligned.axis, (Vec3{1, 0, 0}));
    const Particle flat = fx_wind_swoosh({});
    const auto& level = static_cast<const CPrimitive&>(*flat);
    EXPECT_FALSE(level.axisMode);
    EXPECT_EQ(level.axis, (Vec3{0, 1, 0}));
}

TEST_F(MeleeHitTest, ASlashNeverDrawsMoreThanThreeLines)
{
    const CMorevaSkill1& slash = spawn<CMorevaSkill1>({});
    AdvanceEffects(0);
    AdvanceEffects(0.5);
    EXPECT_FALSE(alive(&slash));
    EXPECT_EQ(particles(), 3);
}

TEST_F(MeleeHitTest, AWaveImpactShowsTwoRingsAndEndsAtATenthOfASecond)
{
    const CWaveImpact& wave = spawn<CWaveImpact>({.size = 3});
    EXPECT_EQ(all_of<CEffectModel>().size(), 1u);
    EXPECT_NEAR(lifetime(&wave, 0.02), 0.1, 0.021);
    EXPECT_EQ(all_of<CEffectModel>().size(), 2u);
}

TEST_F(MeleeHitTest, OnlyALargeDownHitSpraysAndLivesOn)
{
    const CDownHitEx& small = spawn<CDownHitEx>({.size = 2.4f});
    AdvanceEffects(0);
    EXPECT_FALSE(alive(&small));
    const CDownHitEx& large = spawn<CDownHitEx>({.size = 2.5f});
    EXPECT_NEAR(lifetime(&large, 0.05), 0.5, 0.051);

    // A barrage of size 0 is one of size 6, whose down hit is large.
    EffectClearAll();
    fx_barrage_hit({}, 0);
    ASSERT_EQ(all_of<CDownHitEx>().size(), 1u);
    EXPECT_EQ(all_of<CDownHitEx>()[0]->arguments().size, 3.0f);
}

TEST_F(MeleeHitTest, ADirectedImpactMakesAllItsRingsAndConesInOneLongFrame)
{
    const CDirImpact& impact = spawn<CDirImpact>({.direction = {0, 0, 1}, .length = 15});
    EXPECT_EQ(all_of<CEffectModel>().size(), 1u);
    AdvanceEffects(0);
    AdvanceEffects(0.33);
    EXPECT_FALSE(alive(&impact));
    EXPECT_EQ(all_of<CEffectModel>().size(), 1u + 4 + 8);
}

TEST_F(MeleeHitTest, TheInnerGlyphFlashLivesSevenTenthsOfAFloatTimesFourTenths)
{
    // The glyph flashes of a shear hit and of a critical hit: the inner one lives 0.7 (a float)
    // times 0.4, that is 0.2799999952316284 s, where 0.28 as a float would be 0.2800000011920929.
    fx_glyph_flashes({}, 0xA0C83232, 1, true);
    std::vector<double> lives;
    for (const auto& particle : CVertexMgr::Particles(effect_layer::added))
        if (particle)
            lives.push_back(particle->life);
    ASSERT_EQ(lives.size(), 2u);
    EXPECT_EQ(lives[1], static_cast<double>(0.7f) * 0.4);
    EXPECT_EQ(lives[0], 0.4);
}

TEST_F(MeleeHitTest, ACriticalHitSlashesAtEachOfItsCuesEvenWhenOneFrameCrossesBoth)
{
    const auto strokes = [] {
        int count = 0;
        for (const auto& particle : CVertexMgr::Particles(effect_layer::added))
            count += dynamic_cast<const CPrimitive*>(particle.get()) != nullptr;
        return count;
    };
    // A stroke and its glow for each slash, at 0.01 and at 0.15 s.
    for (const auto& steps : {std::vector{0.0, 0.005, 0.005, 0.1, 0.05}, std::vector{0.0, 0.3}}) {
        const CCriticalHit& hit = spawn<CCriticalHit>({});
        std::vector<int> made;
        for (const double dt : steps) {
            AdvanceEffects(dt);
            made.push_back(strokes());
        }
        EXPECT_FALSE(alive(&hit));
        EXPECT_EQ(made.front(), 0) << "nothing in the first update";
        EXPECT_EQ(made.back(), 4);
        if (steps.size() > 2) {
            EXPECT_EQ(made[2], 2);
            EXPECT_EQ(made[3], 2);
        }
        EffectClearAll();
    }
}

TEST_F(MeleeHitTest, ThunderCracksWaitOnlyForTheirDelayBeyondTheOffset)
{
    for (const auto& [delay, offset, latest] :
         {std::tuple{0.05, 0.1, 0.0}, {0.3, 0.1, 0.2}, {0.1, 0.1, 0.0}}) {
        fx_thunder_cracks({}, 3, delay, offset);
        const std::vector<CLightningRun*> cracks = all_of<CLightningRun>();
        ASSERT_EQ(cracks.size(), 30u);
        for (const CLightningRun* crack : cracks) {
            EXPECT_LE(crack->time, -latest);
            EXPECT_GT(crack->time, -latest - 0.3);
        }
        EffectClearAll();
    }
}

} // namespace
