// Pillars, songs, strikes of light and what flies: their clocks, counts and the faults they mend.

#include "corex/random.h"
#include "effect/effect_system.h"
#include "effect/kit/curves.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/skill/aria.h"
#include "effect/skill/god_power.h"
#include "effect/skill/laser.h"
#include "effect/skill/light_pillar.h"
#include "effect/skill/thrust_hit.h"
#include "effect/special/auras.h"
#include "effect/special/beast_strike.h"
#include "effect/special/galaxy_ball.h"
#include "effect/special/projectile.h"
#include "support/corex/game_files.h"
#include "support/device/model_files.h"
#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using namespace efEffect;

class BeamEffects : public support::EffectTest {
protected:
    static int particles(int layer = effect_layer::added)
    {
        int count = 0;
        for (const auto& particle : CVertexMgr::Particles(layer))
            count += particle != nullptr;
        return count;
    }

    /// Updates until it ends, at most `frames` times; how many it took.
    static int run(CEffect& effect, double dt, int frames = 1000)
    {
        for (int i = 1; i <= frames; ++i) {
            effect.time += dt;
            if (!effect.Update(dt))
                return i;
        }
        return -1;
    }
};

TEST_F(BeamEffects, APillarsEasingSnapsOpenHoldsAndCloses)
{
    for (const auto& [x, expected] :
         {std::pair{0.0, 0.0f}, {0.05, 1.0f}, {0.7, 1.0f}, {0.85, 0.5f}, {1.0, 0.0f}})
        EXPECT_NEAR(ease_flash_hold_fade(x), expected, 1e-6) << x;
}

TEST_F(BeamEffects, APillarsRingTrainStopsAtItsLastRingEvenInOneLongUpdate)
{
    CTashunSkill7& skill = *new CTashunSkill7({}, true, 0, 2);
    skill.Unregister();
    skill.time = 5;
    EXPECT_FALSE(skill.Update(5));
    EXPECT_EQ(skill.emitted(), CTashunSkill7::ring_count);
    delete &skill;

    CSwordSkill04& sword = *new CSwordSkill04({}, 2);
    sword.Unregister();
    EXPECT_TRUE(sword.Update(0)) << "the first update builds nothing";
    EXPECT_EQ(sword.emitted(), 0);
    EXPECT_GT(run(sword, 0.05), 0);
    EXPECT_EQ(sword.emitted(), CSwordSkill04::ring_count);
    EXPECT_NEAR(sword.time, 0.6, 0.051) << "it ends with its sixth ring, within a frame";
    delete &sword;

    CHoumeizan& slash = *new CHoumeizan({}, 2);
    slash.Unregister();
    slash.time = 1;
    EXPECT_FALSE(slash.Update(1));
    EXPECT_EQ(slash.crackles(), CHoumeizan::crackle_count);
    delete &slash;
}

TEST_F(BeamEffects, APillarsSideBoltsTakeTheirWidthFromItsBeamAndStandAtItsSides)
{
    // Width 0.35 of the beam's half width; the offset from the foot is the pillar's own.
    struct Case {
        std::function<CEffect*()> build;
        double life;
        float width;
        float offset;
    };
    const Case cases[] = {
        {[] { return new CTashunSkill7({}, false, 0, 2); }, 1.3, 0.35f * 0.25f * 2, 0.25f * 2},
        {[] { return new CHoumeizan({}, 2); }, 1.0, 0.35f * 0.5f * 2, 0.4f * 2},
    };
    for (const Case& c : cases) {
        EffectClearAll();
        c.build();
        std::vector<const CLightningVolt*> bolts;
        for (const CEffect* effect : EffectSystem.slots)
            if (const auto* bolt = dynamic_cast<const CLightningVolt*>(effect); bolt && bolt->life == c.life)
                bolts.push_back(bolt);
        ASSERT_EQ(bolts.size(), 4u) << c.life;
        for (const CLightningVolt* bolt : bolts) {
            EXPECT_FLOAT_EQ(bolt->width, c.width) << c.life;
            EXPECT_FLOAT_EQ(std::hypot(bolt->end.x, bolt->end.z), c.offset) << c.life;
        }
    }
}

