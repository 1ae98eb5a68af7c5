// The fire effects' own rules: where their flights end, how long they burn, and what they do with
// paths and times that lead nowhere.

#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/beam.h"
#include "effect/skill/fire.h"
#include "effect/skill/fire_storm.h"
#include "effect/special/fire_bomb.h"
#include "effect/special/fire_attacks.h"
#include "effect/special/ground_fire.h"
#include "effect/spell/fire_breath.h"
#include "effect/spell/fire_shots.h"

#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace efEffect;

constexpr double frame = 1.0 / 60;

bool finite(const Vec3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Whether every particle stands somewhere.
bool particles_are_placed()
{
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
        for (const auto& particle : CVertexMgr::Particles(layer))
            if (particle && !finite(particle->now.position))
                return false;
    return true;
}

class FireTest : public testing::Test {
protected:
    ~FireTest() override
    {
        EffectClearAll();
        EffectSystem = {};
    }

    /// Drives an effect that nobody registered, as its requester would, and answers the time at
    /// which it ended; about `limit` if it goes on.
    static double drive(CEffect& effect, double dt, double limit = 5)
    {
        effect.time -= dt;
        do {
            effect.time += dt;
            if (!effect.Update(effect.time <= 0 ? 0 : dt))
                return effect.time;
        } while (effect.time < limit);
        return effect.time;
    }

    static bool registered(const CEffect& effect)
    {
        return std::find(EffectSystem.slots.begin(), EffectSystem.slots.end(), &effect) !=
               EffectSystem.slots.end();
    }

    /// Updates until `effect` has gone, and answers the time it had reached.
    static double run_until_gone(const CEffect& effect, double dt, double limit = 5)
    {
        double played = -dt;
        while (registered(effect) && played < limit) {
            EffectUpdateAll(dt);
            played += dt;
        }
        return played;
    }
};

TEST_F(FireTest, ABallThatNeverReachesTheGroundFliesItsWholePathForASecond)
{
    struct Case {
        const char* what;
        float x, y; // the direction, or for a breath the angle in half turns in x
        bool breath;
    };
    for (const Case c : {Case{"level ball", 1, 0, false}, Case{"rising ball", 1, 0.5f, false},
                         Case{"level breath", 0, 0, true}, Case{"rising breath", -0.25f, 0, true}}) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CFireBall> ball(
            c.breath ? new CFireBreath2({0, 5, 0}, 0xC8C85032, c.x, 0, 1, 1)
                     : new CFireBall({0, 5, 0}, 0xC8C85032, c.y, 0, c.x, 1));
        EXPECT_DOUBLE_EQ(ball->life(), 1.0);
        EXPECT_TRUE(finite(ball->end()));
        EXPECT_NEAR(distance_between({0, 5, -1}, ball->end()), 20, 1e-3);
        EXPECT_NEAR(drive(*ball, frame), 1.0, 2 * frame);
        EXPECT_TRUE(particles_are_placed());
    }
}

TEST_F(FireTest, AFallingBallIsCutWhereItMeetsTheGround)
{
    // Straight down from 10 it meets the ground half way along its 20.
    CFireBall down({3, 10, 0}, 0xC8C85032, -1, 0, 0, 1);
    EXPECT_NEAR(down.life(), 0.5, 1e-6);
    EXPECT_NEAR(down.end().x, 3, 1e-5);
    EXPECT_EQ(down.end().y, 0);
    // A breath at a quarter turn down and to the right, mirrored for the other facing.
    CFireBreath2 right({0, 10, 0}, 0xC8C85032, 0.25f, 0, 1, 1);
    CFireBreath2 left({0, 10, 0}, 0xC8C85032, 0.25f, 0, -1, 1);
    EXPECT_NEAR(right.end().x, 10, 1e-4);
    EXPECT_NEAR(left.end().x, -10, 1e-4);
    EXPECT_NEAR(right.life(), 10 * std::sqrt(2.0) / 20, 1e-5);
    EXPECT_NEAR(drive(right, frame), right.life(), 2 * frame);
}

