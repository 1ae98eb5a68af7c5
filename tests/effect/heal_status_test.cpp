// Heals, cures and statuses: when they end, what a long frame does to them, and their curves.

#include "corex/app_settings.h"
#include "device/graphics/application.h"
#include "effect/effect_system.h"
#include "effect/kit/curves.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/model_3d.h"
#include "effect/skill/drain.h"
#include "effect/skill/healing.h"
#include "effect/special/cure_status.h"
#include "effect/skill/fire.h"
#include "effect/special/curse_rain.h"
#include "effect/special/dark_magic.h"
#include "effect/spell/black_hole.h"
#include "effect/special/element_rows.h"
#include "effect/special/resonance.h"
#include "effect/special/revival.h"
#include "effect/special/ring_stacks.h"
#include "effect/special/spell_bursts.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>
#include <set>
#include <string>

namespace {

using namespace efEffect;

class HealStatusTest : public GraphicsTest {
protected:
    HealStatusTest() : GraphicsTest(64, 36)
    {
        AppSettings.sound_level = 10000;
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 0, -30}, {0, 0, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~HealStatusTest() override
    {
        EffectClearAll();
        AppSettings = {};
    }

    static std::size_t count(int layer)
    {
        const auto particles = CVertexMgr::Particles(layer);
        return static_cast<std::size_t>(
            std::count_if(particles.begin(), particles.end(), [](const auto& p) { return p != nullptr; }));
    }

    static bool alive(const CEffect* effect)
    {
        return std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), effect) != 0;
    }

    /// The first update, then `dt` until the effect is gone or `frames` have run.
    int frames_until_gone(const CEffect* effect, double dt, int frames = 600)
    {
        AdvanceEffects(0);
        int run = 0;
        while (alive(effect) && run < frames) {
            AdvanceEffects(dt);
            ++run;
            for (const auto& [name, left] : EffectSystem.recentSounds)
                heard_.insert(name);
        }
        return run;
    }

    /// Whether a cue was played while `frames_until_gone` ran frames shorter than the gap of a cue.
    bool heard(const char16_t* name) const { return heard_.contains(name); }

private:
    std::set<std::u16string> heard_;
};

TEST_F(HealStatusTest, CrossesGrowWithARadiusBeyondThree)
{
    for (const auto& [radius, expected] : {std::pair{1.0f, 2.0f}, {3.0f, 2.0f}, {9.0f, 4.0f}}) {
        const CHealing& healing = spawn<CHealing>({.radius = radius, .scale = 2});
        EXPECT_FLOAT_EQ(healing.crossSize(), expected) << radius;
    }
}

TEST_F(HealStatusTest, ASpiralWithoutSparklesEndsSilentlyAtItsTopInFramesThatAddUpToItsClimb)
{
    // Seven frames of a fifteenth add up to the climb but for the rounding: the top must still
    // come, or a spiral without sparkles would climb for ever.
    const CHealing& plain = spawn<CHealing>({.radius = 2, .height = 4});
    EXPECT_LE(frames_until_gone(&plain, 1.0 / 15), 8);
    EXPECT_FALSE(alive(&plain));

    const CHealing& again = spawn<CHealing>({.radius = 2, .height = 4});
    frames_until_gone(&again, 1.0 / 60);
    EXPECT_FALSE(heard(u"ef108"));
    EXPECT_FALSE(heard(u"ef112"));

    const CHealing& sparkling = spawn<CHealing>({.radius = 2, .height = 4, .sparkleCount = 4});
    frames_until_gone(&sparkling, 1.0 / 60);
    EXPECT_TRUE(heard(u"ef108"));
    EXPECT_FALSE(heard(u"ef112"));
}

TEST_F(HealStatusTest, AGlowAtTheTopPlaysItsOwnCueAndSparklesThenEnd)
{
    const CHealing& healing =
        spawn<CHealing>({.radius = 2, .height = 4, .sparkleCount = 4, .glowSize = 3});
    frames_until_gone(&healing, 1.0 / 60);
    EXPECT_FALSE(alive(&healing));
    EXPECT_TRUE(heard(u"ef112"));
    EXPECT_FALSE(heard(u"ef108"));
}