TEST_F(BeamEffects, TheSeventhSkillsGroundRingsComeOnceAndItsFlashOnlyWithADelay)
{
    const int before = particles();
    CTashunSkill7& plain = *new CTashunSkill7({}, false, 0, 2);
    const int plainBuilt = particles() - before;
    CTashunSkill7& waiting = *new CTashunSkill7({}, false, 0.5, 2);
    EXPECT_EQ(particles() - before - plainBuilt, plainBuilt + 1) << "the announcing flash";
    plain.Unregister();
    const int built = particles();
    plain.time = 0.5;
    plain.Update(0.5);
    const int afterJump = particles();
    EXPECT_EQ(afterJump - built, 3) << "two rings and a flash, however far the frame jumps";
    plain.time += 0.001;
    plain.Update(0.001);
    EXPECT_EQ(particles(), afterJump);
    delete &plain;
    waiting.Unregister();
    delete &waiting;
}

TEST_F(BeamEffects, ASongRingsOnceAFrameOnlyInItsMiddleAndFadesWithItsAlpha)
{
    CAria& brief = *new CAria({.duration = 0.4, .size = 1});
    brief.Unregister();
    EXPECT_EQ(brief.where().z, -1.0f) << "it plays lower by 1";
    brief.SetPosition({});
    EXPECT_EQ(brief.where().z, 0.0f);
    while (brief.time < 0.4) {
        brief.time += 0.01;
        brief.Update(0.01);
    }
    EXPECT_EQ(particles(effect_layer::added) % 3, 0) << "rays only, three at a time";
    delete &brief;
    EffectClearAll();

    CAria& song = *new CAria({.duration = 2, .size = 1});
    song.Unregister();
    song.time = 0.31;
    song.Update(0.31);
    EffectClearAll();
    song.SetAlpha(0);
    song.time = 1.31;
    song.Update(1.0); // five rings fall due, and 33 steps of rays
    const auto& made = CVertexMgr::Particles(effect_layer::added);
    EXPECT_EQ(made.size(), 1u + 3 * 33);
    for (const auto& particle : made)
        EXPECT_EQ(alpha_of(particle->start.color), 0);
    delete &song;
}

TEST_F(BeamEffects, TheDivineStrikeLandsOnceAndClosesFromThePointWhenStraightUp)
{
    for (const auto& [direction, offset] :
         {std::pair{Vec3{0, 1, 0}, 0.0f}, {Vec3{0, -1, 0}, 0.8f}}) {
        CGodPower& strike = *new CGodPower({.direction = direction, .charges = 2, .size = 1});
        strike.Unregister();
        strike.time = 2;
        EXPECT_FALSE(strike.Update(1.8)) << "one long frame makes all of it";
        EXPECT_EQ(strike.beamsEmitted(), CGodPower::beam_count);
        EXPECT_EQ(strike.conesEmitted(), CGodPower::cone_count);
        std::vector<float> heights;
        for (const CEffect* effect : EffectSystem.slots)
            if (const auto* cone = dynamic_cast<const CEffectModel*>(effect);
                cone && cone->life == 0.4)
                heights.push_back(cone->start.position.y);
        ASSERT_EQ(heights.size(), 3u);
        for (const float y : heights)
            EXPECT_FLOAT_EQ(y, offset * direction.y);
        delete &strike;
        EffectClearAll();
    }
}

TEST_F(BeamEffects, TheLaserPulsesOnlyUntilNineTenthsOfItsDuration)
{
    CLaser& laser = *new CLaser({.duration = 1});
    laser.Unregister();
    laser.time = 0.88;
    laser.Update(0.88);
    EXPECT_EQ(laser.emitted(), 17);
    laser.time = 0.95;
    EXPECT_TRUE(laser.Update(0.07));
    EXPECT_EQ(laser.emitted(), 18) << "the step at 0.88, not the one at 0.93";
    laser.time = 0.98;
    EXPECT_TRUE(laser.Update(0.03));
    EXPECT_EQ(laser.emitted(), 18) << "an update that starts past the mark";
    laser.time = 1;
    EXPECT_FALSE(laser.Update(0.05));
    delete &laser;
}