TEST_F(FireTest, ACatalogueFireBallFliesFromWhereItPlaysAlongItsFacingAndFirstParameter)
{
    // The ball starts at the request's position, a unit nearer, and flies along (facing, p1) in
    // the x-y plane; the second point plays no part. Each colour, straight down and slanting.
    struct Case {
        const char* what;
        Vec3 position;
        float facing, p1;
    };
    for (const int number : {110, 111, 112, 113}) {
        for (const Case c : {Case{"straight down", {0, 8, 0}, 0, -1},
                             Case{"down and to the right", {2, 8, 3}, 1, -1},
                             Case{"down and to the left", {0, 6, 0}, -0.5f, -2}}) {
            SCOPED_TRACE(testing::Message() << number << ": " << c.what);
            EffectRequest request;
            request.effectId = number;
            request.position = c.position;
            request.target = {9, 4, -7};
            request.rotation.x = c.facing;
            request.param1 = c.p1;
            request.scale = 1.5f;
            std::unique_ptr<CFireBall> ball(dynamic_cast<CFireBall*>(CreateEffect(request)));
            ASSERT_NE(ball, nullptr);
            const Vec3 start = c.position + Vec3{0, 0, -1};
            EXPECT_NEAR(distance_between(ball->carrier().position(), start), 0, 1e-4)
                << "it starts where it plays";
            const float length = std::hypot(c.facing, c.p1);
            const float share = c.position.y / (-c.p1 / length * 20);
            EXPECT_NEAR(ball->life(), share, 1e-5);
            const Vec3 landing{start.x + share * 20 * c.facing / length, 0, start.z};
            EXPECT_NEAR(distance_between(ball->end(), landing), 0, 1e-3) << "it lands below";
            EXPECT_NEAR(drive(*ball, frame), ball->life(), 2 * frame);
        }
    }
}

TEST_F(FireTest, AShotFliesAlongItsFacingOrLandsFromItsArc)
{
    CFireShoot ahead({.start = {0, 3, 0}, .speed = 0, .life = 0.5, .facing = 1});
    CFireShoot back({.start = {0, 3, 0}, .speed = 10, .life = 0.5, .facing = -1});
    CFireShoot arc({.start = {0, 3, 0}, .life = 0.5, .arcHeight = 5, .facing = 1});
    EXPECT_NEAR(ahead.end().x, 10, 1e-5); // 20 a second when no speed is given
    EXPECT_NEAR(back.end().x, -5, 1e-5);
    EXPECT_NEAR(back.end().y, 3, 1e-5);
    EXPECT_EQ(arc.end().y, 0);
    EXPECT_NEAR(drive(ahead, frame), 0.5, 2 * frame);
    EXPECT_NEAR(drive(arc, frame), 0.5, 2 * frame);
}

TEST_F(FireTest, ABurstFallsLandsAndEndsWhenItsEightStreaksHaveFlown)
{
    struct Case {
        float height;
        bool landsAtOnce;
    };
    for (const Case c : {Case{0, true}, Case{9, false}}) {
        SCOPED_TRACE(c.height);
        EffectRequest request{.position = {0, c.height, 0}, .scale = 2, .param1 = 0.5f};
        CFireBurst burst(request, 0xC8C85032);
        burst.Update(0);
        EXPECT_EQ(burst.landed(), c.landsAtOnce);
        std::vector<RECTF> rects;
        const double fall = c.height / 18;
        burst.time = fall + frame;
        burst.Update(fall + frame);
        ASSERT_TRUE(burst.landed());
        burst.CollectRects(rects);
        EXPECT_EQ(rects.size(), 8u);
        EXPECT_NEAR(drive(burst, frame), fall + 1.5, 3 * frame);
        EffectClearAll();
    }
}