TEST_F(HealStatusTest, AHitchInAnAreaHealingOpensTheGlowAndStopsAtTheSixthPair)
{
    const CAreaHealing& area = fx_area_healing({}, 3, 4);
    AdvanceEffects(0);
    AdvanceEffects(0.4);
    const std::size_t crosses = count(layer::added);
    EXPECT_EQ(crosses, 2u * 60);
    AdvanceEffects(0.5); // ten sparkle steps are due
    EXPECT_FALSE(alive(&area));
    // Crosses for the whole frame, one glow of two quads and six pairs of them.
    EXPECT_EQ(count(layer::added), crosses + 2 * 75 + 2 + 6 * 2 * 2);
}

TEST_F(HealStatusTest, AStoppedHealingEndsAtItsNextUpdate)
{
    CHealing& healing = spawn<CHealing>({.radius = 2, .height = 4, .sparkleCount = 6});
    AdvanceEffects(0);
    healing.SetAlpha(0);
    AdvanceEffects(1.0 / 60);
    EXPECT_FALSE(alive(&healing));
}

TEST_F(HealStatusTest, APointCureThatJumpsPastItsSwirlsBurstsInTheSameFrame)
{
    const CPointCure& cure = spawn<CPointCure>({.size = 1});
    AdvanceEffects(0);
    AdvanceEffects(0.25);
    const std::size_t swirls = count(layer::added);
    EXPECT_EQ(swirls, 8u);
    AdvanceEffects(0.2); // to 0.45: swirls up to there, then the burst
    EXPECT_FALSE(alive(&cure));
    EXPECT_EQ(count(layer::added), swirls + 7 + 32 + 1);
}

TEST_F(HealStatusTest, ACureIsDrawnOverUnlessTintedAndAWideOneEmitsThreeTimesAsMuch)
{
    const struct {
        D3DCOLOR color;
        float spread;
        int layer;
        std::size_t particles;
    } cases[] = {{0x78000000, 1, layer::blended, 2 * 4},
                 {0x78FFFFFF, 1, layer::added, 2 * 4},
                 {0x78FFFFFF, 1.0001f, layer::added, 3 * 2 * 4}};
    for (const auto& c : cases) {
        spawn<CCureBadStatus>({.color = c.color, .spread = c.spread});
        AdvanceEffects(0);
        EXPECT_EQ(count(c.layer), 0u);
        AdvanceEffects(0.1); // four steps of 0.4 / 17
        EXPECT_EQ(count(c.layer), c.particles) << c.spread;
        EffectClearAll();
    }
}

TEST_F(HealStatusTest, ADrainHeadNearItsTargetArrivesAtItsSecondUpdate)
{
    const CDrain& drain = spawn<CDrain>({.source = {0, 0, 0}, .target = {0.5f, 0, 0}});
    AdvanceEffects(0);
    EXPECT_TRUE(alive(&drain));
    EXPECT_EQ(drain.head(), (Vec3{0, 0, 0}));
    AdvanceEffects(1.0 / 60);
    EXPECT_FALSE(alive(&drain));
    // Its ribbon is an effect of its own, and fades after it.
    EXPECT_EQ(live_effect_count(layer::added), 1);
    for (int frame = 0; frame < 60; ++frame)
        AdvanceEffects(1.0 / 60);
    EXPECT_EQ(live_effect_count(layer::added), 0);
}

TEST_F(HealStatusTest, ADrainHeadSwingsOutBeforeItTurnsOntoItsTarget)
{
    const CDrain& drain = spawn<CDrain>({.source = {0, 0, 0}, .target = {100, 0, 0}, .size = 1});
    AdvanceEffects(0);
    AdvanceEffects(0.1);
    EXPECT_GT(drain.head().y, 0); // the bend always bulges up
    frames_until_gone(&drain, 1.0 / 60);
    EXPECT_FALSE(alive(&drain));
}

TEST_F(HealStatusTest, RisingMotesTakeAShareOfTheSquaredAlpha)
{
    fx_rising_motes({}, 0xC8643296, 1, layer::added);
    const auto motes = CVertexMgr::Particles(layer::added);
    ASSERT_EQ(count(layer::added), 120u);
    EXPECT_EQ(motes[0]->start.color, 0x5D643296u); // 0.6 * floor(200 * 200 / 255) = 93.6
    EXPECT_NEAR(motes[119]->time, -1.19, 1e-9);
}

