// Ice and stone: crystals and their shards, grids of lightning, and the iceberg.

#include "corex/random.h"
#include "device/graphics/application.h"
#include "effect/effect_system.h"
#include "effect/kit/ice_spawners.h"
#include "effect/kit/stone_spawners.h"
#include "effect/particles/variants.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/skill/ice_needle_row.h"
#include "effect/special/ice_bomb.h"
#include "effect/special/ice_grids.h"
#include "effect/special/iceberg.h"
#include "effect/spell/black_hole.h"
#include "effect/spell/blizzard.h"
#include "effect/spell/explosions.h"
#include "effect/spell/glaciation.h"
#include "effect/spell/ice_needles.h"
#include "effect/spell/special_fire.h"
#include "support/device/graphics_fixture.h"
#include "support/device/model_files.h"
#include "support/effect/effect_fixture.h"
#include "support/corex/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using namespace efEffect;

class IceEffects : public support::EffectTest {
protected:
    template <class Effect>
    static int live()
    {
        int count = 0;
        for (const CEffect* effect : EffectSystem.slots)
            count += dynamic_cast<const Effect*>(effect) != nullptr;
        return count;
    }

    static std::vector<const CBillboard*> particles(int layer)
    {
        std::vector<const CBillboard*> found;
        for (const auto& particle : CVertexMgr::Particles(layer))
            if (particle)
                found.push_back(particle.get());
        return found;
    }

    static bool all_finite()
    {
        for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
            for (const CBillboard* p : particles(layer))
                for (const float value : {p->now.position.x, p->now.position.y, p->now.position.z,
                                          p->now.size.x, p->now.size.y})
                    if (!std::isfinite(value))
                        return false;
        return true;
    }
};

TEST_F(IceEffects, AThunderGridCoversItsSquareOrDiamondOfCells)
{
    struct Case {
        int n;
        bool diamond;
        int bolts;
    };
    // n cells from the centre to the edge: 3 gives a square of 25 cells or a diamond of 13.
    for (const Case c : {Case{0, false, 0}, Case{1, false, 2}, Case{1, true, 3}, Case{3, false, 50},
                         Case{3, true, 39}}) {
        fx_thunder_grid({.n = c.n, .diamond = c.diamond, .centreOnly = true});
        EXPECT_EQ(live<CLightningVolt>(), c.bolts) << c.n << (c.diamond ? " diamond" : "");
        EffectClearAll();
    }
}

TEST_F(IceEffects, AGridLargerThanTheRingTableKeepsItsCellsAndTakesTheFaintestRing)
{
    EXPECT_EQ(thunder_grid_ring_alpha(1), 180);
    EXPECT_EQ(thunder_grid_ring_alpha(6), 32);
    EXPECT_EQ(thunder_grid_ring_alpha(7), 32);
    EXPECT_EQ(thunder_grid_ring_alpha(1000), 32);

    fx_thunder_grid({.n = 8, .centreOnly = true});
    EXPECT_EQ(live<CLightningVolt>(), 2 * 15 * 15);
    const auto rings = particles(layer::added);
    ASSERT_FALSE(rings.empty());
    for (const CBillboard* ring : rings)
        EXPECT_EQ(alpha_of(ring->start.color), 32);
}

TEST_F(IceEffects, AThunderGridsBallCracklesAsFarAsItsSize)
{
    // Size 1.6 and ball factor 0.5: a ball of size 6.4, whose bolts reach up to 6.4 * 6.4 / 18.
    fx_thunder_grid({.n = 1, .size = 1.6f, .blue = true, .ballFactor = 0.5f, .centreOnly = true});
    const int gridBolts = live<CLightningVolt>();
    for (int i = 0; i < 30; ++i)
        frame(1.0 / 60);
    float farthest = 0;
    int crackles = 0;
    for (const CEffect* effect : EffectSystem.slots)
        if (const auto* bolt = dynamic_cast<const CLightningVolt*>(effect);
            bolt && bolt->start == D3DXVECTOR3{0, 0, 0}) {
            farthest = std::max(farthest, D3DXVec3Length(bolt->end));
            ++crackles;
        }
    ASSERT_GT(crackles, 0) << "of " << gridBolts << " bolts from the sky";
    EXPECT_GT(farthest, 1.0f);
    EXPECT_LE(farthest, 6.4f * 6.4f / 18 + 1e-3f);
}

