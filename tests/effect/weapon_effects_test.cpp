// The weapon skills: knife streaks, sword slashes and whirls, the thrust, the rotating blow, the
// falling leaves and the leaves that gather over a maple whirl.

#include "corex/random.h"
#include "device/graphics/application.h"
#include "effect/effect_system.h"
#include "effect/kit/curves.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "effect/skill/knife_skill.h"
#include "effect/skill/knife_volleys.h"
#include "effect/skill/machine_gun.h"
#include "effect/skill/rotate_attack.h"
#include "effect/skill/slash_flash.h"
#include "effect/skill/sword_skill.h"
#include "effect/special/falling_leaves.h"
#include "effect/special/leaf_strikes.h"
#include "effect/special/skill_thrust.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace efEffect;

class WeaponEffectTest : public GraphicsTest {
protected:
    WeaponEffectTest() : GraphicsTest(64, 36)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 10, -30}, {0, 0, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~WeaponEffectTest() override
    {
        EffectClearAll();
        process_xorshift128() = saved_;
    }

    static std::vector<const CBillboard*> particles(int layer = layer::added)
    {
        std::vector<const CBillboard*> found;
        for (const auto& particle : CVertexMgr::Particles(layer))
            if (particle)
                found.push_back(particle.get());
        return found;
    }

    template <class Kind>
    static int count_of()
    {
        return static_cast<int>(std::count_if(EffectSystem.slots.begin(), EffectSystem.slots.end(),
                                              [](CEffect* e) { return dynamic_cast<Kind*>(e); }));
    }

    static bool alive(const CEffect* effect)
    {
        return std::count(EffectSystem.slots.begin(), EffectSystem.slots.end(), effect) != 0;
    }

    static void seed() { process_xorshift128() = xorshift128_t({11, 22, 33, 44}); }

private:
    xorshift128_t saved_ = process_xorshift128();
};

TEST_F(WeaponEffectTest, AKnifeStreakMakesThreeStreaksAndNoMoreEvenInOneLongFrame)
{
    CKnifeSkill& knife = spawn<CKnifeSkill>({.color = 0xC86464C8, .size = 6});
    AdvanceEffects(0);
    EXPECT_TRUE(particles().empty());
    AdvanceEffects(0.5);
    EXPECT_EQ(particles().size(), 3u);
    EXPECT_FALSE(alive(&knife));
}

TEST_F(WeaponEffectTest, KnifeColoursCutTheirAlphaInStepsOfFive)
{
    EXPECT_EQ(knife_tint(0xC8643296, 3), 0x78643296u);
    EXPECT_EQ(knife_tint(0xC8643296, 4), 0xA0643296u);
    EXPECT_EQ(knife_tint(0x04FFFFFF, 4), 0x00FFFFFFu); // too faint to show at all

    // A volley's knives take three quarters of its alpha.
    fx_knife_volley({.count = 1, .size = 1, .color = 0xA06464C8});
    AdvanceEffects(0);
    AdvanceEffects(0.05);
    int knives = 0;
    for (const CBillboard* particle : particles())
        knives += particle->start.color == 0x786464C8u;
    EXPECT_EQ(knives, 1);
}

TEST_F(WeaponEffectTest, ASwordSlashBuildsThreeColumnGroupsAndItsBoltsOnce)
{
    CSwordSkill& slash = spawn<CSwordSkill>({.withLightning = true, .length = 4, .height = 6});
    AdvanceEffects(0);
    AdvanceEffects(0.35);
    EXPECT_EQ(slash.emitted(), CSwordSkill::group_count);
    EXPECT_EQ(count_of<CLightningVolt>(), 3);
    AdvanceEffects(0.1);
    EXPECT_EQ(slash.emitted(), CSwordSkill::group_count);
    EXPECT_EQ(count_of<CLightningVolt>(), 3);

    EffectClearAll();
    spawn<CSwordSkill>({.withLightning = false, .length = 4, .height = 6});
    AdvanceEffects(0);
    AdvanceEffects(0.35);
    EXPECT_EQ(count_of<CLightningVolt>(), 0);
}

TEST_F(WeaponEffectTest, TheSwordWhirlStartsAtHalfItsSizeAndMakesAPairEachStep)
{
    CSwordSkill05& whirl = spawn<CSwordSkill05>({.position = {1, 0, 2}, .size = 4});
    AdvanceEffects(0);
    EXPECT_EQ(whirl.emitted(), 0);
    AdvanceEffects(0.006);
    ASSERT_EQ(particles().size(), 2u);
    // The first pair lies straight along +z and -z at half the size.
    EXPECT_NEAR(particles()[0]->start.position.z, 2 + 2, 1e-4);
    EXPECT_NEAR(particles()[1]->start.position.z, 2 - 2, 1e-4);
    AdvanceEffects(0.05);
    EXPECT_EQ(whirl.emitted(), 11);
    EXPECT_EQ(particles().size(), 22u);
}

