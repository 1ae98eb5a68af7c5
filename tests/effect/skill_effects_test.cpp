// The skill effects' clocks, counts and curves: heals, blessings, combo flashes, auras, dust and the
// cut-in.

#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/resources.h"
#include "effect/shapes/effect_model.h"
#include "effect/skill/combo.h"
#include "effect/skill/cut_in.h"
#include "effect/skill/dust.h"
#include "effect/skill/heal.h"
#include "effect/skill/rising_aura.h"
#include "device/graphics/application.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace efEffect;

/// Effects on a small device, with a clean table before and after.
class SkillEffectTest : public GraphicsTest {
protected:
    SkillEffectTest() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 10, -22}, {0, 3, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~SkillEffectTest() override { EffectClearAll(); }

    static int particles(int layer)
    {
        int count = 0;
        for (const auto& particle : CVertexMgr::Particles(layer))
            count += particle != nullptr;
        return count;
    }

    static int models()
    {
        int count = 0;
        for (CEffect* effect : EffectSystem.slots)
            count += dynamic_cast<CEffectModel*>(effect) != nullptr;
        return count;
    }

    /// Runs frames of `dt` until `effect` has left the table; the seconds that took, or -1.
    static double lifetime(const CEffect* effect, double dt, double limit = 5)
    {
        AdvanceEffects(0);
        for (double t = dt; t < limit; t += dt) {
            AdvanceEffects(dt);
            if (std::find(EffectSystem.slots.begin(), EffectSystem.slots.end(), effect) ==
                EffectSystem.slots.end())
                return t;
        }
        return -1;
    }
};

TEST_F(SkillEffectTest, APlainHealEndsWithItsSpiralAndACrossHealGlowsAsOftenAsAsked)
{
    const CHeal& plain = spawn<CHeal>({.repeats = 3, .crossMode = false});
    EXPECT_NEAR(lifetime(&plain, 0.05), 0.7, 0.051);

    EffectClearAll();
    const CHeal& once = spawn<CHeal>({.repeats = 0, .crossMode = true});
    EXPECT_NEAR(lifetime(&once, 0.05), 0.7, 0.051);

    EffectClearAll();
    const CHeal& twice = spawn<CHeal>({.repeats = 2, .crossMode = true});
    EXPECT_NEAR(lifetime(&twice, 0.05), 0.7 + 0.1, 0.051);
}

TEST_F(SkillEffectTest, AStoppedHealEndsAtItsNextUpdate)
{
    CHeal& heal = spawn<CHeal>({.crossMode = true});
    AdvanceEffects(0);
    AdvanceEffects(0.05);
    heal.SetAlpha(0);
    AdvanceEffects(0.05);
    EXPECT_EQ(std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), &heal), 0);
}

TEST_F(SkillEffectTest, TheSpiralSpreadsAFramesParticlesAlongItself)
{
    spawn<CHeal>({.size = 1, .scale = 1});
    AdvanceEffects(0);
    AdvanceEffects(0.1);
    std::set<float> heights;
    for (const auto& particle : CVertexMgr::Particles(layer::added)) {
        if (particle)
            heights.insert(particle->start.position.y);
    }
    EXPECT_EQ(particles(layer::added), 10);
    EXPECT_EQ(heights.size(), 5u);
}

TEST_F(SkillEffectTest, BlackSparklesTakeTheRainbowInTurnAndKeepTheirAlpha)
{
    std::vector<D3DCOLOR> colors;
    for (int i = 0; i < 8; ++i) {
        enchant_sparkle({.color = 0x64000000});
        if (i == 3)
            enchant_sparkle({.color = 0x64FFFFFF}); // a colour of its own moves no cursor
    }
    for (const auto& particle : CVertexMgr::Particles(layer::added)) {
        if (particle && particle->start.color != 0x64FFFFFF)
            colors.push_back(particle->start.color);
    }
    ASSERT_EQ(colors.size(), 8u);
    EXPECT_EQ(std::set<D3DCOLOR>(colors.begin(), colors.begin() + 7).size(), 7u);
    EXPECT_EQ(colors[7], colors[0]);
    for (const D3DCOLOR color : colors)
        EXPECT_EQ(alpha_of(color), 0x64);
}

TEST_F(SkillEffectTest, ABlessingRunsUntilItsOwnerDropsIt)
{
    std::unique_ptr<CEffect> blessing = KeepEffect(new CEffectEnchant({}));
    const CEffect* const held = blessing.get();
    AdvanceEffects(0);
    for (int i = 0; i < 100; ++i)
        AdvanceEffects(0.1);
    EXPECT_TRUE(blessing->registered);
    EXPECT_GT(particles(layer::added), 0);
    blessing.reset();
    EXPECT_EQ(std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), held), 0);
}

TEST_F(SkillEffectTest, AComboFlashShowsItsDiscFirstAndCapsItsPulsesAndWaves)
{
    const CCombo& combo = spawn<CCombo>({.size = 1});
    AdvanceEffects(0);
    EXPECT_EQ(particles(layer::added), 1);
    EXPECT_EQ(models(), 0);

    AdvanceEffects(0.25);
    EXPECT_EQ(models(), 2 + 3);

    AdvanceEffects(0.3);
    EXPECT_EQ(models(), 4 + 3);
    EXPECT_EQ(std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), &combo), 0);
}

TEST_F(SkillEffectTest, ARisingAuraEndsWithItsSixtiethStreakEvenInALongFrame)
{
    const CUpper& aura = spawn<CUpper>({.heightScale = 0, .sounds = false});
    AdvanceEffects(0);
    AdvanceEffects(0.1);
    EXPECT_EQ(particles(layer::added), 20);
    AdvanceEffects(1.0);
    EXPECT_EQ(particles(layer::added), 60);
    EXPECT_EQ(std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), &aura), 0);
}

