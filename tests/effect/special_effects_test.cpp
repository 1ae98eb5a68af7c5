// The special effects: damage pop-ups, status clouds, plain blows and stat-down streaks.

#include "device/graphics/application.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/skill/combo.h"
#include "effect/special/arc_scatter.h"
#include "effect/special/battle_status.h"
#include "effect/special/hit_combos.h"
#include "effect/special/popup.h"
#include "effect/special/stat_down.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace {

using namespace efEffect;

class SpecialEffectTest : public GraphicsTest {
protected:
    SpecialEffectTest() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        LookFrom({0, 0, -30});
        EffectClearAll();
    }
    ~SpecialEffectTest() override { EffectClearAll(); }

    static void LookFrom(const Vec3& eye) { D3DApp::SetView(eye, {0, 0, 0}, {0, 1, 0}); }

    static std::vector<const CBillboard*> particles(int layer)
    {
        std::vector<const CBillboard*> found;
        for (const auto& particle : CVertexMgr::Particles(layer)) {
            if (particle)
                found.push_back(particle.get());
        }
        return found;
    }

    static bool alive(const CEffect* effect)
    {
        return std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), effect) != 0;
    }
};

std::vector<int> digits_of(std::int32_t value)
{
    const CPopup popup({}, value, 0, false);
    std::vector<int> digits;
    for (int i = 0; i < popup.digitCount(); ++i)
        digits.push_back(popup.digit(i));
    return digits;
}

TEST_F(SpecialEffectTest, APopUpShowsTheMagnitudeLeastSignificantDigitFirst)
{
    EXPECT_EQ(digits_of(0), (std::vector<int>{0}));
    EXPECT_EQ(digits_of(57), (std::vector<int>{7, 5}));
    EXPECT_EQ(digits_of(-57), (std::vector<int>{7, 5}));
    EXPECT_EQ(digits_of(INT_MAX), (std::vector<int>{7, 4, 6, 3, 8, 4, 7, 4, 1, 2}));
    EXPECT_EQ(digits_of(INT_MIN), (std::vector<int>{8, 4, 6, 3, 8, 4, 7, 4, 1, 2}));
}

TEST_F(SpecialEffectTest, DigitsReadFromLeftToRightWhateverTheCameraDoes)
{
    EXPECT_EQ(popup_row_direction({0, 0, 1}), (Vec3{1, 0, 0}));
    EXPECT_EQ(popup_row_direction({1, 0, 0}), (Vec3{0, 0, -1}));
    EXPECT_EQ(popup_row_direction({0, -1, 0}), (Vec3{1, 0, 0}));
}

TEST_F(SpecialEffectTest, DigitsAreCentredAndGrowWithTheCameraDistance)
{
    for (const float distance : {30.0f, 80.0f}) {
        LookFrom({0, 0, -distance});
        const float s = distance > 40 ? distance / 40 : 1;
        const CPopup& popup = *new CPopup({0, 2, 0}, 123, 1, false);
        AdvanceEffects(0);
        EXPECT_FALSE(alive(&popup));
        const auto digits = particles(layer::screen);
        ASSERT_EQ(digits.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(digits[i]->start.position.x, 1.12f * s * (1 - i), 1e-4) << i;
            EXPECT_NEAR(digits[i]->start.size.x, 0.84f * 0.93f * s, 1e-4);
            EXPECT_FALSE(digits[i]->zEnable);
        }
        EXPECT_NEAR(digits[0]->start.uv.x, (32 * 3 + 1) / 320.0f, 1e-6); // the 3, in row 1
        EXPECT_NEAR(digits[0]->start.uv.y, (40 + 1) / 192.0f, 1e-6);
        EffectClearAll();
    }
}

TEST_F(SpecialEffectTest, WordsHaveEchoesAndOtherKindsShowNothing)
{
    const struct {
        int kind;
        std::vector<double> starts;
    } cases[] = {
        {popup_kind::miss, {0, -0.36}},
        {popup_kind::level_up, {0, -0.36, -0.46}},
        {7, {}},
    };
    for (const auto& c : cases) {
        new CPopup({}, c.kind);
        AdvanceEffects(0);
        std::vector<double> starts;
        for (const CBillboard* particle : particles(layer::screen))
            starts.push_back(particle->time);
        ASSERT_EQ(starts.size(), c.starts.size()) << c.kind;
        for (std::size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR(starts[i], c.starts[i], 1e-9);
        EffectClearAll();
    }
}

TEST_F(SpecialEffectTest, PopUpsThatLandTogetherShowAtTheirOwnPointsAndEndAtOnce)
{
    // Two numbers, a miss and a level-up on one point: every particle stands at the point (a
    // number's middle digit, a word and its echoes over it), and every pop-up is done after its
    // first update.
    const Vec3 spot{2, 1, 0};
    const CPopup* popups[] = {new CPopup(spot, 5, 1, false), new CPopup(spot, 7, 0, false),
                              new CPopup(spot, popup_kind::miss),
                              new CPopup(spot, popup_kind::level_up)};
    AdvanceEffects(0);
    for (const CPopup* popup : popups)
        EXPECT_FALSE(alive(popup));
    const auto shown = particles(layer::screen);
    ASSERT_EQ(shown.size(), 7u); // 1 + 1 digits, 1 + 1 and 1 + 2 words
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Vec3 start = shown[i]->start.position;
        const bool echo = i == 3 || i >= 5;
        EXPECT_NEAR(start.x, spot.x, 1e-4) << i;
        EXPECT_NEAR(start.y, spot.y + (echo ? 1.5f : 0), 1e-4) << i;
    }
}