TEST_F(WeaponEffectTest, TheThrustEndsWhenItsTenthPairOfConesIsOut)
{
    const CNirelleSkill7& thrust = spawn<CNirelleSkill7>({.direction = {1, 0, 0}, .size = 5});
    AdvanceEffects(0);
    const int models = count_of<CEffectModel>(); // the opening cone
    EXPECT_EQ(models, 1);
    // Frames of 0.015 s: the tenth step falls due at 0.2 s, in the fourteenth.
    for (int frame = 0; frame < 13; ++frame)
        AdvanceEffects(0.015);
    EXPECT_TRUE(alive(&thrust));
    AdvanceEffects(0.015);
    EXPECT_FALSE(alive(&thrust));
    EXPECT_EQ(count_of<CEffectModel>(), models + 2 * CNirelleSkill7::cone_steps);
}

TEST_F(WeaponEffectTest, ARotatingBlowThrowsSparksOnlyInItsFirstHalfAndItsSwirlStopsAtTheTop)
{
    spawn<CRotateBlow>({.position = {}, .duration = 0.9, .ringSize = 1, .size = 2});
    AdvanceEffects(0);
    AdvanceEffects(0.4);
    const auto sparks_now = [] {
        int sparks = 0;
        for (const CBillboard* particle : particles())
            sparks += particle->geometry() == ParticleGeometry::screen_quad;
        return sparks;
    };
    const int early = sparks_now();
    EXPECT_GT(early, 0);
    AdvanceEffects(0.1); // from 0.4 to 0.5: still starts in the first half
    AdvanceEffects(0.1);
    const int later = sparks_now();
    // No new sparks past 0.45 s; the swirl goes on, and never climbs past 1 + 2 sizes.
    AdvanceEffects(0.1);
    EXPECT_LE(sparks_now(), later);
    for (const CBillboard* particle : particles())
        EXPECT_LE(particle->start.position.y, 1 + 2 * 2 + 1e-4f);
}

TEST_F(WeaponEffectTest, LeavesComeTenAHundredthOfASecondUntilTheBurstIsOut)
{
    const CSakura& leaves = spawn<CSakura>({.maxLeaves = 25, .leafLayer = layer::blended});
    AdvanceEffects(0);
    EXPECT_EQ(leaves.emitted(), 0);
    AdvanceEffects(0.025); // two beats
    EXPECT_EQ(leaves.emitted(), 20);
    AdvanceEffects(0.02);
    EXPECT_FALSE(alive(&leaves)); // ended in the middle of its beat
    EXPECT_EQ(particles(layer::blended).size(), 25u);
}

TEST_F(WeaponEffectTest, AKnifeFlashCrossesAtItsScreenAngleMirroredWhenAsked)
{
    struct Case {
        float degrees;
        float mirror;
        float expected;
    };
    for (const Case& c :
         {Case{30, 0, 30}, Case{30, -1, 330}, Case{-90, 0, 270}, Case{-90, -1, 90}}) {
        fx_knife_flash({.degrees = c.degrees, .mirror = c.mirror});
        const std::vector<const CBillboard*> made = particles();
        const auto streak = std::find_if(made.begin(), made.end(), [](const CBillboard* p) {
            return p->geometry() == ParticleGeometry::world_quad;
        });
        ASSERT_NE(streak, made.end());
        EXPECT_NEAR((*streak)->start.rotation, c.expected * pi / 180 + pi, 1e-4) << c.degrees;
        EffectClearAll();
    }
}