TEST_F(SkillEffectTest, OnlyALightAuraTakesTheRainbowForBlack)
{
    for (const int group : {layer::added, layer::blended}) {
        spawn<CUpper>({.color = 0x64000000, .sounds = false, .particleLayer = group});
        AdvanceEffects(0);
        AdvanceEffects(0.05);
        std::set<D3DCOLOR> colors;
        for (const auto& particle : CVertexMgr::Particles(group)) {
            if (particle)
                colors.insert(particle->start.color);
        }
        if (group == layer::added)
            EXPECT_EQ(colors.size(), 7u);
        else
            EXPECT_EQ(colors, std::set<D3DCOLOR>{0x64000000});
        EffectClearAll();
    }
}

TEST_F(SkillEffectTest, ThreeShadowAurasFollowOneAnotherInPairs)
{
    fx_shadow_aura_triple({}, 1, 1, 0xC8C85032);
    std::vector<double> starts;
    for (CEffect* effect : EffectSystem.slots) {
        if (dynamic_cast<CUpper*>(effect))
            starts.push_back(effect->time);
    }
    EXPECT_EQ(starts, (std::vector<double>{0, 0, -0.3, -0.3, -0.6, -0.6}));
}

TEST_F(SkillEffectTest, CurvesRiseHoldAndSettle)
{
    const struct {
        Easing curve;
        double x;
        float value;
    } cases[] = {
        {ease_rise_hold_fall, 0, 0},   {ease_rise_hold_fall, 0.15, 1}, {ease_rise_hold_fall, 0.5, 1},
        {ease_rise_hold_fall, 0.8, 0.5f}, {ease_rise_hold_fall, 1, 0},  {ease_pop_settle, 0, 0},
        {ease_pop_settle, 0.3, 3},     {ease_pop_settle, 0.6, 1},      {ease_pop_settle, 2, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(c.x), c.value, 1e-5) << c.x;
}

TEST_F(SkillEffectTest, DustOfNoSizeStillMakesItsTwoPuffs)
{
    fx_dust_puff({}, 0);
    EXPECT_EQ(particles(layer::blended) + particles(layer::added), 2);
}

TEST(CutInNames, FollowTheNumberAndTheLetter)
{
    EXPECT_EQ(cut_in_image_name(7, 1), u"effect\\cutin07b");
    EXPECT_EQ(cut_in_image_name(123, 0), u"effect\\cutin123a");
    EXPECT_EQ(cut_in_image_name(1234, 2), u"effect\\cutin1234c");
    EXPECT_EQ(cut_in_image_name(10, -1), u"effect\\cut010");
    EXPECT_EQ(cut_in_image_name(1234, -1), u"effect\\cut1234");
}

/// With the sample's portraits, looked up afresh.
class CutInTest : public SkillEffectTest {
protected:
    CutInTest() { ForgetEffectResources(); }
    ~CutInTest() override { ForgetEffectResources(); }

    support::sample_files_t sample;
};

TEST_F(CutInTest, FliesThroughItsLayoutAndEnds)
{
    const CCutIn& cutIn = *new CCutIn({.imageId = 10});
    ASSERT_TRUE(cutIn.hasImage());
    EXPECT_EQ(cutIn.offsetA(), (Vec2{30, 50}));
    EXPECT_NEAR(lifetime(&cutIn, 1.0 / 60), 0.26666667 + 0.6 + 0.26666667 + 0.6666667, 1.0 / 60);
}

TEST_F(CutInTest, ASecondImageMovesTheFirst)
{
    const CCutIn& cutIn = *new CCutIn({.imageId = 10, .letter = 0, .secondImageId = 20});
    ASSERT_TRUE(cutIn.hasSecondImage());
    EXPECT_EQ(cutIn.offsetA(), (Vec2{200, 30}));
}

TEST_F(CutInTest, LeavesAfterImagesBehindAsItFlies)
{
    const CCutIn& cutIn = *new CCutIn({.imageId = 20});
    AdvanceEffects(0);
    for (int frame = 0; frame < 13; ++frame)
        AdvanceEffects(1.0 / 60);
    EXPECT_NE(cutIn.trailA(0), cutIn.trailA(1));
    EXPECT_NE(cutIn.trailA(1), cutIn.trailA(CCutIn::trail_length - 1));
}

TEST_F(CutInTest, WithoutALayoutItStaysWhereItWasPut)
{
    const CCutIn& cutIn = *new CCutIn({.imageId = 5, .offset = {12, 34, 0}});
    EXPECT_EQ(lifetime(&cutIn, 0.5, 20), -1);
    EXPECT_EQ(cutIn.trailA(0), (Vec3{12, 34, 0}));
    EXPECT_EQ(cutIn.trailA(CCutIn::trail_length - 1), (Vec3{12, 34, 0}));
}

TEST_F(CutInTest, DrawsItsImageAndRestoresTheDevice)
{
    new CCutIn({.imageId = 10});
    AdvanceEffects(0);
    for (int frame = 0; frame < 30; ++frame)
        AdvanceEffects(1.0 / 60);
    const platform::DeviceState before = device().state();
    clear(0xFF000000);
    EffectDrawLayer(effect_layer::screen);
    EXPECT_TRUE(device().state() == before);
    int lit = 0;
    for (const D3DCOLOR pixel : frame().pixels)
        lit += (pixel & 0xFFFFFF) != 0;
    EXPECT_GT(lit, 64 * 36 / 4);
}

} // namespace