TEST_F(FireTest, AGroundFlameMakesAsManyFlamesAsItsWholeParameterAndEndsAfterTheLast)
{
    struct Case {
        float param;
        unsigned flames;
    };
    for (const Case c : {Case{3, 3}, Case{-3, 3}, Case{2.9f, 2}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.param);
        EffectRequest request{.rotation = {1, 0, 0}, .scale = 2, .param1 = c.param};
        CGroundFlame flames(request, 0xC8C85032, false);
        EXPECT_EQ(flames.flameCount(), c.flames);
        const double ended = drive(flames, frame);
        EXPECT_EQ(flames.flamesMade(), c.flames);
        // A row of no flames shows nothing, and ends by the same rule as every row, at 0.7 s.
        EXPECT_NEAR(ended, (static_cast<int>(c.flames) - 1) * 0.1 + 0.8, 2 * frame);
        EffectClearAll();
    }
}

TEST_F(FireTest, AGroundFlameAgainstItsFacingStandsOnTheOtherSide)
{
    EffectRequest request{.rotation = {1, 0, 0}, .scale = 2, .param1 = -2};
    CGroundFlame flames(request, 0xC8C85032, false);
    drive(flames, frame, 0.25);
    std::vector<RECTF> rects;
    flames.CollectRects(rects);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_LT(rects[1].right, rects[0].right);
}

TEST_F(FireTest, FlightsOfNoTimeArriveAtOnce)
{
    for (const double duration : {0.0, -1.0}) {
        SCOPED_TRACE(duration);
        CMoveFire& fire = spawn<CMoveFire>({.from = {0, 1, 0}, .to = {8, 1, 0}, .duration = duration});
        // Its first puff of trail, a fortieth of a second in, is at the end.
        EXPECT_LT(run_until_gone(fire, frame), 0.025 + frame);
        new CFireball({.from = {0, 1, 0}, .to = {8, 1, 0}, .duration = duration});
        EffectUpdateAll(0);
        for (int i = 0; i < 3; ++i)
            EffectUpdateAll(frame);
        new CFireBreath({.life = 0, .start = {2, 1, 0}, .end = {2, 1, 0}}, -0.01);
        for (int i = 0; i < 3; ++i)
            EffectUpdateAll(frame);
        EXPECT_TRUE(particles_are_placed());
        EffectClearAll();
    }
}

TEST_F(FireTest, ABurningSpotAndABottleLayTheirRingsAndSparksEvenInOneLongFrame)
{
    struct Case {
        bool bottle;
        int rings;
        double lasts;
    };
    for (const Case c : {Case{false, 2, 0.5}, Case{true, 3, 0.8}}) {
        SCOPED_TRACE(c.bottle ? "bottle" : "spot");
        const FireArgs args{.flameSize = 1, .ringSize = 1, .sparkCount = 12, .sparkInterval = 0.04};
        CFire* fire = c.bottle ? new CMolotov(args) : new CFire(args);
        const std::unique_ptr<CEffect> held = KeepEffect(fire);
        EffectUpdateAll(0);
        EffectUpdateAll(0.7);
        EXPECT_EQ(fire->ringsEmitted(), c.rings);
        EXPECT_EQ(fire->sparksEmitted(), 12);
        EffectClearAll();

        CFire& steady = c.bottle ? *new CMolotov(args) : *new CFire(args);
        EXPECT_NEAR(run_until_gone(steady, frame), c.lasts, 2 * frame);
        EffectClearAll();
    }
}

TEST_F(FireTest, AGroundFireBurnsUntilItsColourOrItsAlphaIsZero)
{
    CGroundFire fire({.size = 1, .riseHeight = 4});
    fire.burnFor(0.6);
    EXPECT_DOUBLE_EQ(fire.emitAge, 0);
    EXPECT_TRUE(fire.Update(frame));
    fire.SetColor(0x01000000);
    EXPECT_FALSE(fire.stopped());
    fire.SetColor(0x00FFFFFF);
    const std::size_t before = CVertexMgr::Particles(layer::added).size();
    fire.time += 0.12;
    EXPECT_FALSE(fire.Update(0.12));
    EXPECT_GT(CVertexMgr::Particles(layer::added).size(), before) << "its last puffs still come";

    // The alpha is what stops it; the flag and other alphas leave it burning.
    CGroundFire smoke({.isFire = false});
    smoke.SetEnable(false);
    smoke.SetAlpha(7);
    const std::size_t dark = CVertexMgr::Particles(layer::blended).size();
    smoke.time += 0.12;
    EXPECT_TRUE(smoke.Update(0.12));
    EXPECT_GT(CVertexMgr::Particles(layer::blended).size(), dark) << "smoke darkens";
    smoke.SetAlpha(0);
    EXPECT_FALSE(smoke.Update(0));
}