TEST_F(HealStatusTest, OneLongFrameMakesAllSevenResonantWavesAndNoMore)
{
    const CResonance& resonance = spawn<CResonance>({.size = 1});
    AdvanceEffects(0);
    AdvanceEffects(0.7);
    EXPECT_FALSE(alive(&resonance));
    EXPECT_EQ(count(layer::added), 7u);
}

TEST_F(HealStatusTest, AResonantRingTurnsTowardsTheNextColourFadedOnlyWhenItsBandIsMade)
{
    struct Refusals {
        explicit Refusals(bool refuse) { C3DModel::refusals = refuse ? 1 << 20 : 0; }
        ~Refusals() { C3DModel::refusals = 0; }
    };
    // The first wave is red; its ring turns towards the orange of the second.
    for (const auto& [bandMade, target] : {std::pair{true, 0x7DC86432u}, {false, 0xC8C86432u}}) {
        {
            const Refusals refusals(!bandMade);
            spawn<CResonance>({.size = 1});
            AdvanceEffects(0);
            AdvanceEffects(0.09);
        }
        ASSERT_EQ(count(layer::added), 1u) << bandMade;
        const CBillboard& ring = *CVertexMgr::Particles(layer::added).front();
        EXPECT_EQ(ring.tweens.color.p1, unpack_color(target)) << bandMade;
        EffectClearAll();
    }
}

TEST_F(HealStatusTest, ARevivalBurstsTenTimesEvenInOneLongFrame)
{
    CRevival& revival = spawn<CRevival>({.size = 1});
    revival.kept = true;
    AdvanceEffects(0);
    AdvanceEffects(1.15);
    EXPECT_TRUE(revival.registered);
    AdvanceEffects(5);
    EXPECT_FALSE(revival.registered);
    EXPECT_EQ(revival.burstsSpawned(), CRevival::burst_count);
    delete &revival;

    const CRevival& plain = spawn<CRevival>({.size = 1});
    frames_until_gone(&plain, 1.0 / 60);
    EXPECT_FALSE(heard(u"ef108"));
    EXPECT_FALSE(heard(u"ef112"));
}

TEST_F(HealStatusTest, ShaftsOfLuckWaitForTheirStartAndEndWithTheirRain)
{
    fx_fortune_triple({}, 2);
    AdvanceEffects(0);
    EXPECT_EQ(count(layer::added), 2u); // only the first has its shafts
    AdvanceEffects(0.3);
    AdvanceEffects(0);
    EXPECT_GE(count(layer::added), 4u);
    // Once their crosses have fallen, nothing of them is left to wait for.
    for (int frame = 0; frame < 180; ++frame)
        AdvanceEffects(1.0 / 60);
    EXPECT_FALSE(effects_alive());
}

TEST_F(HealStatusTest, TheCurseRainStopsAtSevenHundredDrops)
{
    const CCurseRain& rain = spawn<CCurseRain>({.size = 0.1f});
    AdvanceEffects(0);
    EXPECT_EQ(rain.emitted(), 0);
    AdvanceEffects(1.0);
    EXPECT_EQ(rain.emitted(), 350);
    AdvanceEffects(1.5);
    EXPECT_FALSE(alive(&rain));
}

TEST_F(HealStatusTest, AWindSwirlOfNoCountMakesNothingAndOfNoFlareNoFlare)
{
    fx_wind_swirl({}, 0xC8C85032, 1, 0, 3.2f);
    fx_wind_swirl({}, 0xC8C85032, 1, -2, 3.2f);
    EXPECT_EQ(count(layer::added), 0u);
    fx_wind_swirl({}, 0xC8C85032, 1, 3, 0);
    EXPECT_EQ(count(layer::added), 3u * 2);
    EffectClearAll();
    fx_wind_swirl({}, 0xC8C85032, 1, 3, 3.2f);
    const auto particles = CVertexMgr::Particles(layer::added);
    ASSERT_EQ(count(layer::added), 3u * 3);
    EXPECT_EQ(particles[1]->start.color, 0x50C85032u); // the afterglow at 40 % alpha
}

