// The kit's builders: what a particle and a shape are dressed with, and the clocks of recipes.

#include "effect/effect_system.h"
#include "effect/kit/kit.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "support/corex/log_capture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace efEffect;

std::vector<CBillboard*> particles_of(int layer)
{
    std::vector<CBillboard*> found;
    for (const auto& particle : CVertexMgr::Particles(layer)) {
        if (particle)
            found.push_back(particle.get());
    }
    return found;
}

class KitTest : public testing::Test {
protected:
    ~KitTest() override
    {
        EffectClearAll();
        EffectSystem = {};
    }
};

TEST_F(KitTest, AParticleStartsWhereItIsPutAndItsTweensAreRelativeToThat)
{
    const Particle spark = billboard(u"ball_03", layer::blended)
                               .at({1, 2, 3})
                               .life(0.4)
                               .size(0.5f, 2)
                               .rotation(1)
                               .color(0x80FF0000)
                               .moveBy({0, 4, 0})
                               .turnBy(0.5f)
                               .hidden()
                               .delayed(0.25);
    ASSERT_EQ(particles_of(layer::blended).size(), 1u);
    const CBillboard& made = *spark;
    EXPECT_EQ(made.layer, layer::blended);
    EXPECT_EQ(made.start.position, (Vec3{1, 2, 3}));
    EXPECT_EQ(made.now.size, (Vec2{0.5f, 2}));
    EXPECT_DOUBLE_EQ(made.life, 0.4);
    EXPECT_DOUBLE_EQ(made.time, -0.25);
    EXPECT_FLOAT_EQ(made.startAlpha, 128 / 255.0f);
    EXPECT_EQ(made.start.color, 0x80FF0000u); // hidden clears only the alpha shown now
    EXPECT_EQ(made.now.color, 0x00FF0000u);
    EXPECT_EQ(made.tweens.position.p1, (Vec3{1, 6, 3}));
    EXPECT_FLOAT_EQ(made.tweens.rotation.p1, 1.5f);
    EXPECT_TRUE(made.zEnable);
}

TEST_F(KitTest, ClassesFollowTheSecondClassWhileItIsOn)
{
    const SpawnClass2Scope second;
    const Particle flame = billboard(u"explo_00").classes(effect_class::ordinary);
    EXPECT_EQ(flame->updateMask, effect_class::second);
    EXPECT_EQ(flame->drawMask, effect_class::ordinary);
}

TEST_F(KitTest, ACellIsCountedRowByRow)
{
    const Particle drop = billboard(u"blood_00").cell(6, 4, 4);
    EXPECT_EQ(drop->now.uv, (Vec4{0.5f, 0.25f, 0.75f, 0.5f}));
}

TEST_F(KitTest, GrowingQuadsComeOneStepApartAndAnswerTheFirst)
{
    const Particle first = fx_billboard_grow({.texture = u"circle_11",
                                              .size = 2,
                                              .color = 0x64FFFFFF,
                                              .delay = 0.1,
                                              .count = 3,
                                              .step = 0.05});
    const auto made = particles_of(layer::added);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(&*first, made[0]);
    for (int i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(made[i]->time, -(0.1 + 0.05 * i));
        EXPECT_FALSE(made[i]->zEnable);
        EXPECT_EQ(made[i]->tweens.size.p1, (Vec2{2, 2}));
    }
}

TEST_F(KitTest, ImpactRingsHalveTheirAlphaAndACountOfNoneLeavesOnlyTheFlashes)
{
    fx_impact_rings({.color = 0xFFC85032, .size = 1, .count = 2});
    auto made = particles_of(layer::added);
    ASSERT_EQ(made.size(), 6u + 4u);
    EXPECT_EQ(alpha_of(made.back()->start.color), 0x7F);
    EffectClearAll();

    fx_impact_rings({.color = 0xFFC85032, .size = 1, .count = 0});
    EXPECT_EQ(particles_of(layer::added).size(), 6u);
}

TEST_F(KitTest, ASmallSprayFloatsAndABigOneFalls)
{
    const auto gravity = [](float size) {
        fx_ball_spray({.size = size});
        const float fall = particles_of(layer::added).front()->tweens.position.p2.y;
        EffectClearAll();
        return fall;
    };
    EXPECT_FLOAT_EQ(gravity(1), -3);
    EXPECT_FLOAT_EQ(gravity(4), -33);
    EXPECT_FLOAT_EQ(gravity(6), -33);
}