TEST_F(BeamEffects, AnAuraNeverEndsAndSpawnsByItsIntervals)
{
    CEnergyBall ball({.size = 2, .variant = 3});
    EXPECT_FALSE(ball.registered);
    ball.time = 0.05;
    EXPECT_TRUE(ball.Update(0.05));
    const auto& sparks = CVertexMgr::Particles(effect_layer::added);
    ASSERT_EQ(sparks.size(), 2u);
    EXPECT_EQ(sparks[0]->start.color, 0xB432C832u) << "the green of any other variant";
    ball.time = 0.25;
    ball.Update(0.2);
    EXPECT_EQ(particles(), 2 + 10 + 3) << "ten more sparks and the three rings that turn";
    EXPECT_EQ(particles(effect_layer::blended), 1);
    CMagma pool({.size = 0});
    pool.time = 10;
    EXPECT_TRUE(pool.Update(10));
}

/// Where a missile's model stands.
Vec3 origin_of(const CProjectile& missile)
{
    return D3DXVec3TransformCoord({0, 0, 0}, missile.world());
}

TEST_F(BeamEffects, AMissileOfNoFlightTimeIsAtItsTargetAtOnce)
{
    const Vec3 target{6, 0, 2};
    CProjectile& arrow =
        spawn<CProjectile>({.path = {{}, {3, 2, 1}, target}, .size = 1, .flightTime = 0});
    arrow.Unregister();
    EXPECT_TRUE(arrow.Update(0));
    const Vec3 at = origin_of(arrow);
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    EXPECT_NEAR(distance_between(at, target), 0.6f, 1e-4) << "a fifth of its lead remains";
    EXPECT_EQ(run(arrow, 0.05), 4) << "it rests there for 0.2 s";
    delete &arrow;
    for (const double flightTime : {0.0, -1.0}) {
        CProjectile& bursting = spawn<CProjectile>({.kind = Missile::bursting_arrow,
                                                    .path = {{}, {3, 2, 1}, target},
                                                    .flightTime = flightTime});
        bursting.Unregister();
        EXPECT_FALSE(bursting.Update(0)) << "it bursts in its first update";
        delete &bursting;
    }
}

TEST_F(BeamEffects, ALongFirstFrameStillBurstsAndAStraightFlightKeepsItsSpeed)
{
    CProjectile& bursting =
        spawn<CProjectile>({.kind = Missile::bursting_arrow, .path = {{}, {2, 0, 0}, {4, 0, 0}}});
    bursting.Unregister();
    const int live = live_effect_count();
    bursting.time = 5;
    EXPECT_FALSE(bursting.Update(5));
    EXPECT_GT(live_effect_count(), live) << "its blast";
    delete &bursting;

    CProjectile& glowing = fx_glow_arrow({}, {4, 0, 0}, 1, 1);
    glowing.Unregister();
    for (const double at : {0.25, 0.5, 0.75}) {
        glowing.time = at;
        glowing.Update(0.25);
        // A fifth of the lead of 3 x 1.5 is left at the end, all of it at the start.
        const float lead = 4.5f * (1 - 0.8f * static_cast<float>(at));
        EXPECT_NEAR(origin_of(glowing).x, 4 * at + lead, 1e-4) << at;
    }
    delete &glowing;
}

TEST_F(BeamEffects, AGlowingArrowsTrailCrossesDrawTheirLifeAndThenTheirSizeOneWordEach)
{
    fx_glow_arrow({}, {40, 0, 0}, 1, 1); // crosses of 1.5 times its size
    AdvanceEffects(0);
    const xorshift128_t before = process_xorshift128();
    AdvanceEffects(0.02); // one trail set: a glow and two crosses
    std::vector<std::pair<double, float>> crosses;
    for (const auto& particle : CVertexMgr::Particles(layer::added))
        if (particle && particle->life > 0.75)
            crosses.emplace_back(particle->life, particle->start.size.x);
    ASSERT_EQ(crosses.size(), 2u);

    process_xorshift128() = before;
    for (const auto& [life, half] : crosses) {
        const float u1 = random_float_range(0, 1);
        const float u2 = random_float_range(0, 1);
        EXPECT_DOUBLE_EQ(life, 0.8 + 0.2 * u1);
        EXPECT_FLOAT_EQ(half, (0.3f + 0.3f * u2) * 1.5f);
        for (int draw = 0; draw < 3; ++draw) // the angle and the two speeds
            random_float_range(0, 1);
    }
}