TEST_F(WeaponEffectTest, ASlashStandsUpAtTwoFifthsOfATurnAndLiesAcrossTheScreenAQuarterOn)
{
    // Looking along -x, the screen's horizontal is z.
    D3DApp::SetView({30, 0, 0}, {0, 0, 0}, {0, 1, 0});
    EffectView.Capture();
    const Vec3 at{1, 2, 3};
    constexpr float s = 2;
    struct Case {
        float angle;
        Vec3 line;
    };
    for (const Case& c : {Case{1.2566371f, {0, 1, 0}}, Case{1.2566371f + pi / 2, {0, 0, 1}}}) {
        EXPECT_DOUBLE_EQ(fx_slash_flash_trio({.position = at, .size = s, .angle = c.angle}), 0.025);
        int flashes = 0;
        for (const CBillboard* part : particles()) {
            if (part->start.size.x == 0 || part->start.size.y != 0)
                continue;
            // The streak of each flash starts as wide as 0.3 of its size: 1.1, 0.8 or 0.6 of s,
            // the largest first along the line.
            const float size = part->start.size.x / (0.3f * s);
            const float step = size > 1 ? -1.0f : size > 0.7f ? 0.0f : 1.0f;
            const Vec3 expected = at + step * 0.6f * s * c.line;
            EXPECT_NEAR(D3DXVec3Length(part->start.position - expected), 0, 1e-4f)
                << "angle " << c.angle << ", flash of size " << size;
            ++flashes;
        }
        EXPECT_GE(flashes, 3);
        EffectClearAll();
    }
}

TEST_F(WeaponEffectTest, TheGatheringMapleLeavesTakeTheSamePathsWhereverTheyPlay)
{
    const auto paths_at = [this](const Vec3& centre) {
        EffectClearAll();
        seed();
        fx_maple_leaves(centre);
        AdvanceEffects(0);
        std::vector<Vec3> offsets;
        for (const double dt : {0.2, 0.2}) {
            AdvanceEffects(dt);
            for (const CBillboard* leaf : particles(layer::blended_and_added))
                offsets.push_back(leaf->now.position - centre);
        }
        return offsets;
    };
    const std::vector<Vec3> here = paths_at({0, 0, 0});
    const std::vector<Vec3> there = paths_at({300, -40, 120});
    ASSERT_EQ(here.size(), there.size());
    ASSERT_FALSE(here.empty());
    for (std::size_t i = 0; i < here.size(); ++i)
        EXPECT_LT(D3DXVec3Length(here[i] - there[i]), 1e-3f) << i;
}

TEST_F(WeaponEffectTest, EachGatheringMapleLeafTakesNineWordsOfTheEffectStream)
{
    // A double of two words for the life, then one word each for the angle, the reach, the
    // height, the size, the turn, the flips and their tilt.
    seed();
    fx_maple_leaves({0, 0, 0});
    xorshift128_t expected({11, 22, 33, 44});
    for (int i = 0; i < 100 * 9; ++i)
        expected.next();
    EXPECT_EQ(process_xorshift128().state, expected.state);
}

TEST_F(WeaponEffectTest, AMachineGunReachesAlongItsFiringSideAsTheShotGrows)
{
    struct Case {
        float direction;
        RECTF expected; ///< Half way through its life.
    };
    // 10 long and 2 high: the reach is 1.2 times the half height either side of the muzzle.
    for (const Case& c : {Case{1, {0, 1.2f, 5, -1.2f}}, Case{-1, {-5, 1.2f, 0, -1.2f}},
                          Case{0, {-5, 1.2f, 0, -1.2f}}}) {
        CMachineGun gun({.length = 10, .duration = 0.25, .direction = c.direction, .height = 2});
        EXPECT_FALSE(gun.registered);
        gun.time += 0.125;
        ASSERT_TRUE(gun.Update(0.125));
        std::vector<RECTF> rects;
        gun.CollectRects(rects);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_NEAR(rects[0].left, c.expected.left, 1e-4) << c.direction;
        EXPECT_NEAR(rects[0].top, c.expected.top, 1e-4) << c.direction;
        EXPECT_NEAR(rects[0].right, c.expected.right, 1e-4) << c.direction;
        EXPECT_NEAR(rects[0].bottom, c.expected.bottom, 1e-4) << c.direction;
        gun.time += 0.125;
        EXPECT_FALSE(gun.Update(0.125));
    }
}

TEST_F(WeaponEffectTest, TheSmokeSpiralTurnsOneAndAHalfTimesAsItRises)
{
    const Tween3 spiral{.function = tween_spiral_rise, .p1 = {0.5f, 2, 5}};
    Vec3 out;
    spiral.apply(out, {1, 1, 1}, {.seconds = 0, .duration = 1});
    EXPECT_NEAR(out.x, 1 + 2 * std::sin(0.5f), 1e-5);
    EXPECT_NEAR(out.y, 1, 1e-5);
    spiral.apply(out, {1, 1, 1}, {.seconds = 1, .duration = 1});
    EXPECT_NEAR(out.x, 1 + 2 * std::sin(0.5f + 3 * pi), 1e-4);
    EXPECT_NEAR(out.y, 6, 1e-5);
    EXPECT_NEAR(out.z, 1 + 2 * std::cos(0.5f + 3 * pi), 1e-4);
}

} // namespace