TEST_F(KitTest, AStretchedCutWidensItsFlashLessThanItLengthensIt)
{
    fx_hit_flash({.size = 1, .stretch = 2});
    const auto made = particles_of(layer::added);
    ASSERT_EQ(made.size(), 4u); // the streak and three glows, without the ring
    EXPECT_EQ(made[3]->tweens.size.p1, (Vec2{1.2f * 1.3f, 1.2f * 2}));
}

TEST_F(KitTest, ATrioOfSmokeAtDoubleSpeedLivesHalfAsLong)
{
    fx_smoke_trio({.size = 1, .startTime = -0.5, .speed = 2});
    const auto made = particles_of(layer::blended);
    ASSERT_EQ(made.size(), 3u);
    for (const CBillboard* puff : made) {
        EXPECT_GE(puff->life, 0.4);
        EXPECT_LT(puff->life, 0.6);
        EXPECT_DOUBLE_EQ(puff->time, -0.5);
    }
}

TEST_F(KitTest, StatusSparklesTakeSixTenthsOfTheAlphaAndFollowEachOther)
{
    fx_status_sparkles({.color = 0xC8C83232, .size = 2, .delay = 0.3});
    const auto made = particles_of(layer::added);
    ASSERT_EQ(made.size(), 30u);
    EXPECT_EQ(alpha_of(made[0]->start.color), 120);
    EXPECT_DOUBLE_EQ(made[29]->time, -(0.29 + 0.3));
    for (const CBillboard* sparkle : made)
        EXPECT_LE(D3DXVec3Length(sparkle->start.position), 2.0f);
}

TEST_F(KitTest, RingModelsOpenFlatAndOnlyTheFacingOneIsDrawnOnTop)
{
    const Shape facing = fx_ring_model(
        {.innerColor = 0x506464C8, .size = 3, .outerColor = 0x64C85032, .life = 0.6});
    const Shape level = fx_ring_model_tinted({.size = 3});
    EXPECT_TRUE(facing->registered);
    EXPECT_EQ(facing->start.scale, (Vec3{0, 0, 0}));
    EXPECT_EQ(facing->tweens.scale.p1, (Vec3{3, 0, 3}));
    EXPECT_EQ(facing->start.uv, (Vec4{0, 0, 8, 1}));
    EXPECT_TRUE(facing->facesCamera);
    EXPECT_FALSE(facing->zEnable);
    EXPECT_FALSE(level->facesCamera);
    EXPECT_TRUE(level->zEnable);
    ASSERT_FALSE(facing->model.vertices().empty());
    EXPECT_EQ(facing->model.vertices().front().color, 0x506464C8u); // the inner edge
    EXPECT_EQ(facing->model.vertices().back().color, 0x64C85032u);
}

TEST_F(KitTest, AShapeRunsItsEndingOnce)
{
    int endings = 0;
    cylinder(u"effect09", {}).life(0.1).onEnd([&](CEffectModel&) { ++endings; });
    for (int i = 0; i < 20 && effects_alive(); ++i)
        EffectUpdateAll(1.0 / 60);
    EXPECT_EQ(endings, 1);
    EXPECT_FALSE(effects_alive());
}