TEST_F(BeamEffects, EveryMissileTakesItsModelOrItsCellFromTheSampleAndAStarLiesAcrossItsFlight)
{
    const support::sample_files_t sample;
    for (int kind = 0; kind < 10; ++kind) {
        CProjectile& missile = spawn<CProjectile>({.kind = static_cast<Missile>(kind),
                                                   .path = {{}, {3, 4, 1}, {6, 0, 2}},
                                                   .flightTime = 0.5});
        missile.Unregister();
        if (kind < 6) {
            EXPECT_NE(missile.model.model(), nullptr) << kind;
        } else {
            ASSERT_TRUE(missile.sprite) << kind;
            EXPECT_NE(missile.sprite->texture, nullptr) << kind;
        }
        missile.time = 0.1;
        missile.Update(0.1);
        const Vec3 heading = FlightPath{{}, {3, 4, 1}, {6, 0, 2}}.direction(0.2f);
        const Vec3 own = normalized(D3DXVec3TransformNormal(up(1), missile.world()));
        // The star's face turns about its own axis, which stays across the flight.
        EXPECT_NEAR(D3DXVec3Dot(own, heading), kind == 4 ? 0.0f : 1.0f, 1e-4) << kind;
        delete &missile;
    }
}

TEST_F(BeamEffects, ABeamHeadOfNoTravelTimeHitsInItsFirstUpdate)
{
    const Vec3 target{0, 0, 4};
    for (const double travel : {0.0, -0.5}) {
        CByako& head =
            spawn<CByako>({.origin = {0, 20, 0}, .target = target, .travelTime = travel});
        head.Unregister();
        EXPECT_FALSE(head.Update(0));
        EXPECT_TRUE(head.hit());
        EXPECT_EQ(head.head(), target);
        delete &head;
        EffectClearAll();
    }
    CByako& head = spawn<CByako>({.origin = {0, 20, 0}, .target = target, .travelTime = 0.1});
    head.Unregister();
    EXPECT_TRUE(head.Update(0));
    EXPECT_EQ(particles(), 0) << "a frame of no time sheds no sparks";
    head.time = 0.05;
    EXPECT_TRUE(head.Update(0.05));
    EXPECT_NEAR(head.head().y, 10, 1e-4);
    EXPECT_EQ(particles(), 2);
    delete &head;
}

TEST_F(BeamEffects, TheGalaxyBallOpensOnceAndCracklesFasterAsItGrows)
{
    CGalaxyBall& ball = spawn<CGalaxyBall>({.duration = 3, .size = 5});
    ball.Unregister();
    EXPECT_TRUE(ball.Update(0));
    EXPECT_EQ(ball.crackles(), 0) << "the first update";
    ball.time = 0.5;
    ball.Update(0.5);
    const int opened = particles() + particles(effect_layer::blended);
    EXPECT_EQ(opened, 4);
    EXPECT_EQ(ball.crackles(), 1) << "one interval of about 0.26 s";
    ball.time = 2.5;
    ball.Update(2.0);
    EXPECT_EQ(particles() + particles(effect_layer::blended), opened);
    EXPECT_EQ(ball.crackles(), 1 + 16 - 3) << "intervals of 0.15 s once grown";
    delete &ball;
}

TEST_F(BeamEffects, MomentsAreTakenTheFirstTimeTheyAreReachedThoughFramesFallARoundingShort)
{
    // The last frame before the moment ends a hair short of it, and the next starts a hair past.
    const auto step = [](CEffect& effect, double moment) {
        effect.time = moment - 1e-12;
        effect.Update(0.01);
        effect.time = moment + 0.02;
        effect.Update(0.02 - 1e-9);
    };
    CGodPower& strike = spawn<CGodPower>({.charges = 2});
    strike.Unregister();
    step(strike, strike.duration());
    int thrusts = 0;
    for (const CEffect* effect : EffectSystem.slots)
        thrusts += dynamic_cast<const CHitThrust2*>(effect) != nullptr;
    EXPECT_EQ(thrusts, 1) << "the strike lands";
    delete &strike;

    CGalaxyBall& ball = spawn<CGalaxyBall>({.duration = 3, .size = 5});
    ball.Unregister();
    step(ball, CGalaxyBall::opens_at);
    EXPECT_EQ(particles(effect_layer::blended), 1) << "the ball's dark disc";
    delete &ball;

    CTashunSkill7& pillar = *new CTashunSkill7({}, true, 0, 2);
    pillar.Unregister();
    const int built = particles();
    step(pillar, CTashunSkill7::ground_rings_at);
    EXPECT_EQ(particles() - built, 3) << "the ground rings";
    delete &pillar;
}

} // namespace
