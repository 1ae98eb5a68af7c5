// The skill hits' clocks and placings: directed bursts alone and in a row, the small skill hit,
// the silent thrust and the column burst.

#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/kit/colors.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/skill/column_impact.h"
#include "effect/skill/skill_hit.h"
#include "effect/skill/thrust_hit.h"
#include "support/device/graphics_fixture.h"
#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

using namespace efEffect;
using support::live_effects;

class SkillHitTest : public GraphicsTest {
protected:
    SkillHitTest() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 10, -22}, {0, 3, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~SkillHitTest() override { EffectClearAll(); }

    static std::vector<CEffectModel*> models_living(double life)
    {
        std::vector<CEffectModel*> found;
        for (CEffectModel* model : live_effects<CEffectModel>())
            if (std::abs(model->life - life) < 1e-9)
                found.push_back(model);
        return found;
    }

    static std::vector<CBillboard*> particles(int layer = effect_layer::added)
    {
        std::vector<CBillboard*> found;
        for (const auto& particle : CVertexMgr::Particles(layer))
            if (particle)
                found.push_back(particle.get());
        return found;
    }
};

TEST_F(SkillHitTest, ALongFrameOpensTheConesFirstAndPlacesEachMissedStepByItsOwnProgress)
{
    spawn<CSkillHit10>({.width = 1, .withSounds = false}); // a reach of 12, straight up
    AdvanceEffects(0);
    EXPECT_TRUE(live_effects<CEffectModel>().empty()) << "nothing before the first cue";
    AdvanceEffects(0.61);

    const std::vector<CEffectModel*> models = live_effects<CEffectModel>();
    ASSERT_GE(models.size(), 2u);
    EXPECT_DOUBLE_EQ(models[0]->life, 0.42) << "the cone rings come before all else";
    EXPECT_DOUBLE_EQ(models[1]->life, 0.42);
    EXPECT_TRUE(models_living(0.29).empty()) << "the column rises only before 0.3 s";

    // Seven rings, at steps of 0.08 s from the frame's start; from the fifth on the burst is over.
    const std::vector<CEffectModel*> rings = models_living(0.37);
    ASSERT_EQ(rings.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        const float p = std::min(0.35f, 0.08f * k) / 0.35f;
        EXPECT_NEAR(rings[k]->start.position.y, 0.9f * p * 12, 1e-4f) << k;
        EXPECT_NEAR(rings[k]->tweens.scale.p1.x, std::sqrt(1 - p) * 12, 1e-4f) << k;
    }
    // Forty streaks a hundredth of a second apart: the last five come after the end and have no
    // life.
    int lifeless = 0;
    for (const CBillboard* particle : particles())
        lifeless += particle->life == 0;
    EXPECT_EQ(lifeless, 5);
}

TEST_F(SkillHitTest, ALineOfBurstsRunsOutACellAStepOnBothSidesAndOnlyTheInnerPairSounds)
{
    fx_skill_hit10_line({0, 0, 0}, 10);
    std::vector<CSkillHit10*> bursts = live_effects<CSkillHit10>();
    ASSERT_EQ(bursts.size(), 7u);
    std::ranges::sort(bursts, {}, [](const CSkillHit10* b) { return b->arguments().position.x; });
    const std::tuple<float, double, float, bool> expected[] = {
        {-15, -0.45, 0.6f, false}, {-10, -0.3, 0.7f, false}, {-5, -0.15, 0.8f, true},
        {0, 0, 1.0f, true},        {5, -0.15, 0.8f, true},   {10, -0.3, 0.7f, false},
        {15, -0.45, 0.6f, false}};
    for (int i = 0; i < 7; ++i) {
        const auto& [x, time, width, sounded] = expected[i];
        const CSkillHit10& burst = *bursts[i];
        EXPECT_FLOAT_EQ(burst.arguments().position.x, x);
        EXPECT_NEAR(burst.time, time, 1e-9) << x;
        EXPECT_FLOAT_EQ(burst.arguments().width, width) << x;
        EXPECT_FLOAT_EQ(burst.length, 12 * width) << x;
        EXPECT_EQ(burst.arguments().withSounds, sounded) << x;
    }
}

TEST_F(SkillHitTest, ARingOfBurstsOpensGroundRingsUnderItsCentre)
{
    // Every burst opens two white rings of twice its size; the ring of bursts adds two orange
    // rings of twice the size, 0.08 s apart, and one white ring of four times it.
    fx_skill_hit10_ring({0, 0, 0}, 10);
    std::vector<std::pair<D3DCOLOR, float>> rings;
    for (const CBillboard* particle : particles())
        rings.emplace_back(particle->start.color, particle->tweens.size.p1.x);
    const auto count = [&](D3DCOLOR color, float size) {
        return std::ranges::count_if(rings, [&](const auto& ring) {
            return ring.first == color && std::abs(ring.second - size) < 1e-4f;
        });
    };
    EXPECT_EQ(count(0x64C86432, 20), 2);
    EXPECT_EQ(count(0x64FFFFFF, 40), 1);
    EXPECT_EQ(count(0x64FFFFFF, 20), 2);  // the middle burst's own
    EXPECT_EQ(count(0x64FFFFFF, 14), 12); // the six outer bursts'
}