TEST_F(KitTest, AShapeWithoutAMeshStaysAsItStartedForItsLifeOrIsGoneAtOnceWhenDropped)
{
    struct Case {
        const char* name;
        std::function<Shape(int, Unbuilt)> make; ///< With so many segments.
    };
    const Case cases[] = {
        {"cylinder",
         [](int segments, Unbuilt unbuilt) {
             return cylinder(u"effect09", {.segments = segments}, layer::added, unbuilt);
         }},
        {"dome",
         [](int segments, Unbuilt unbuilt) {
             return dome(u"effect06", {.segments = segments}, layer::added, unbuilt);
         }},
    };
    for (const Case& c : cases) {
        const support::log_capture_t log;
        int endings = 0;
        const auto dress = [&](const Shape& shape) {
            return shape.at({1, 2, 3})
                .life(0.5)
                .scale({2, 3, 2})
                .rotation(0.5f)
                .color(0x80FFFFFF)
                .uv(0, 0, 3, 1)
                .alphas(0, 0x80)
                .scaleTo({4, 0, 4})
                .turnBy(1)
                .fade(0.2f, 0.6f)
                .along({1, 0, 0})
                .onTop()
                .onEnd([&](CEffectModel&) { ++endings; });
        };
        const Shape bare = dress(c.make(0, Unbuilt::bare)).delayed(0.5);
        EXPECT_FALSE(bare.built()) << c.name;
        EXPECT_FALSE(bare->texture) << c.name;
        EXPECT_EQ(bare->start.position, (Vec3{1, 2, 3})) << c.name << ": it starts as told";
        EXPECT_EQ(bare->start.scale, (Vec3{2, 3, 2})) << c.name;
        EXPECT_EQ(bare->start.topColor, 0x80FFFFFFu) << c.name << ": but takes no alphas";
        EXPECT_FALSE(bare->tweens.scale.function) << c.name << ": nor any change";
        EXPECT_FALSE(bare->tweens.angle.function) << c.name;
        EXPECT_FALSE(bare->tweens.alpha.function) << c.name;
        EXPECT_FALSE(bare->axisMode) << c.name;
        EXPECT_TRUE(bare->zEnable) << c.name;
        EXPECT_EQ(bare->time, 0) << c.name << ": nor a delay";
        EXPECT_TRUE(log.empty()) << c.name << ": and nothing is said of it: " << log.text();
        for (int i = 0; i < 27; ++i)
            EffectUpdateAll(1.0 / 60);
        EXPECT_TRUE(effects_alive()) << c.name << ": it lives out its life";
        EXPECT_EQ(bare->now.scale, (Vec3{2, 3, 2})) << c.name;
        for (int i = 0; i < 6; ++i)
            EffectUpdateAll(1.0 / 60);
        EXPECT_FALSE(effects_alive()) << c.name;
        EXPECT_EQ(endings, 0) << c.name << ": and ends as it would have with no ending";

        dress(c.make(0, Unbuilt::dropped)).delayed(0.5);
        EXPECT_TRUE(effects_alive()) << c.name;
        EffectUpdateAll(1.0 / 60);
        EXPECT_FALSE(effects_alive()) << c.name << ": dropped, it does not wait for its delay";

        const Shape whole = dress(c.make(16, Unbuilt::dropped));
        EXPECT_TRUE(whole.built()) << c.name;
        EXPECT_TRUE(whole->tweens.scale.function) << c.name;
        EffectClearAll();
    }
}

TEST_F(KitTest, OpeningRingsComeBeforeTheirFlashesAndLieDownWhenGivenANormal)
{
    fx_opening_rings({.size = 2, .count = 2, .flashCount = 1});
    const auto rings = particles_of(layer::added);
    ASSERT_EQ(rings.size(), 3u);
    EXPECT_EQ(rings[0]->tweens.size.p1, (Vec2{2, 2}));
    EXPECT_EQ(rings[2]->tweens.size.p1, (Vec2{4, 4})); // the flash is twice the size
    EXPECT_EQ(rings[2]->start.color, 0x64FFFFFFu);
    EXPECT_EQ(rings[0]->geometry(), ParticleGeometry::screen_quad);
    EffectClearAll();

    fx_opening_rings({.size = 2, .count = 1, .flashCount = 0, .normal = Vec3{1, 0, 0}});
    const auto lying = particles_of(layer::added);
    ASSERT_EQ(lying.size(), 1u);
    EXPECT_EQ(lying[0]->geometry(), ParticleGeometry::world_quad);
    EXPECT_TRUE(lying[0]->zEnable);
}

TEST_F(KitTest, MotesWaitUpToAFifthOfASecondUnlessTheyAreToldTogether)
{
    fx_mote_burst({.size = 2});
    auto motes = particles_of(layer::added);
    ASSERT_EQ(motes.size(), 32u);
    for (const CBillboard* mote : motes) {
        EXPECT_LE(mote->time, 0);
        EXPECT_GE(mote->time, -0.2);
    }
    EffectClearAll();
    fx_mote_burst({.size = 2, .delay = 0.5});
    for (const CBillboard* mote : particles_of(layer::added))
        EXPECT_DOUBLE_EQ(mote->time, -0.5);
}

TEST_F(KitTest, AStrikeFromTheSkyIsAWideBoltAndThinnerOnes)
{
    fx_sky_strike({.position = {1, 0, 2}, .height = 40, .width = 0.8f, .count = 3, .delay = 0.2});
    std::vector<const CLightningVolt*> bolts;
    for (const CEffect* effect : EffectSystem.slots) {
        if (const auto* bolt = dynamic_cast<const CLightningVolt*>(effect))
            bolts.push_back(bolt);
    }
    ASSERT_EQ(bolts.size(), 3u);
    EXPECT_FLOAT_EQ(bolts[0]->width, 0.8f);
    EXPECT_FLOAT_EQ(bolts[1]->width, 0.4f);
    EXPECT_EQ(bolts[0]->start, (Vec3{1, 40, 2}));
    EXPECT_EQ(bolts[0]->end, (Vec3{1, 0, 2}));
    EXPECT_DOUBLE_EQ(bolts[2]->time, -0.2);
}