TEST_F(FireTest, AMeteorLetsGoOfItsRibbonBeforeALongFrameCanEndIt)
{
    // Two slots, freed so that the meteor takes the second and its ribbon the first: the ribbon
    // is updated first, and can end in the frame before the meteor adds to it.
    auto* first = new support::probe_effect_t(effect_layer::none);
    auto* second = new support::probe_effect_t(effect_layer::none);
    delete first;
    delete second;
    auto* meteor = new CFessaBombMeteo(1.0, {0, 0, 0}, 1, 30, false, false);
    ASSERT_NE(meteor->beam(), nullptr);
    EffectUpdateAll(0);
    for (int i = 0; i < 61; ++i)
        EffectUpdateAll(frame);
    EXPECT_NE(meteor->beam(), nullptr);
    EffectUpdateAll(CFessaBombMeteo::trailLife);
    EXPECT_FALSE(registered(*meteor)) << "the meteor is over with its ribbon's life";
}

TEST_F(FireTest, AStormLastsItsSpiralAndFourTenthsAndBurstsEveryTenthUpToSix)
{
    struct Case {
        float size;
        int spiral;
        double lasts;
        int bursts;
    };
    // Without a spiral the last burst comes in the final update, at 0.4.
    for (const Case c : {Case{0.02f, 0, 0.4, 4}, Case{1, 36, 0.544, 5}, Case{3, 108, 0.832, 6}}) {
        SCOPED_TRACE(c.size);
        auto* storm = new CFireStorm({}, false, c.size);
        const std::unique_ptr<CEffect> held = KeepEffect(storm);
        EXPECT_EQ(storm->spiralCount(), c.spiral);
        EXPECT_NEAR(run_until_gone(*storm, 0.01), c.lasts, 0.011);
        EXPECT_EQ(storm->burstsEmitted(), c.bursts);
        EffectClearAll();
    }
}

} // namespace

TEST_F(FireTest, ASparksHopIsTwoDoublesThatASpeedOfZeroDoesNotDraw)
{
    // One spark and no rings, so that the speeds differ only in the hop's draws: two words each
    // for its distance and its height, none at all when the speed is 0.
    xorshift128_t after[2];
    for (int i = 0; i < 2; ++i) {
        process_xorshift128() = xorshift128_t{};
        const FireArgs args{.ringSize = 0,
                            .sparkSpeed = static_cast<float>(i),
                            .sparkCount = 1,
                            .sparkInterval = 0.04};
        auto* fire = new CFire(args);
        fire->time = 0.05;
        fire->Update(0.05);
        EXPECT_EQ(fire->sparksEmitted(), 1);
        after[i] = process_xorshift128();
        EffectClearAll();
    }
    after[0].discard(4);
    EXPECT_EQ(after[0], after[1]);
}

TEST_F(FireTest, ARingsCylinderTakesItsFlamesAlphaTimesFiveEighthsToTheNearestWhole)
{
    struct Case {
        D3DCOLOR flame;
        unsigned alpha;
    };
    // 0x99 x 0.625 is 95.625, and 0x9A x 0.625 is 96.25.
    for (const Case c : {Case{0xA06464C8, 100}, Case{0x996464C8, 96}, Case{0x9A6464C8, 96}}) {
        auto* fire = new CFire(FireArgs{.flameColor = c.flame, .sparkInterval = 0});
        fire->time = 0.15;
        fire->Update(0.15);
        const std::vector<CEffectModel*> cylinders = support::live_effects<CEffectModel>();
        ASSERT_EQ(cylinders.size(), 1u);
        EXPECT_EQ(cylinders[0]->start.bottomColor, with_alpha(c.flame, c.alpha)) << std::hex << c.flame;
        EffectClearAll();
    }
}