TEST_F(SpecialEffectTest, PopUpCurves)
{
    const struct {
        Easing curve;
        double x;
        float value;
    } cases[] = {
        {popup_bounce_curve, 0.15, 1},    {popup_bounce_curve, 0.3, 0.5f},
        {popup_bounce_curve, 0.4, 0.75f}, {popup_bounce_curve, 0.9, 0.5f},
        {popup_grow_curve, 0.15, 0.5f},   {popup_grow_curve, 0.5, 1},
        {popup_pop_in_curve, 0.1, 0.25f}, {popup_pop_in_curve, 0.5, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve(c.x), c.value, 1e-5) << c.x;
}

TEST_F(SpecialEffectTest, PoisonTurnsFromSmokeToBubblesAtSixTenths)
{
    const CBatPoison& poison = spawn<CBatPoison>({});
    AdvanceEffects(0);
    AdvanceEffects(0.58);
    const std::size_t smoke = particles(layer::blended).size();
    EXPECT_GT(smoke, 0u);
    EXPECT_TRUE(particles(layer::added).empty());
    AdvanceEffects(0.08); // two emissions, both after 0.6
    EXPECT_EQ(particles(layer::added).size(), 2u);
    EXPECT_EQ(particles(layer::blended).size(), smoke);
    AdvanceEffects(0.6);
    EXPECT_FALSE(alive(&poison));
}

TEST_F(SpecialEffectTest, BlindnessPulsesAtOnceAndAtMostOnceAFrame)
{
    const CBatBlind& blind = spawn<CBatBlind>({});
    for (int update = 1; update <= 10; ++update) {
        EXPECT_TRUE(alive(&blind)) << update;
        AdvanceEffects(update == 1 ? 0 : 1.0);
    }
    EXPECT_FALSE(alive(&blind));
}

TEST_F(SpecialEffectTest, ABubbleCloudWithoutBubblesIsOnlySmoke)
{
    fx_bubble_cloud({}, 0xA0C86432, 3, 0);
    EXPECT_TRUE(particles(layer::added).empty());
    EXPECT_EQ(particles(layer::blended).size(), 2u);

    fx_bubble_cloud({}, 0xA0C86432, 3, 20);
    const auto bubbles = particles(layer::added);
    ASSERT_EQ(bubbles.size(), 20u);
    EXPECT_EQ(bubbles[0]->start.position.x, 0);
    EXPECT_EQ(bubbles[0]->start.position.z, 0);
    EXPECT_NEAR(bubbles[19]->time, -0.38, 1e-9);
}

TEST_F(SpecialEffectTest, AComboFlashOfAnElementAlwaysTakesTheSecondClass)
{
    const struct {
        int variant;
        D3DCOLOR core;
    } cases[] = {{7, 0x646464C8}, {2, 0x646464C8}, {0, 0x46A0A0A0}, {-1, 0x46A0A0A0}};
    for (const auto& c : cases) {
        EffectSystem.spawnClass2 = c.variant == 7;
        const CCombo& combo = fx_combo_flash_variant({}, c.variant, 1);
        EXPECT_EQ(combo.updateMask, effect_class::second);
        EXPECT_FALSE(EffectSystem.spawnClass2);
        AdvanceEffects(0);
        const auto disc = particles(layer::added);
        ASSERT_EQ(disc.size(), 1u);
        EXPECT_EQ(disc[0]->start.color, opaque(c.core)) << c.variant;
        EffectClearAll();
    }
}

TEST_F(SpecialEffectTest, StatDownStopsAtSixtyStreaks)
{
    const CDowner& downer = fx_stat_down({}, 0, 0xC8C83232);
    AdvanceEffects(0);
    AdvanceEffects(0.01);
    EXPECT_TRUE(alive(&downer));
    EXPECT_TRUE(particles(layer::blended).empty());
    AdvanceEffects(5);
    EXPECT_FALSE(alive(&downer));
    EXPECT_EQ(particles(layer::blended).size(), 60u);
}

TEST_F(SpecialEffectTest, FallingCrossesComeDownOneAfterAnother)
{
    fx_stat_down_falling_crosses({}, 1);
    const auto crosses = particles(layer::added);
    ASSERT_EQ(crosses.size(), 40u);
    EXPECT_NEAR(crosses[39]->time, -0.78, 1e-9);
    EXPECT_GT(crosses[0]->start.position.y, crosses[39]->start.position.y);
}

TEST_F(SpecialEffectTest, ScatteredPetalsComeFromTheSecondRowAndStartWithinTheirSpread)
{
    fx_arc_scatter({.radius = 2, .height = 2, .delay = 0.3});
    const auto petals = particles(layer::blended);
    ASSERT_EQ(petals.size(), 30u);
    for (const CBillboard* petal : petals) {
        EXPECT_EQ(petal->start.uv.y, 0.25f);
        EXPECT_EQ(petal->start.uv.w, 0.5f);
        EXPECT_LE(petal->time, -0.3);
        EXPECT_GE(petal->time, -0.9);
        EXPECT_GT(petal->start.position.y, 2.7f);
    }
    fx_rising_streaks({.radius = 2});
    EXPECT_EQ(particles(layer::added).size(), 30u);
}

} // namespace