TEST_F(SkillHitTest, ASkillHitOneEndsInItsFirstUpdateAndOnlyALargeOneRingsTheGround)
{
    // The catalogue passes 0.15 of the request's scale: the ground ring wants 2.5.
    for (const auto& [scale, groundRings] : {std::pair{16.0f, 0u}, {17.0f, 1u}}) {
        EffectRequest request = ExampleEffectRequest(185);
        request.scale = scale;
        LaunchEffect(CreateEffect(request));
        ASSERT_EQ(live_effects<CSkillHit1>().size(), 1u);
        EXPECT_EQ(live_effects<CEffectModel>().size(), groundRings) << scale;
        AdvanceEffects(0.5);
        EXPECT_TRUE(live_effects<CSkillHit1>().empty()) << "whatever the time, it ends at once";
        EXPECT_EQ(models_living(0.25).size(), 2u) << "its two rings";
        EffectClearAll();
    }
}

TEST_F(SkillHitTest, ASkillHitOnesRingsLieAcrossTheViewTheyWereMadeInWhereverTheCameraGoes)
{
    spawn<CSkillHit1>({});
    AdvanceEffects(0);
    const Vec3 madeIn = EffectView.viewDirection;
    const std::vector<CEffectModel*> rings = models_living(0.25);
    ASSERT_EQ(rings.size(), 2u);
    D3DApp::SetView({22, 10, 0}, {0, 3, 0}, {0, 1, 0});
    PrepareEffects();
    for (const CEffectModel* ring : rings) {
        // The ring is flat: its height is 0, so its axis is the normal of the plane it spans.
        const D3DXMATRIX world = ring->WorldMatrix();
        const Vec3 axis = normalized(D3DXVec3Cross(D3DXVec3TransformNormal({0, 0, 1}, world),
                                                   D3DXVec3TransformNormal({1, 0, 0}, world)));
        EXPECT_NEAR(D3DXVec3Dot(axis, madeIn), 1, 1e-4f);
    }
}

TEST_F(SkillHitTest, ADelayedThrustOpensItsConesWhenItsOwnTimeReachesTheMoment)
{
    fx_thrust_hit3({0, 0, 0}, 4, 0.3, {0, 0, 1});
    ASSERT_EQ(live_effects<CHitThrust3>().size(), 1u);
    AdvanceEffects(0);
    AdvanceEffects(0.3);
    EXPECT_TRUE(models_living(0.3).empty()) << "still waiting";
    AdvanceEffects(0.01);
    EXPECT_EQ(models_living(0.3).size(), 2u);
    for (int i = 0; i < 4; ++i)
        AdvanceEffects(0.1);
    EXPECT_TRUE(live_effects<CHitThrust3>().empty());

    // The cones of its last update lie at the tip, 3 sizes along, and close to nothing.
    const std::vector<CEffectModel*> cones = models_living(0.225);
    ASSERT_FALSE(cones.empty());
    const CEffectModel& last = **std::ranges::max_element(
        cones, {}, [](const CEffectModel* cone) { return cone->start.position.z; });
    EXPECT_NEAR(last.start.position.z, 3 * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(last.tweens.scale.p1.x, 0);
}

TEST_F(SkillHitTest, TheTwoThrustsEndTheirTravellingConesApartOnlyInOrangeRed)
{
    // The colour of the bottom ring of the one travelling cone, which its alphas must not paint
    // over.
    const auto far_end = [](const CHitThrust2&) {
        AdvanceEffects(0);
        AdvanceEffects(0.05);
        const std::vector<CEffectModel*> cones = models_living(0.225);
        EXPECT_EQ(cones.size(), 1u);
        const D3DCOLOR rgb = cones.empty() ? 0 : rgb_of(cones[0]->model.vertices().back().color);
        EffectClearAll();
        return rgb;
    };
    EXPECT_EQ(far_end(spawn<CHitThrust2>({.blue = false})), 0x1E91FFu);
    EXPECT_EQ(far_end(spawn<CHitThrust2>({.blue = true})), 0x1E91FFu);
    EXPECT_EQ(far_end(spawn<CHitThrust3>({.blue = false})), 0xFF6446u);
    EXPECT_EQ(far_end(spawn<CHitThrust3>({.blue = true})), 0x1E91FFu);
}

TEST_F(SkillHitTest, ADelayedColumnBurstDelaysEveryPieceAndTheDustAQuarterSecondMore)
{
    fx_column_burst({0, 0, 0}, 2, 0.5);
    const std::vector<CEffectModel*> columns = live_effects<CEffectModel>();
    ASSERT_EQ(columns.size(), 4u);
    for (const CEffectModel* column : columns)
        EXPECT_DOUBLE_EQ(column->time, -0.5);
    EXPECT_EQ(columns[0]->cullCCW, false) << "the coloured columns show both faces";
    EXPECT_EQ(columns[2]->cullCCW, true);

    std::vector<double> dust;
    int sparks = 0;
    for (const CBillboard* particle : particles()) {
        if (particle->time < -0.5 - 1e-9)
            dust.push_back(-particle->time);
        else
            sparks += particle->time == -0.5;
    }
    EXPECT_EQ(sparks, 12);
    ASSERT_EQ(dust.size(), 6u);
    std::ranges::sort(dust);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(dust[i], 0.75 + 0.08 * i, 1e-9) << i;
}

} // namespace