TEST_F(IceEffects, AnIceShatterRaisesNineCrystalsThatBreakWhenTheyEnd)
{
    EXPECT_EQ(fx_ice_shatter({}, 0.6f, 0, 0, 1, 4, 0), 0.8);
    EXPECT_EQ(live<CEffectModel>(), 9);
    const int before = static_cast<int>(particles(layer::added).size());
    for (int i = 0; i < 50; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(live<CEffectModel>(), 0);
    EXPECT_GT(static_cast<int>(particles(layer::added).size()), 0) << "no shards of " << before;
}

TEST_F(IceEffects, AnIceShattersGlowsStandAtHeightsThatAreFractionsShortOfAWhole)
{
    // The two glows and the heal glow of each crystal stand up it by its height times a draw of
    // the range short of a whole, [0, 0.99999994), not of the plain [0, 1).
    const xorshift128_t before = process_xorshift128();
    fx_ice_shatter({}, 1, 0, 0, 1, 4, 0);
    const xorshift128_t after = process_xorshift128();
    std::vector<float> heights;
    for (const CBillboard* p : particles(layer::added)) {
        const D3DCOLOR c = p->start.color;
        const bool glow = c == 0xA0643296 || c == 0xA03232C8;
        const bool heal = c == 0xFF6464C8 && p->start.size.x == 0;
        if (glow || heal)
            heights.push_back(p->start.position.y);
    }
    ASSERT_EQ(heights.size(), 27u);
    std::vector<float> fractions;
    process_xorshift128() = before;
    while (process_xorshift128() != after && fractions.size() < 1000)
        fractions.push_back(random_float_range(0, largest_float_below_one));
    std::size_t k = 0;
    for (const float h : heights) {
        while (k < fractions.size() && fractions[k] * 24.0f != h)
            ++k;
        EXPECT_LT(k, fractions.size()) << "a height of " << h << " that no fraction gives";
        ++k;
    }
}

TEST_F(IceEffects, ACrystalWithoutAMeshLeavesNothingAndSaysNothing)
{
    const support::log_capture_t log;
    EXPECT_EQ(fx_ice_crystal_model({.segments = -1}), nullptr);
    EXPECT_EQ(live<CEffectModel>(), 0);
    EXPECT_TRUE(log.empty()) << log.text();
}

TEST_F(IceEffects, TheCrossesOfABrokenCrystalTakeTheirAlphaFromAUniformInteger)
{
    // Their alpha is 80 more than a uniform integer of 0 to 2^31 - 1, modulo 100: a crystal draws
    // it after the life, size and reach of its cross, a spike after its two angles as well.
    struct Case {
        void (*shatter)(CEffectModel&, int);
        bool alphaAfterAngles;
    };
    for (const Case c : {Case{fx_crystal_shatter, false}, Case{shatter_ice_spike, true}}) {
        EffectClearAll();
        auto* crystal = new CEffectModel({}, layer::added, 1.0); // no mesh, so no shards
        process_xorshift128() = xorshift128_t({0x12345678, 0x9ABCDEF0, 0x0FEDCBA9, 0x87654321});
        const xorshift128_t before = process_xorshift128();
        std::vector<float> expected;
        for (int i = 0; i < 2; ++i) {
            for (int draw = 0; draw < (c.alphaAfterAngles ? 5 : 3); ++draw)
                uniform();
            expected.push_back(static_cast<float>(random_int_in_range() % 100 + 80) / 255);
            for (int draw = 0; draw < (c.alphaAfterAngles ? 0 : 2); ++draw)
                uniform();
        }
        process_xorshift128() = before;
        c.shatter(*crystal, 10);
        std::vector<float> alphas;
        for (const CBillboard* particle : particles(layer::added))
            if (dynamic_cast<const CBBAfter*>(particle))
                alphas.push_back(particle->tweens.alpha.p1);
        ASSERT_EQ(alphas.size(), 2u);
        EXPECT_FLOAT_EQ(alphas[0], expected[0]);
        EXPECT_FLOAT_EQ(alphas[1], expected[1]);
    }
}

TEST_F(IceEffects, AWallRaisesEighteenSingleGroupsTheTopRowFirst)
{
    const EffectRequest request{.effectId = 149, .scale = 1};
    std::unique_ptr<CEffect> wall(&make_ice_wall(request));
    EXPECT_FALSE(wall->registered);
    std::vector<const CIceNeedle*> needles;
    for (const CEffect* effect : EffectSystem.slots)
        if (const auto* needle = dynamic_cast<const CIceNeedle*>(effect))
            needles.push_back(needle);
    ASSERT_EQ(needles.size(), 18u);
    EXPECT_DOUBLE_EQ(needles.front()->time, 0);
    EXPECT_DOUBLE_EQ(needles.back()->time, -0.2);
}

TEST_F(IceEffects, NeedlesAgainstTheFacingGoTheOtherWay)
{
    const EffectRequest request{.rotation = {1, 0, 0}, .scale = 2, .param1 = -2};
    CIceNeedle& needles = make_ice_needle(request);
    LaunchEffect(&needles);
    std::vector<float> feet;
    for (int i = 0; i < 12; ++i) {
        frame(1.0 / 60);
        for (const CEffect* effect : EffectSystem.slots)
            if (const auto* spike = dynamic_cast<const CEffectModel*>(effect))
                if (feet.empty() || feet.back() != spike->start.position.x)
                    feet.push_back(spike->start.position.x);
    }
    EXPECT_EQ(needles.groupsMade(), 2);
    ASSERT_EQ(feet.size(), 2u);
    EXPECT_EQ(feet[0], 0);
    EXPECT_LT(feet[1], 0);
}

TEST_F(IceEffects, ALongFrameOfANeedleRowPlacesSeveralNeedlesAgedAsTheyShouldBe)
{
    auto& row = *new CIceNeedle2({}, {0, 0, 1}, 4, 3.5f);
    frame(0);
    frame(0.11);
    EXPECT_EQ(row.emitted(), 2);
    std::vector<double> times;
    for (const CEffect* effect : EffectSystem.slots)
        if (const auto* crystal = dynamic_cast<const CEffectModel*>(effect))
            times.push_back(crystal->time);
    ASSERT_EQ(times.size(), 4u);
    EXPECT_NEAR(times[0], 0.11, 1e-9);
    EXPECT_NEAR(times[3], 0.06, 1e-9);
    for (int i = 0; i < 40; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(live<CIceNeedle2>(), 0);
}

TEST_F(IceEffects, TheIceBombBurstsIntoFiresAndCrystalsOfWhichTheMiddleOneEndsTheBurst)
{
    new CDovanneBomb({}, 17, 3);
    frame(0);
    frame(0.89);
    EXPECT_EQ(live<CDovanneBomb>(), 1);
    frame(0.02);
    EXPECT_EQ(live<CDovanneBomb>(), 0);
    EXPECT_EQ(live<CDovanneBombFire>(), 32);
    EXPECT_EQ(live<CCrushIce>(), 7);
    for (int i = 0; i < 3.2 * 60; ++i)
        frame(1.0 / 60);
    // The ring crystals' effects stay, idle, until the effects are cleared; their models are gone.
    EXPECT_EQ(live<CCrushIce>(), 6);
    EXPECT_EQ(live<CEffectModel>(), 0);
    EXPECT_EQ(live<CDovanneBombFire>(), 0);
}

TEST_F(IceEffects, ACrushIceCrystalRisesInTheFirstUpdatePastAHundredth)
{
    auto& ice = *new CCrushIce(1, {}, {0, 1, 0}, 1, true);
    frame(0);
    EXPECT_FALSE(ice.burst());
    frame(0.005);
    EXPECT_FALSE(ice.burst());
    frame(0.006);
    EXPECT_TRUE(ice.burst());
    EXPECT_EQ(live<CEffectModel>(), 1);
}

TEST_F(IceEffects, AGlaciationGrowsItsCrystalsUpFirstAndLevelLastWithinAQuarterSecond)
{
    const auto& directions = glaciation_directions();
    EXPECT_EQ(directions[0], Vec3(0, 1, 0));
    for (int i = 19; i < 25; ++i)
        EXPECT_NEAR(directions[i].y, 0, 1e-6) << i;
    for (const Vec3& v : directions)
        EXPECT_NEAR(D3DXVec3Length(v), 1, 1e-5);

    auto& glaciation = *new CGlaciation({}, 1.3, 0, 0.5f);
    frame(0);
    frame(0.1);
    EXPECT_EQ(glaciation.crystalsMade(), 10);
    frame(0.2);
    EXPECT_EQ(glaciation.crystalsMade(), 25);
    EXPECT_EQ(live<CEffectModel>(), 25);
    std::vector<RECTF> rects;
    glaciation.CollectRects(rects);
    EXPECT_EQ(rects.size(), 1u);
    for (int i = 0; i < 70; ++i)
        frame(1.0 / 60);
    rects.clear();
    glaciation.CollectRects(rects);
    EXPECT_TRUE(rects.empty());
    for (int i = 0; i < 20; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(live<CEffectModel>(), 0);
}

TEST_F(IceEffects, ALateBlackHoleOpensOnceWhenItsDelayHasRunOut)
{
    auto& hole = *new CBlackHole({.size = 4, .duration = 1, .startTime = -0.5});
    frame(0);
    while (hole.time <= 0) {
        EXPECT_TRUE(particles(layer::subtracted).empty());
        frame(0.1);
    }
    for (int i = 0; i < 4; ++i)
        frame(0.1);
    // Its two bright rings.
    EXPECT_EQ(particles(layer::subtracted).size(), 2u);
}

TEST_F(IceEffects, ABlackHoleThatStartsPastItsOpeningStillOpensOnce)
{
    // Its age is past a hundredth of a second before its first update: it opens there and then,
    // rather than never showing anything.
    auto& hole = *new CBlackHole({.size = 4, .duration = 1, .startTime = 0.2});
    frame(0);
    EXPECT_EQ(particles(layer::subtracted).size(), 2u);
    frame(0.1);
    EXPECT_EQ(particles(layer::subtracted).size(), 2u) << "and only once";
    EXPECT_GT(hole.time, 0.2);
}

TEST_F(IceEffects, TheVortexSpiralsTwiceIntoItsCentreWhileItRises)
{
    const Tween3 vortex{.function = tween_vortex, .p1 = {0, 6, 5}};
    Vec3 at;
    tween_vortex(at, {1, 2, 3}, {0, 1}, vortex);
    EXPECT_NEAR(at.x, 1, 1e-5);
    EXPECT_NEAR(at.z, 3 + 6, 1e-5);
    tween_vortex(at, {1, 2, 3}, {1, 1}, vortex);
    EXPECT_NEAR(D3DXVec3Length(at - Vec3{1, 7, 3}), 0, 1e-5);
}

TEST_F(IceEffects, AShotOfTheFireRainFallsFromAlongItsAngleOntoItsLandingPoint)
{
    for (const auto& [angle, above, left] :
         {std::tuple{0.0f, 30.0f, 0.0f}, std::tuple{-0.47123894f, 26.73f, 13.62f}}) {
        auto& shot = *new CSpFire({0, 0, 1}, 4, angle, 0.8, 30);
        EXPECT_TRUE(shot.registered);
        frame(0);
        ASSERT_TRUE(shot.carrier());
        EXPECT_NEAR(shot.carrier().position().y, above, 0.01f) << angle;
        EXPECT_NEAR(shot.carrier().position().x, -left, 0.01f) << angle;
        EXPECT_NEAR(shot.end().z, 0, 1e-6);
        EffectClearAll();
    }
}

TEST_F(IceEffects, ALightFireImpactsEmbersTakeTheirAlphaFromAUniformIntegerOfThirtyOneBits)
{
    // Each ember draws its size, then a uniform integer from 0 to 2^31 - 1 whose remainder by
    // 115 lifts its alpha above 140, then its life, k, m, lift and two angles: eight words.
    process_xorshift128() = xorshift128_t{};
    fx_fire_impact({.heavy = false, .width = 2, .height = 18});
    std::vector<D3DCOLOR> alphas;
    for (const auto& particle : CVertexMgr::Particles(layer::added)) {
        const D3DCOLOR color = particle ? particle->start.color : 0;
        if (particle && (color & 0xFFFFFF) == 0xC86432 && (color >> 24) >= 140)
            alphas.push_back(color >> 24);
    }
    ASSERT_EQ(alphas.size(), 8u);
    xorshift128_t replay{};
    for (std::size_t i = 0; i < alphas.size(); ++i) {
        replay.next();
        const std::uint32_t word = replay.next();
        EXPECT_EQ(alphas[i], (word & 0x7FFFFFFFu) % 115 + 140) << i;
        replay.discard(6);
    }
}

TEST_F(IceEffects, TheFireRainBurstsLightFirstThenHeavyAndEndsAtItsTime)
{
    auto& rain = *new CSpecialFire({}, -0.47123894f);
    frame(0);
    for (int i = 0; i < 47; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(rain.impactsMade(), 0);
    EXPECT_EQ(live<CExplode>(), 0);
    for (int i = 0; i < 2; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(rain.impactsMade(), 1);
    EXPECT_EQ(live<CExplode>(), 0);
    for (int i = 0; i < 3; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(rain.impactsMade(), 2);
    EXPECT_EQ(live<CExplode>(), 1);
    double ended = rain.time;
    while (live<CSpecialFire>() == 1 && ended < 3.3) {
        ended = rain.time;
        frame(1.0 / 60);
    }
    EXPECT_NEAR(ended, CSpecialFire::lasts, 0.02);
}

class Iceberg : public IceEffects {
protected:
    Iceberg()
    {
        models.add(u"mesh\\effect\\ice04.x",
                   support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    }

    support::model_files_t models;
};

TEST_F(Iceberg, WithoutItsModelItEndsAtOnce)
{
    models.add(u"mesh\\effect\\ice04.x", "");
    auto& berg = *new CIceberg({}, {1, 1, 1}, 1);
    EXPECT_FALSE(berg.model());
    frame(1.0 / 60);
    EXPECT_EQ(live<CIceberg>(), 0);
}

TEST_F(Iceberg, AFallingStoneTurnsAndCoversAQuarterOfItsTravelByHalfItsLife)
{
    models.add(u"mesh\\effect\\space_stone01.x",
               support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    auto& stone = *new CCatasStone(u"effect\\space_stone01", {1, 1, 1}, {0, 10, 0}, -8, 2, 1);
    ASSERT_TRUE(stone.model());
    const float turned = stone.angle();
    frame(0);
    frame(0.5);
    EXPECT_NEAR(stone.position().y, 8, 1e-5);
    EXPECT_NEAR(stone.angle(), turned + 1, 1e-5);
    frame(0.5);
    EXPECT_EQ(live<CCatasStone>(), 0);

    auto& lost = *new CCatasStone(u"effect\\missing", {1, 1, 1}, {}, 1, 1, 1);
    EXPECT_FALSE(lost.model());
    frame(0);
    EXPECT_EQ(live<CCatasStone>(), 0);
}

TEST_F(Iceberg, TheFrostAfterTheBurstNeverSpreadsFromBeforeIt)
{
    EXPECT_EQ(iceberg_frost_spread(4.85), 0);
    EXPECT_EQ(iceberg_frost_spread(4.9), 0);
    EXPECT_FLOAT_EQ(iceberg_frost_spread(5.2), 0.5f);

    // A long frame that passes the burst emits frost from before it.
    new CIceberg({}, {1, 1, 1}, 1);
    double time = 0;
    for (; time < 4.8; time += 0.2)
        frame(0.2);
    ASSERT_EQ(live<CIceberg>(), 1);
    frame(0.25);
    EXPECT_TRUE(all_finite());
    for (; time < 7.5; time += 0.2)
        frame(0.2);
    EXPECT_EQ(live<CIceberg>(), 0);
}

/// The berg with a device, so that its particles are made and their tweens run.
class IcebergDrawn : public GraphicsTest {
protected:
    IcebergDrawn() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 0, -30}, {0, 0, 0}, {0, 1, 0});
        EffectClearAll();
        models.add(u"mesh\\effect\\ice04.x",
                   support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    }
    ~IcebergDrawn() override { EffectClearAll(); }

    support::model_files_t models;
};

TEST_F(IcebergDrawn, TheDomeSparksBlinkOnTheirWayUpToTheirAlphaNotAtItFromTheStart)
{
    auto* berg = new CIceberg({}, {1, 1, 1}, 1);
    ASSERT_TRUE(berg->model());
    berg->time = 4.89;
    // The burst, the sparks' first update, then a little of their flight.
    for (const double dt : {0.02, 0.02, 0.05}) {
        AdvanceEffects(dt);
        for (int group = 0; group < effect_layer::count; ++group)
            EffectDrawLayer(group);
    }
    int sparks = 0;
    for (const auto& particle : CVertexMgr::Particles(layer::added)) {
        if (!dynamic_cast<const CBBAfter*>(particle.get()))
            continue;
        ++sparks;
        // A tenth of their shortest life out, they are at most a tenth of the way up, or dark.
        EXPECT_LT(alpha_of(particle->now.color), 0.1 * 255) << sparks;
    }
    EXPECT_EQ(sparks, 64);
}

TEST_F(IcebergDrawn, ALongFrameThroughTheBurstPlacesEveryRisingFrostStreak)
{
    auto* berg = new CIceberg({}, {1, 1, 1}, 1);
    berg->time = 4.6;
    // Its first update, one from 4.6 to 5.0 whose frost emissions reach back before the burst,
    // and one in which their batch takes them in.
    for (const double dt : {0.0, 0.4, 0.0}) {
        AdvanceEffects(dt);
        for (int group = 0; group < effect_layer::count; ++group)
            EffectDrawLayer(group);
    }
    std::size_t streaks = 0;
    for (const auto& particle : CVertexMgr::Particles(layer::added)) {
        if (!particle)
            continue;
        streaks += 1;
        const Vec3& at = particle->now.position;
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    }
    EXPECT_GT(streaks, 64u);
}

} // namespace
