// The spell effects' own rules: when they end, what they make, and the colours they choose.

#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/spell/explosions.h"
#include "effect/spell/hit_palettes.h"
#include "effect/spell/hit_sprays.h"
#include "effect/spell/magic_circles.h"
#include "effect/spell/screen_fades.h"
#include "effect/spell/smoke_emitters.h"
#include "effect/spell/sparkles.h"
#include "effect/spell/status_puffs.h"

#include <gtest/gtest.h>

namespace {

using namespace efEffect;

int particle_count(int layer)
{
    int count = 0;
    for (const auto& particle : CVertexMgr::Particles(layer))
        count += particle ? 1 : 0;
    return count;
}

class SpellTest : public testing::Test {
protected:
    ~SpellTest() override
    {
        EffectClearAll();
        EffectSystem = {};
    }

    /// Updates until `effect` has gone, and answers the time it had reached; about `limit` if
    /// it stays. Its first update carries no time.
    double run_until_gone(const CEffect& effect, double dt, double limit = 5)
    {
        double played = -dt;
        while (registered(effect) && played < limit) {
            EffectUpdateAll(dt);
            played += dt;
        }
        return played;
    }

    static bool registered(const CEffect& effect)
    {
        return std::find(EffectSystem.slots.begin(), EffectSystem.slots.end(), &effect) !=
               EffectSystem.slots.end();
    }
};

TEST_F(SpellTest, ASkillLaysItsFourRingsATenthApartAndEndsWithTheLast)
{
    constexpr double frame = 1.0 / 60;
    CSkill& skill = spawn<CSkill>({.speed = 1, .size = 3});
    std::vector<double> laid; // the time at which each ring came
    double played = -frame;
    while (registered(skill) && played < 1) {
        const int before = skill.rings;
        EffectUpdateAll(frame);
        played += frame;
        if (!registered(skill) || skill.rings != before)
            laid.push_back(played);
    }
    ASSERT_EQ(laid.size(), 4u);
    for (int ring = 0; ring < 4; ++ring)
        EXPECT_NEAR(laid[ring], 0.1 * (ring + 1), frame) << "ring " << ring;
    EXPECT_FALSE(registered(skill));
}

TEST_F(SpellTest, ALongStepLaysNoMoreThanFourRings)
{
    CSkill& skill = spawn<CSkill>({.speed = 1, .size = 3});
    EffectUpdateAll(0);
    int models = 0;
    const std::size_t before = EffectSystem.slots.size();
    EffectUpdateAll(2);
    for (std::size_t i = before; i < EffectSystem.slots.size(); ++i)
        models += dynamic_cast<CEffectModel*>(EffectSystem.slots[i]) ? 1 : 0;
    EXPECT_EQ(models, CSkill::ring_count);
    EXPECT_FALSE(registered(skill));
}

TEST_F(SpellTest, OwnersStopASkillAndKeepAMagicSquare)
{
    CSkill& skill = spawn<CSkill>({});
    EffectUpdateAll(1.0 / 60);
    skill.SetAlpha(0);
    EffectUpdateAll(1.0 / 60);
    EXPECT_FALSE(registered(skill));

    CMagicSquare& square = spawn<CMagicSquare>({.duration = 0.5});
    square.SetAlpha(1);
    EXPECT_DOUBLE_EQ(run_until_gone(square, 0.1, 2), 2);
    square.SetAlpha(0);
    EffectUpdateAll(0.1);
    EXPECT_FALSE(registered(square));
}

TEST_F(SpellTest, AMagicSquareTurnsItsCopiesByItsRate)
{
    spawn<CMagicSquare>({.turnRate = -1, .duration = 1, .size = 2});
    EffectUpdateAll(0);
    EffectUpdateAll(0.25);
    ASSERT_EQ(particle_count(layer::added), 2);
    const CBillboard& copy = *CVertexMgr::Particles(layer::added)[1];
    EXPECT_FLOAT_EQ(copy.start.rotation, -0.25f);
    EXPECT_FLOAT_EQ(copy.tweens.rotation.p1, -0.45f);
}

TEST_F(SpellTest, AnExplosionWithoutDurationEndsAtOnceAndALateOneStillBursts)
{
    CExplode& none = spawn<CExplode>({.duration = 0});
    EffectUpdateAll(0);
    EXPECT_FALSE(registered(none));
    EXPECT_EQ(particle_count(layer::added), 0);

    CExplode& late = spawn<CExplode>({.sphere = true, .duration = 0.1});
    EffectUpdateAll(0);
    EXPECT_TRUE(registered(late)); // nothing yet, so it waits
    EffectUpdateAll(0.3);
    EXPECT_FALSE(registered(late));
    EXPECT_GE(particle_count(layer::added), 5 * 4); // four flames to each beat it passed
    EXPECT_EQ(particle_count(layer::added) % 4, 0);
}

TEST_F(SpellTest, AnExplosionsSizeAndDurationFollowItsScaleWithinBounds)
{
    spawn_explosion({.size = 4});
    spawn_explosion({.size = 13});
    std::vector<const CExplode*> flames;
    for (const CEffect* effect : EffectSystem.slots) {
        if (const auto* explode = dynamic_cast<const CExplode*>(effect))
            flames.push_back(explode);
    }
    ASSERT_EQ(flames.size(), 2u);
    EXPECT_DOUBLE_EQ(flames[0]->arguments().duration, 0.4);
    EXPECT_FLOAT_EQ(flames[0]->arguments().size, 3.8f);
    EXPECT_DOUBLE_EQ(flames[1]->arguments().duration, 0.8);
    EXPECT_FLOAT_EQ(flames[1]->arguments().size, 6.5f);
}

TEST_F(SpellTest, SmokeWithoutAnIntervalPuffsNothingAndStopsAtSixTenths)
{
    CSmoke& smoke = spawn<CSmoke>({.interval = 0});
    EXPECT_NEAR(run_until_gone(smoke, 0.1), 0.65, 0.06);
    EXPECT_EQ(particle_count(layer::blended), 0);
}

TEST_F(SpellTest, ASmokeBallRollsThreePuffsEachBeatForTwoThirdsOfASecondAtSpeedOneAndAHalf)
{
    CSmokeBall& ball = spawn<CSmokeBall>({.speed = 1.5});
    EffectUpdateAll(0);
    EffectUpdateAll(0.5); // 37 beats of 0.02 / 1.5 s, all in one update
    EXPECT_EQ(particle_count(layer::blended), 3 * 37);
    // It has had its first update, so every step of this run carries time.
    EXPECT_NEAR(run_until_gone(ball, 1.0 / 60) + 1.0 / 60, 1.0 / 6, 1.0 / 60);
}

TEST_F(SpellTest, AStatusCloudWithoutHeightHasNoSmokeRing)
{
    spawn_bat_status({.height = 0, .size = 3});
    int rings = 0;
    for (const CEffect* effect : EffectSystem.slots)
        rings += dynamic_cast<const CSmoke*>(effect) ? 1 : 0;
    EXPECT_EQ(rings, 0);
    spawn_bat_status({.height = 1, .size = 3});
    for (const CEffect* effect : EffectSystem.slots)
        rings += dynamic_cast<const CSmoke*>(effect) ? 1 : 0;
    EXPECT_EQ(rings, 1);
}

TEST_F(SpellTest, AScreenFadeRisesHoldsAndFalls)
{
    CScreenFade& fade = spawn<CScreenFade>({.color = 0xFF000000});
    EXPECT_EQ(alpha_of(fade.FillColor()), 0);
    fade.time = 0.75;
    EXPECT_EQ(alpha_of(fade.FillColor()), 0xFF);
    fade.time = 1.5;
    EXPECT_EQ(alpha_of(fade.FillColor()), 0);
    EXPECT_FALSE(fade.Update(0));

    CScreenFade& darkening = spawn<CScreenFade>({.color = 0x80FF8000});
    darkening.blend = CScreenFade::darkened;
    darkening.time = 0.75;
    EXPECT_EQ(darkening.FillColor(), 0x80804000u);
}

TEST_F(SpellTest, AFieldFadeOnlyTakesItsTime)
{
    EXPECT_EQ(NewFieldFade({.duration = 0, .delay = 0}), nullptr);
    CFieldFade* fade = NewFieldFade({.duration = 0.5, .delay = 0.5});
    ASSERT_NE(fade, nullptr);
    EXPECT_NEAR(run_until_gone(*fade, 0.1), 1.05, 0.06);
}

TEST_F(SpellTest, AnAutoLightRisesHoldsAndFallsUntilDark)
{
    CAutoLight& steering = NewAutoLight({.intensity = 2, .rise = 0.1, .hold = 0.2, .fall = 0.2});
    CLight* light = steering.light;
    EffectUpdateAll(0);
    for (int i = 0; i < 3; ++i)
        EffectUpdateAll(0.05);
    EXPECT_FLOAT_EQ(light->level, 1);
    EXPECT_NEAR(light->light.Range, 19.73921f, 1e-4);
    EXPECT_NEAR(light->light.Attenuation1, D3DX_PI / 2, 1e-5);
    run_until_gone(steering, 0.05);
    EXPECT_TRUE(registered(*light)); // it falls after its steering has gone
    EXPECT_LT(run_until_gone(*light, 0.05), 0.3);
}

TEST(SpellPalettes, KindsAreCutTowardsZeroAndUnknownOnesTakeTheLastRow)
{
    EXPECT_EQ(hit_spark_colour(kind_of(2.9f)), 0xC86464C8u);
    EXPECT_EQ(hit_spark_colour(kind_of(-0.5f)), 0xC8C86432u);
    EXPECT_EQ(hit_spark_colour(7), 0xC8C86432u);
    EXPECT_EQ(hit_spark_colour(kind_of(std::numeric_limits<float>::quiet_NaN())), 0xC8C86432u);
    // Light shares the default's sparks and flash, but fades to a colour of its own.
    EXPECT_EQ(hit_flash_colour(6), hit_flash_colour(0));
    EXPECT_EQ(hit_fade_colour(6), 0xC86432u);
    EXPECT_EQ(hit_fade_colour(0), 0xC85032u);
}

TEST(SpellPalettes, APaletteWritesOnlyWhatIsAskedFor)
{
    D3DCOLOR ring = 1;
    D3DCOLOR burst = 1;
    hit_burst_palette_pale(6, {.second = &ring, .third = &burst});
    EXPECT_EQ(ring, 0x64C86432u);
    EXPECT_EQ(burst, 0xDC502814u);
    hit_burst_palette(6, {.third = &burst});
    EXPECT_EQ(burst, 0x8C502814u);
    hit_flash_palette(7, {});
}

TEST(SpellHits, TheRequestedAngleTurnsNegativeDegreesAndMirrorsForANegativeFacing)
{
    EffectRequest request;
    request.param1 = -90;
    EXPECT_NEAR(request_hit_angle(request), 4.712389f, 1e-5);
    request.rotation.x = -1;
    EXPECT_NEAR(request_hit_angle(request), D3DX_PI / 2, 1e-5);
}

TEST_F(SpellTest, TheCrackOfSparksIsLouderForBigBlows)
{
    fx_tinted_sparks({.size = 3});
    EXPECT_TRUE(EffectSystem.recentSounds.contains(u"sb002"));
    fx_tinted_sparks({.size = 3.01f});
    EXPECT_TRUE(EffectSystem.recentSounds.contains(u"sb000"));
}

TEST_F(SpellTest, BloodDropsStartOneAfterAnotherFromTheirOwnFrames)
{
    fx_blood_drops({}, 1);
    const auto drops = CVertexMgr::Particles(layer::blended);
    ASSERT_EQ(particle_count(layer::blended), 12);
    std::vector<int> firsts;
    for (const auto& drop : drops) {
        if (drop)
            firsts.push_back(dynamic_cast<const CBBSprite&>(*drop).firstFrame);
    }
    EXPECT_EQ(firsts, (std::vector<int>{4, 12, 12, 12, 4, 12, 12, 12, 4, 12, 12, 12}));
    EXPECT_DOUBLE_EQ(drops.back()->time, -0.055);
}

TEST_F(SpellTest, AnIndexOfSparklesOutsideItsTableTakesTheFirstColour)
{
    fx_sparkle_circle_indexed({.radius = 2, .size = 0.5f}, 1234567);
    EXPECT_EQ(particle_count(layer::added), 10);
    for (const auto& sparkle : CVertexMgr::Particles(layer::added))
        EXPECT_EQ(sparkle->start.color, 0u);
}

TEST_F(SpellTest, TheDomeLightsUpFromTheBottomPoleAndEndsTogether)
{
    spawn_sparkle_dome({0, 5, 0}, 1, 2);
    const auto sparkles = CVertexMgr::Particles(layer::added);
    ASSERT_EQ(particle_count(layer::added), 180 + 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(sparkles[i]->start.position.y, 3, 1e-5);
    for (int i = 0; i < 180; ++i)
        EXPECT_NEAR(sparkles[i]->life - sparkles[i]->time, 1.6, 1e-9);
}

} // namespace