TEST_F(KitTest, ACarrierAgesItsParticleAndCarriersDropThoseThatAreOver)
{
    Carriers carriers;
    carriers.add().billboard().at({0, 0, 0}).life(0.1).size(1);
    carriers.add().billboard().life(0.5).size(2).pivot(0, 1).delayed(0.05);
    std::vector<RECTF> rects;
    carriers.collect(rects, 0.25f);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0], (RECTF{-0.5f, 0.5f, 0.5f, -0.5f}));
    EXPECT_EQ(rects[1], (RECTF{-1, 3, 1, 1})); // the pivot lifts it by its half height
    for (int i = 0; i < 12; ++i)
        carriers.advance(1.0 / 60);
    int left = 0;
    for (Carrier& carrier : carriers)
        left += carrier ? 1 : 0;
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(particles_of(layer::added).empty()); // carriers keep theirs out of the batches
}

struct ClockArgs {
    double moment = 0.1;
};

/// Notes when its clock crosses a moment, and how many beats of 0.05 s each update has.
class Clock : public Recipe<ClockArgs> {
public:
    using Recipe::Recipe;

    bool Update(double dt) override
    {
        beats.push_back(ticks(dt, 0.05).count());
        crossings += crossed(dt, moment) ? 1 : 0;
        ages.push_back(emitAge);
        return time < 1;
    }

    using Timeline::preroll;

    std::vector<int> beats;
    std::vector<float> ages;
    int crossings = 0;
};

TEST_F(KitTest, AClockCountsBeatsByFloorsAndCrossesAMomentOnce)
{
    Clock& clock = spawn<Clock>({.moment = 0.15});
    clock.startAt(0.149 - 0.052);
    EffectUpdateAll(0);
    clock.time = 0.149;
    EffectUpdateAll(0.052);
    EXPECT_EQ(clock.beats.front(), 0); // the first update has no time
    EXPECT_EQ(clock.beats.back(), 2);  // floor(4.02) - floor(2.98)
    EXPECT_EQ(clock.crossings, 1);
    EffectUpdateAll(0.05);
    EXPECT_EQ(clock.crossings, 1);
}

TEST_F(KitTest, APrerollRunsTheClockWithTheTimeStillToCome)
{
    Clock& clock = spawn<Clock>({});
    clock.preroll(3, 0.1);
    EXPECT_NEAR(clock.time, 0.3, 1e-12);
    EXPECT_FLOAT_EQ(clock.ages[0], 0.3f);
    EXPECT_FLOAT_EQ(clock.ages[2], 0.1f);
    EXPECT_EQ(clock.emitAge, 0);
}

TEST(KitColours, ThePaletteStandsInOnlyForBlackAndKeepsTheAlpha)
{
    SparklePalette palette;
    EXPECT_EQ(palette(0x80000000), 0x80C83232u);
    EXPECT_EQ(palette(0x40123456), 0x40123456u);
    EXPECT_EQ(palette(0xFF000000), 0xFFC86432u);
    for (int i = 0; i < 5; ++i)
        palette(0);
    EXPECT_EQ(palette(0x10000000), 0x10C83232u); // round again after seven
}

TEST(KitColours, AlphasAreScaledInWholeNumbersAndHeldToAByte)
{
    EXPECT_EQ(half_alpha(0xFFC85032), 0x7FC85032u);
    EXPECT_EQ(scale_alpha(0x80FFFFFF, 3), 0xFFFFFFFFu);
    EXPECT_EQ(scale_alpha(0x80FFFFFF, -1), 0x00FFFFFFu);
    EXPECT_EQ(modulate_alpha(0xC8000000, 200), 0x9C000000u);
}

TEST(KitCurves, ParametrisedCurvesHoldOutsideTheirSpan)
{
    EXPECT_NEAR(ease_rise_hold(0.15), 0.8409f, 1e-4);
    EXPECT_FLOAT_EQ(ease_rise_hold(0.3), 1);
    EXPECT_FLOAT_EQ(ease_rise_hold(0.9), 1);
    EXPECT_FLOAT_EQ(ease_late_rise_65(0.5), 0);
    EXPECT_FLOAT_EQ(ease_flash_hold_fade(0.025), 0.5f);
    EXPECT_FLOAT_EQ(ease_flash_hold_fade(0.5), 1);
    EXPECT_NEAR(ease_flash_hold_fade(0.85), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(ease_hold_then_drop(0.1), 1);

    float out = 0;
    tween_lerp1_early(out, 2, {.seconds = 0.5, .duration = 1}, {.p1 = 4, .p2 = 0.25f});
    EXPECT_FLOAT_EQ(out, 4);
}

} // namespace