TEST_F(HealStatusTest, BothSwirlsDrawOverEverythingTheFlatOneLyingOnTheGround)
{
    for (const bool flat : {false, true}) {
        if (flat)
            fx_wind_swirl_flat({}, 1, 3.2f);
        else
            fx_wind_swirl({}, 0xC8C85032, 1, 3, 3.2f);
        ASSERT_EQ(count(layer::added), 3u * 3) << flat;
        for (const auto& particle : CVertexMgr::Particles(layer::added)) {
            if (particle) {
                EXPECT_FALSE(particle->zEnable) << flat;
            }
        }
        EffectClearAll();
    }
}

TEST_F(HealStatusTest, TheCurvesOfTheRingsAndSwirls)
{
    const struct {
        double x;
        float value;
    } pulse[] = {{0, 0}, {0.2, 0}, {0.4, 1}, {0.6, 0}, {0.8, 1}, {1, 1}};
    for (const auto& p : pulse)
        EXPECT_NEAR(ease_pulse_then_settle(p.x), p.value, 1e-6) << p.x;

    D3DXVECTOR2 size;
    const Tween2 twoStage{.function = tween_lerp2_two_stage, .p1 = {2, 2}, .p2 = {0.2f, 5}};
    twoStage.apply(size, {1, 1}, {.seconds = 0.06, .duration = 0.6});
    EXPECT_NEAR(size.x, 1.5f, 1e-5);
    twoStage.apply(size, {1, 1}, {.seconds = 0.36, .duration = 0.6});
    EXPECT_NEAR(size.y, 3.5f, 1e-5);

    float turn = 0;
    const Tween1 until{.function = tween_lerp1_until, .p1 = -1, .p2 = 0.2f};
    until.apply(turn, 0, {.seconds = 0.5, .duration = 0.6});
    EXPECT_FLOAT_EQ(turn, -1);
    const Tween1 never{.function = tween_lerp1_until, .p1 = -1, .p2 = 0};
    never.apply(turn, 0, {.seconds = 0, .duration = 0.6});
    EXPECT_FLOAT_EQ(turn, -1); // a share of nothing has arrived at once
}

/// Where the fires of a row stand along x, in the order they were made.
std::vector<float> fires_along_x()
{
    std::vector<float> xs;
    for (const CEffect* effect : EffectSystem.slots)
        if (const auto* fire = dynamic_cast<const CFire*>(effect))
            xs.push_back(fire->arguments().position.x);
    return xs;
}

TEST_F(HealStatusTest, AnElementalRowGrowsWithItsLevelAndSpacesItsStrikesByTheScaleOrFour)
{
    const struct {
        int kind;
        float scale;
        int level;
        std::vector<float> xs;
    } cases[] = {
        {1, 2, 1, {0}},
        {1, 2, 0, {0}},
        {1, 2, -3, {0}},
        {1, 2, 2, {0, 4, -4, 8, -8}},
        {1, 5, 9, {0, 5, -5, 10, -10, 15, -15}},
        {5, 2, 3, {}},
        {0, 2, 3, {}},
        {8, 2, 3, {}},
    };
    for (const auto& c : cases) {
        fx_element_row({}, c.kind, c.scale, c.level);
        EXPECT_EQ(fires_along_x(), c.xs) << c.kind << " at level " << c.level;
        EffectClearAll();
    }
}

TEST_F(HealStatusTest, DarkMagicEndsOnceInTheFrameThatPassesItsDurationAndLeavesItsHoles)
{
    for (const int holes : {0, 16}) {
        const CDarkMagic& magic = spawn<CDarkMagic>({.size = 2, .holeCount = holes});
        AdvanceEffects(0);
        AdvanceEffects(0.9);
        EXPECT_TRUE(alive(&magic));
        AdvanceEffects(0.2);
        EXPECT_FALSE(alive(&magic));
        const auto black_holes =
            std::count_if(EffectSystem.slots.begin(), EffectSystem.slots.end(),
                          [](const CEffect* e) { return dynamic_cast<const CBlackHole*>(e); });
        EXPECT_EQ(black_holes, holes + 1);
        EffectClearAll();
    }
}

TEST_F(HealStatusTest, ABlackHoleLivesAsLongAsItsReach)
{
    const CBlackHole& hole = spawn<CBlackHole>({.size = 1, .duration = 0.5});
    EXPECT_EQ(frames_until_gone(&hole, 0.1), 5);
}

} // namespace
