#include "effect/shapes/beam.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "effect/shapes/model_3d.h"

#include "effect/effect_system.h"
#include "effect/light.h"
#include "effect/particles/vertex_mgr.h"
#include "field/light_slots.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

namespace {

constexpr double tick = 1.0 / 60;

class Shapes : public support::EffectTest {};

TEST(C3DModel, ACylinderHasTwoRingsFromTheFarSide)
{
    C3DModel model;
    ASSERT_TRUE(model.BuildCylinder(32, 1, 2));
    ASSERT_EQ(model.vertices().size(), 66u);
    const auto& top = model.vertices()[0].position;
    const auto& bottom = model.vertices()[33].position;
    EXPECT_NEAR(top.x, 0, 1e-6f);
    EXPECT_EQ(top.y, 1);
    EXPECT_NEAR(top.z, -1, 1e-6f);
    EXPECT_EQ(bottom.y, 0);
    EXPECT_NEAR(bottom.z, -2, 1e-6f);
    EXPECT_EQ(model.vertices()[32].uv.x, 1);
}

TEST(C3DModel, AGridIsIndexedBandByBandAndRefusesWhatCannotBeIndexed)
{
    C3DModel model;
    ASSERT_TRUE(model.Create(4, 2));
    EXPECT_EQ(model.vertices().size(), 15u);
    ASSERT_EQ(model.indices().size(), 48u);
    EXPECT_THAT(std::vector(model.indices().begin(), model.indices().begin() + 6),
                testing::ElementsAre(0, 1, 5, 1, 6, 5));
    EXPECT_FALSE(model.Create(0, 2));
    EXPECT_FALSE(model.Create(1000, 1000));
    EXPECT_TRUE(model.vertices().empty());
}

TEST(C3DModel, RingsTakeTheirColoursAndAlphasAlongTheCurve)
{
    C3DModel model;
    ASSERT_TRUE(model.BuildArcBand(4, 2, 0, D3DX_PI));
    EXPECT_NEAR(model.vertices()[0].position.y, 1, 1e-6f);
    EXPECT_NEAR(model.vertices()[14].position.y, -1, 1e-6f);
    model.SetRingColorsEased({1, 0, 0, 1}, {0, 0, 1, 0}, ease_linear);
    EXPECT_EQ(model.vertices()[0].color, 0xFFFF0000u);
    EXPECT_EQ(model.vertices()[5].color, 0x80800080u);
    EXPECT_EQ(model.vertices()[14].color, 0x000000FFu);
    model.SetRingAlphaEased(-100, 400, ease_linear);
    EXPECT_EQ(alpha_of(model.vertices()[0].color), 0);
    EXPECT_EQ(alpha_of(model.vertices()[5].color), 150);
    EXPECT_EQ(alpha_of(model.vertices()[14].color), 255);

    // The share of the difference is taken in single precision: 0.7 of -250 is -175 there.
    ASSERT_TRUE(model.BuildArcBand(1, 10, 0, D3DX_PI));
    model.SetRingAlphaEased(250, 0, ease_linear);
    EXPECT_EQ(alpha_of(model.vertices()[7 * 2].color), 75);
}

TEST_F(Shapes, AModelEffectTweensItsColoursAndCanBeKeptPastItsLife)
{
    auto* ring = new CEffectModel({.topColor = 0xFF00FF00, .bottomColor = 0xFF00FF00},
                                  effect_layer::added, 0.5);
    ASSERT_TRUE(ring->model.BuildCylinder(16, 3, 3));
    ring->tweens.topColor = {tween_lerp<D3DXVECTOR4>, ease_linear, {0, 0, 1, 1}};
    ring->tweens.bottomColor = {tween_lerp<D3DXVECTOR4>, ease_linear, {0, 0, 1, 1}};
    int ends = 0;
    ring->onEnd = [&](CEffectModel&) { return ++ends < 3; };
    frame(0);
    for (int i = 0; i < 31; ++i)
        frame(tick);
    EXPECT_EQ(ring->model.vertices()[0].color, 0xFF0000FFu); // one colour, written directly
    EXPECT_EQ(ring->model.vertices().back().color, 0xFF0000FFu);
    EXPECT_GE(ends, 1);
    for (int i = 0; i < 3; ++i)
        frame(tick);
    EXPECT_EQ(live_effect_count(), 0);
}

TEST_F(Shapes, ARingIsSeenAroundTheCentre)
{
    auto* ring = new CEffectModel({.scale = {4, 4, 4}, .topColor = 0xFFFFFFFF, .bottomColor = 0xFFFFFFFF},
                                  effect_layer::added, 10);
    ring->model.BuildCylinder(32, 1, 1);
    ring->axis = {0, 0, -1};
    ring->axisMode = true; // lying in the screen, open towards the camera
    frame(0);
    frame();
    EXPECT_EQ(pixel(32, 32) & 0xFFFFFF, 0u);
    const D3DCOLOR edge = pixel(32 + 13, 32);
    EXPECT_EQ(edge, 0xFFFFFFFF);
}

TEST_F(Shapes, ABoltKeepsItsSegmentsWithinBoundsAndFlickersUntilItFreezes)
{
    CLightningVolt& wide = NewLightningVolt({.from = {-5, 0, 0}, .to = {5, 0, 0}, .width = 0.5f,
                                             .segments = 50, .life = 1});
    EXPECT_EQ(wide.segments, 32);
    CLightningVolt& straight = NewLightningVolt({.from = {-5, 0, 0}, .to = {5, 0, 0}, .width = 200,
                                                 .life = 1});
    EXPECT_EQ(straight.segments, 1);
    EXPECT_EQ(straight.jitter, 200.0f);
    frame(0);
    const float v = wide.vFirst;
    frame(0.05);
    EXPECT_NE(wide.vFirst, v); // a new shape
    for (int i = 0; i < 17; ++i)
        frame(0.05);
    EXPECT_EQ(wide.interval, 0.0);
    EXPECT_LT(alpha_of(wide.coreColor), 60);
    EXPECT_EQ(pixel(32, 32) >> 24, 0xFFu);
    for (int i = 0; i < 3; ++i)
        frame(0.05);
    EXPECT_EQ(live_effect_count(), 0);
}

TEST_F(Shapes, ARunningBoltShowsAWindowThatSweepsToItsEnd)
{
    CLightningRun& run = NewLightningRun({.from = {-5, 0, 0}, .to = {5, 0, 0}, .width = 0.5f,
                                          .segments = 10, .life = 1.5, .tail = 0.5f});
    frame(0);
    EXPECT_EQ(run.lastIndex, 0);
    for (int i = 0; i < 4; ++i)
        frame(0.25);
    EXPECT_EQ(run.lastIndex, 10); // the head is at the end
    EXPECT_EQ(run.firstIndex, 5);
    EXPECT_TRUE(run.taperEnds);

    // The picture runs along the window from its first point, as along a whole bolt.
    std::vector<RibbonPoint> ribbon;
    run.Ribbon(ribbon);
    ASSERT_EQ(ribbon.size(), 6u);
    const float step = run.vSecond - run.vFirst;
    for (std::size_t i = 0; i < ribbon.size(); ++i)
        EXPECT_FLOAT_EQ(ribbon[i].v, run.vFirst + step * static_cast<float>(i)) << i;
}

TEST_F(Shapes, AThunderBallMakesABoltAndTwoSparksAStep)
{
    CEffect& ball = NewThunderBall({.centre = {}, .blue = true, .life = 0.5, .scale = 0.7f, .radius = 9});
    frame(0);
    frame(0.015 * 3 + 0.001);
    EXPECT_EQ(live_effect_count(), 1 + 3 + 1); // the ball, its bolts and the sparks' layer
    std::size_t sparks = 0;
    for (const auto& spark : CVertexMgr::Particles(effect_layer::added))
        sparks += spark != nullptr;
    EXPECT_EQ(sparks, 6u);
    for (int i = 0; i < 30 && EffectSystem.slots[0] == &ball; ++i)
        frame(tick);
    EXPECT_EQ(EffectSystem.slots[0], nullptr); // 17 steps, a little over a quarter second
    EXPECT_EQ(live_effect_count(), 17 + 1);   // its bolts, and the layer of the sparks
}

TEST_F(Shapes, ABeamEndsAfterItsLastPointHasFaded)
{
    auto* beam = new CEffectBeam({.color = 0xFFFFFFFF, .fadeTime = 0.5, .halfWidth = 1});
    beam->AddPoint({-6, 0, 0});
    beam->AddPoint({6, 0, 0});
    beam->AddParticle().life = 0.2;
    frame(0);
    frame(0.1);
    EXPECT_EQ(pixel(32, 32), 0xFFFFFFFF);
    for (int i = 0; i < 3; ++i)
        frame(0.1);
    EXPECT_EQ(live_effect_count(), 1);
    frame(0.15);
    EXPECT_EQ(live_effect_count(), 0);
}

TEST_F(Shapes, ABeamBehindTheCameraIsSplit)
{
    auto* beam = new CEffectBeam({.color = 0xFFFFFFFF, .fadeTime = 10, .halfWidth = 1});
    for (const float z : {0.0f, -20.0f, 0.0f})
        beam->AddPoint({z == 0 ? -4.0f : 0.0f, 0, z});
    beam->AddPoint({4, 0, 0});
    frame(0);
    const std::uint64_t before = device().statistics().drawCalls;
    EffectDrawLayer(effect_layer::added);
    EXPECT_EQ(device().statistics().drawCalls - before, 1u); // only the part in sight
}

TEST_F(Shapes, LightsTakeFreeSlotsFromOneAndGiveThemBack)
{
    light_slots.set_taken(1, true);
    auto* first = new efEffect::CLight({0, 0, 0}, {1, 1, 1, 1}, 5, 0.5);
    auto* second = new efEffect::CLight({0, 0, 0}, {1, 1, 1, 1}, 5, 0.5);
    frame(0);
    EXPECT_EQ(first->lightSlot, 2);
    EXPECT_EQ(second->lightSlot, 3);
    EXPECT_TRUE(device().GetLightEnable(2));
    frame(0.25);
    EXPECT_FLOAT_EQ(first->level, 0.5f);
    first->FadeOut(0.2);
    for (int i = 0; i < 20; ++i)
        frame(tick);
    EXPECT_FALSE(device().GetLightEnable(2));
    EXPECT_EQ(light_slots.find_free(1), 2);
    EffectClearAll();
    EXPECT_FALSE(device().GetLightEnable(3));
    EXPECT_EQ(light_slots.find_free(3), 3);
    light_slots.set_taken(1, false);
}

TEST_F(Shapes, WithEverySlotTakenALightStaysDark)
{
    for (int slot = 0; slot < LightSlots::count; ++slot)
        light_slots.set_taken(slot, true);
    auto* light = new efEffect::CLight({0, 0, 0}, {1, 1, 1, 1}, 5, 0);
    frame(0);
    EXPECT_EQ(light->lightSlot, -1);
    for (int slot = 0; slot < LightSlots::count; ++slot)
        light_slots.set_taken(slot, false);
    frame(tick);
    EXPECT_EQ(light->lightSlot, 1);
}

} // namespace

namespace {

TEST_F(Shapes, AShatteredModelFliesApartInOneShardATriangle)
{
    auto* dome = new CEffectModel({.position = {0, 0, 0}, .scale = {3, 3, 3}}, effect_layer::added, 1);
    ASSERT_TRUE(dome->model.BuildArcBand(6, 2, 0, 1.5f));
    dome->Shatter(4, 0.5);
    const auto shards = CVertexMgr::Particles(effect_layer::added);
    ASSERT_EQ(shards.size(), dome->model.indices().size() / 3);
    const D3DXVECTOR3 start = shards[0]->now.position;
    frame(0);
    for (int i = 0; i < 10; ++i)
        frame(1.0 / 60);
    EXPECT_GT(D3DXVec3Length(shards[0]->now.position), D3DXVec3Length(start));
    EXPECT_EQ(shards[0]->geometry(), ParticleGeometry::screen_triangle);
    for (int i = 0; i < 60; ++i)
        frame(1.0 / 60);
    EXPECT_EQ(live_effect_count(), 0);
}

} // namespace
