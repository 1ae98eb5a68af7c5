// Wind, thunder and arrows: when they act, how much they make, and where they fly.

#include "corex/random.h"
#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/kit/flight_path.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "effect/tween.h"
#include "effect/special/wind_strikes.h"
#include "effect/spell/arrows.h"
#include "effect/spell/railgun.h"
#include "effect/spell/sword_wind.h"
#include "effect/spell/thunder.h"
#include "effect/spell/thunder_beam.h"
#include "effect/spell/tornadoes.h"
#include "effect/spell/wind_sonic.h"
#include "support/corex/game_files.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace efEffect;

int particle_count(int layer)
{
    int count = 0;
    for (const auto& particle : CVertexMgr::Particles(layer))
        count += particle ? 1 : 0;
    return count;
}

void expect_near(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class WindThunderTest : public testing::Test {
protected:
    ~WindThunderTest() override
    {
        EffectClearAll();
        EffectSystem = {};
    }

    static bool registered(const CEffect& effect)
    {
        return std::find(EffectSystem.slots.begin(), EffectSystem.slots.end(), &effect) !=
               EffectSystem.slots.end();
    }

    /// Updates until `effect` has gone, and answers the time it had reached.
    static double run_until_gone(const CEffect& effect, double dt, double limit = 10)
    {
        double played = -dt;
        while (registered(effect) && played < limit) {
            EffectUpdateAll(dt);
            played += dt;
        }
        return played;
    }
};

TEST(FlightPath, PassesItsThreePointsAndRunsLevelWithTheWholeFlightHalfWay)
{
    const FlightPath paths[] = {
        {{0, 0, 0}, {5, 4, 0}, {10, 0, 0}},
        {{1, 2, 3}, {2, 9, -4}, {-6, 1, 8}},
        {{0, 0, 0}, {0, 0, 5}, {0, 0, 10}},
    };
    for (const FlightPath& path : paths) {
        expect_near(path.point(0), path.start);
        expect_near(path.point(0.5f), path.middle);
        expect_near(path.point(1), path.end);
        // Just past half way the path leaves the middle along the line from start to end.
        const Vec3 leaving = normalized(path.point(0.5001f) - path.middle);
        expect_near(leaving, normalized(path.end - path.start), 1e-3f);
    }
}

TEST_F(WindThunderTest, AnArrowWithNoFlightTimeLandsAtOnceWhereItWasAimed)
{
    for (const double flightTime : {0.0, 0.0}) { // once fresh, once with the mesh cached
        CArrow& arrow = spawn<CArrow>({.path = {{0, 0, 0}, {5, 3, 0}, {10, 0, 0}},
                                       .size = 2,
                                       .launch = 0,
                                       .impact = 1,
                                       .light = true,
                                       .flightTime = flightTime});
        EffectUpdateAll(0);
        EffectUpdateAll(0.05);
        ASSERT_TRUE(registered(arrow));
        EXPECT_TRUE(arrow.arrived);
        const D3DXMATRIX& world = arrow.world();
        for (int element = 0; element < 16; ++element)
            EXPECT_TRUE(std::isfinite(world.data()[element])) << element;
        // At the end of the flight the tip stands 0.6 model units ahead of the end point.
        const Vec3 heading = arrow.arguments().path.direction(1);
        expect_near(arrow.Tip(), Vec3{10, 0, 0} + heading * (0.6f * 2), 1e-3f);
        EffectClearAll();
    }
}

TEST_F(WindThunderTest, AnArrowLingersAFifthOfASecondAfterItLands)
{
    CArrow& arrow = spawn<CArrow>({.path = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}},
                                   .launch = 1,
                                   .light = true,
                                   .flightTime = 0.5});
    EXPECT_NEAR(run_until_gone(arrow, 0.01), 0.7, 0.011);
}

TEST_F(WindThunderTest, AStraightShotNeverBurstsWhereItLands)
{
    // Only the tip sparkles of the last update come after the flight: a burst would add dozens.
    CArrow& arrow = spawn<CArrow>({.path = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}},
                                   .launch = 1,
                                   .impact = 3,
                                   .light = true,
                                   .flightTime = 0.1});
    EffectUpdateAll(0);
    EffectUpdateAll(0.09);
    const int before = particle_count(layer::added);
    EffectUpdateAll(0.011);
    EXPECT_TRUE(arrow.arrived);
    EXPECT_LE(particle_count(layer::added) - before, 3);
}

TEST_F(WindThunderTest, OneLongUpdateOfTheWindSonicCatchesUpAndEndsAtOnce)
{
    CWindSonic& sonic = spawn<CWindSonic>({.scale = 1});
    sonic.time = 0.2;
    ASSERT_TRUE(sonic.Update(0.2));
    EXPECT_EQ(sonic.streaks, 13);
    sonic.time = 0.7;
    EXPECT_FALSE(sonic.Update(0.5));
    EXPECT_EQ(sonic.streaks, CWindSonic::most_streaks);
    EXPECT_EQ(sonic.stage, 3);
}

TEST_F(WindThunderTest, ATornadoMakesSixSegmentsToAUnitOfHeight)
{
    EXPECT_EQ(spawn<CTornado>({.height = 36}).segmentCount, 216);
    EXPECT_EQ(spawn<CTornado>({.height = 0.1f}).segmentCount, 0);

    CTornado& tornado = spawn<CTornado>({.width = 10.8f, .height = 36});
    EffectUpdateAll(0);
    for (int frame = 0; frame < 36; ++frame)
        EffectUpdateAll(1.0 / 60);
    EXPECT_EQ(tornado.segmentsMade, 216); // 375 a second: done before 0.6 s
    EXPECT_TRUE(registered(tornado));
}

TEST_F(WindThunderTest, AFlatTornadoEndsOnceTwoThirdsOfASecondHavePassed)
{
    const CTornado& tornado = spawn<CTornado>({.width = 10.8f, .height = 0});
    EXPECT_NEAR(run_until_gone(tornado, 0.01), 1 / CTornado::speed, 0.011);
}

TEST_F(WindThunderTest, TornadoLivesAndSizesTakeOneFloatDrawEach)
{
    // A sheet of the spiral draws its width and its life, then its turn and two mirror bits; a
    // streak its life and its turn; a travelling wisp its width and its life, then its turn and
    // two mirror words. Every width and life is one float draw, so one word.
    struct Case {
        const char* name;
        void (*make)();
        int words;
    };
    const Case cases[] = {
        {"a standing column of one unit, after 0.2 s",
         [] {
             CTornado& tornado = spawn<CTornado>({.width = 10.8f, .height = 1});
             tornado.time = 0.2;
             tornado.Update(0.2); // six sheets and one streak
         },
         6 * 5 + 2},
        {"a travelling column", [] { spawn<CMoveTornado>({.speed = 5, .size = 2}); }, 120 * 5},
    };
    for (const Case& c : cases) {
        process_xorshift128() = xorshift128_t{};
        c.make();
        xorshift128_t expected{};
        expected.discard(c.words);
        EXPECT_EQ(process_xorshift128(), expected) << c.name;
        EffectClearAll();
    }

    // The first wisp's life is 0.9 to 1.1 times the carrier's 3 s, from the second word.
    process_xorshift128() = xorshift128_t{};
    spawn<CMoveTornado>({.speed = 5, .size = 2});
    xorshift128_t replay{};
    replay.next();
    const double r = static_cast<float>(replay.next()) / 4294967296.0f;
    const auto& wisps = CVertexMgr::Particles(layer::blended);
    ASSERT_FALSE(wisps.empty());
    EXPECT_NEAR(wisps.front()->life, (0.9 + 0.2 * r) * 3, 1e-5);
}

TEST_F(WindThunderTest, ATravellingTornadoReportsTheMiddleOfItsCarrier)
{
    CMoveTornado& tornado = spawn<CMoveTornado>({.speed = 5, .direction = 1, .size = 2});
    EffectUpdateAll(0);
    EffectUpdateAll(1.5);
    const RECTF whole = tornado.carrier->GetRect();
    std::vector<RECTF> rects;
    tornado.CollectRects(rects);
    ASSERT_EQ(rects.size(), 1u);
    const float width = whole.right - whole.left;
    const float height = whole.top - whole.bottom;
    EXPECT_NEAR(rects[0].left, whole.left + 0.2f * width, 1e-4f);
    EXPECT_NEAR(rects[0].right, whole.right - 0.2f * width, 1e-4f);
    EXPECT_NEAR(rects[0].top, whole.top - 0.2f * height, 1e-4f);
    EXPECT_NEAR(rects[0].bottom, whole.bottom + 0.2f * height, 1e-4f);
    EXPECT_NEAR(tornado.carrier.position().x, 7.5f, 1e-3f); // half of 15 units in half of 3 s
}

TEST_F(WindThunderTest, TheRainOfStrikesHitsEveryCellButTheMiddleOnceAndStops)
{
    CThunder& thunder = spawn<CThunder>({.strike = 1, .flash = 1});
    thunder.time = 5;
    EXPECT_FALSE(thunder.Update(5));
    EXPECT_EQ(thunder.strikes, CThunder::last_strike);
    for (const int cell : thunder.occupied)
        EXPECT_EQ(cell, 1);
}

TEST_F(WindThunderTest, ADelayedStrikeGathersAGlowOnlyWhenItWaits)
{
    const int before = particle_count(layer::added);
    spawn<CThunderVolt>({.delay = 0, .scale = 1});
    const int undelayed = particle_count(layer::added) - before;
    spawn<CThunderVolt>({.delay = 2, .scale = 1});
    const int delayed = particle_count(layer::added) - before - undelayed;
    EXPECT_EQ(delayed, undelayed + 1);
}

TEST_F(WindThunderTest, ADelayedStrikeEndsASecondAfterItShows)
{
    const CThunderVolt& volt = spawn<CThunderVolt>({.delay = 0.5, .scale = 1});
    EXPECT_NEAR(run_until_gone(volt, 0.01), 1.5, 0.011);
}

TEST_F(WindThunderTest, ACracklingBallReachesAsFarAsItsRadiusGives)
{
    // A ball's bolts reach radius * radius / 18 at the end of its first half life, whatever its
    // scale, which only widens them. The rows give the radius as the larger number.
    const struct {
        int number;
        float radius;
    } rows[] = {
        {36, 1.1f * ExampleEffectRequest(36).scale + 7},
        {394, 1.1f * ExampleEffectRequest(394).scale + 7},
        {88, 2.5f},
        {102, 4 * ExampleEffectRequest(102).scale},
        {489, 5.5f + 1.5f * 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        LaunchEffect(CreateEffect(ExampleEffectRequest(row.number)));
        float reach = 0;
        for (int frame = 0; frame < 90; ++frame) {
            EffectUpdateAll(1.0 / 60);
            for (const CEffect* effect : EffectSystem.slots) {
                // The ball's bolts are the ones drawn over everything.
                const auto* bolt = dynamic_cast<const ::CLightningVolt*>(effect);
                if (bolt && !bolt->zEnable)
                    reach = std::max(reach, D3DXVec3Length(bolt->end - bolt->start));
            }
        }
        EXPECT_NEAR(reach / (row.radius * row.radius / 18), 1.0f, 0.1f);
        EffectClearAll();
    }
}

TEST_F(WindThunderTest, ARunningBoltReportsItsCarrierTwiceAsTall)
{
    efEffect::CLightningVolt& volt = spawn<efEffect::CLightningVolt>({.width = 2, .angle = pi / 2, .length = 20});
    EffectUpdateAll(0);
    EffectUpdateAll(0.2);
    const RECTF whole = volt.carrier->GetRect();
    std::vector<RECTF> rects;
    volt.CollectRects(rects);
    ASSERT_EQ(rects.size(), 1u);
    const float height = whole.top - whole.bottom;
    EXPECT_GT(height, 0);
    EXPECT_NEAR(rects[0].top, whole.top + height / 2, 1e-4f);
    EXPECT_NEAR(rects[0].bottom, whole.bottom - height / 2, 1e-4f);
    EXPECT_FLOAT_EQ(rects[0].left, whole.left);
}

TEST_F(WindThunderTest, TheRailgunsMuzzleRingsCatchUpButStopAtNineTenthsOfItsLife)
{
    CRailgun& railgun = spawn<CRailgun>({.width = 1, .life = 1.0});
    railgun.time = 0.83;
    ASSERT_TRUE(railgun.Update(0.32)); // marks 0.55 to 0.8
    EXPECT_EQ(railgun.rings, 6);
    railgun.time = 0.99;
    ASSERT_TRUE(railgun.Update(0.16)); // marks 0.85, 0.9, 0.95: the third is made at 0.93
    EXPECT_EQ(railgun.rings, 8);
}

TEST_F(WindThunderTest, SpellsDrawTheirTurnsAndDirectionsFromTheUnitRangeAWordEach)
{
    // Each muzzle cylinder turns by a plain fraction of a turn, the only word a ring draws.
    CRailgun& railgun = spawn<CRailgun>({.width = 1, .life = 1.0});
    railgun.time = 0.83;
    xorshift128_t drawn = process_xorshift128();
    ASSERT_TRUE(railgun.Update(0.32));
    std::vector<float> turns;
    for (CEffect* effect : EffectSystem.slots)
        if (const auto* cylinder = dynamic_cast<const CEffectModel*>(effect))
            turns.push_back(cylinder->start.angle);
    ASSERT_EQ(turns.size(), 6u);
    for (const float turn : turns)
        EXPECT_EQ(turn, two_pi * pellmar::Xorshift::uniform_float(drawn, 0.0f, 1.0f));
    EXPECT_EQ(drawn, process_xorshift128()) << "and nothing more";
    EffectClearAll();

    // A landing's sparks draw six words apiece: a life is one of them, and the direction's
    // elevation and azimuth are plain fractions of a turn.
    drawn = process_xorshift128();
    fx_sparkle_fountain({}, 0xFFFFFFFF, 1);
    const auto& sparks = CVertexMgr::Particles(layer::added);
    ASSERT_FALSE(sparks.empty());
    const CBillboard& first = *sparks.front();
    const auto next = [&](float a, float b) { return pellmar::Xorshift::uniform_float(drawn, a, b); };
    const float half = next(0.3f, 0.7f) * 0.7f;
    drawn.next(); // its alpha
    const double life = next(0.3f, 0.5f);
    const float reach = next(0.6f, 1.2f);
    const float elevation = two_pi * next(0, 1);
    const Vec3 d = direction_from_angles(elevation, two_pi * next(0, 1));
    EXPECT_EQ(first.start.size.x, half);
    EXPECT_EQ(first.life, life);
    EXPECT_EQ(first.tweens.position.p1,
              (Vec3{0.6f * reach * d.x, std::abs(3 * reach * d.y), 0.6f * reach * d.z}));
}

} // namespace

namespace {

TEST_F(WindThunderTest, TheStagedThunderMakesFourBeamsAndEndsAtThreePointTwoSeconds)
{
    auto& spark = spawn<CPlanetThunderSpark>({});
    LaunchEffect(&spark);
    EffectUpdateAll(0);
    for (int frame = 0; frame < 45; ++frame)
        EffectUpdateAll(1.0 / 60);
    EXPECT_EQ(spark.beams, CPlanetThunderSpark::most_beams);
    EXPECT_NEAR(run_until_gone(spark, 0.01, 5) + 0.75, 3.2, 0.011);
}

TEST_F(WindThunderTest, AThunderBombDrawsTheLivesOfItsArcsAndGlintsAsOneWordEach)
{
    // The life is the first draw of an arc and of a glint, and one float: the arc's window and
    // the glint's size come from the second word.
    struct Case {
        double time; ///< Of the bomb's first timed update, which makes one arc or one glint.
        bool arc;
    };
    for (const Case c : {Case{0.02, true}, Case{0.005, false}}) {
        EffectClearAll();
        process_xorshift128() = xorshift128_t({0x12345678, 0x9ABCDEF0, 0x0FEDCBA9, 0x87654321});
        CThunderBomb& bomb = spawn<CThunderBomb>({.size = 2});
        const xorshift128_t before = process_xorshift128();
        const float life = c.arc ? uniform(0.2f, 0.35f) : uniform(0.5f, 0.8f);
        const float second = c.arc ? uniform(0.4f, 0.8f) : uniform(1, 2) * 2 / 2;
        process_xorshift128() = before;
        bomb.time = c.time;
        bomb.Update(c.time);
        if (c.arc) {
            const CLightningRun* arc = nullptr;
            for (CEffect* effect : EffectSystem.slots)
                if (auto* run = dynamic_cast<CLightningRun*>(effect); run && !arc)
                    arc = run;
            ASSERT_NE(arc, nullptr);
            EXPECT_NEAR(arc->life, life, 1e-6);
            EXPECT_FLOAT_EQ(arc->tail, second);
        } else {
            const auto glints = CVertexMgr::Particles(layer::added);
            ASSERT_EQ(particle_count(layer::added), 1);
            EXPECT_NEAR(glints[0]->life, life, 1e-6);
            EXPECT_FLOAT_EQ(glints[0]->start.size.x, second);
        }
    }
}

TEST_F(WindThunderTest, ThunderBeamArmsMirrorEachOtherAndReachTheirRadius)
{
    const CThunderBeam& beam = spawn<CThunderBeam>({.centre = {1, 0, 2}, .life = 1.2, .radius = 20});
    for (const float g : {0.0f, 0.3f, 1.0f})
        expect_near(beam.Arm(g) + beam.OtherArm(g), Vec3{2, 0, 4});
    EXPECT_NEAR(distance_between(beam.Arm(1), {1, 0, 2}), 20, 1e-4f);
    // One and a half turns from +z, the way it sets out: it ends towards -z.
    expect_near(normalized(beam.Arm(1) - Vec3{1, 0, 2}), {0, 0, -1}, 1e-4f);
}

} // namespace

namespace {

TEST_F(WindThunderTest, AHeavyFlashSlashDoublesItsRingsSparksAndStreaks)
{
    int before = particle_count(layer::added);
    fx_flash_slash({}, false, 7, false);
    const int light = particle_count(layer::added) - before;
    EffectClearAll();
    before = particle_count(layer::added);
    fx_flash_slash({}, true, 7, false);
    const int heavy = particle_count(layer::added) - before;
    EXPECT_EQ(heavy - light, 3 + 32 + 3);
}

TEST_F(WindThunderTest, TheChargeInOfAFlashSlashGathersThirtyStreaks)
{
    // 0.15 s, a streak each 0.005 s: at 60 frames a second it ends on its ninth frame.
    fx_flash_slash({}, false, 7, false);
    for (int frame = 0; frame <= 12; ++frame)
        EffectUpdateAll(frame == 0 ? 0 : 1.0 / 60);
    int streaks = 0;
    for (const auto& particle : CVertexMgr::Particles(layer::added))
        streaks += particle && particle->now.pivot.y > 1 ? 1 : 0;
    EXPECT_EQ(streaks, 30);
}

TEST_F(WindThunderTest, ALightWindStrikesHitFlashTurnsByAPlainFractionOfATurn)
{
    // The strike's first word turns the flash at the target: a whole turn times a plain
    // fraction, [0, 1), not the angle range short of a turn.
    for (const bool blue : {false, true}) {
        xorshift128_t drawn = process_xorshift128();
        fx_wind_strike({.caster = {0, 0, 0}, .target = {10, 0, 0}, .size = 5, .blue = blue});
        const float turn = two_pi * pellmar::Xorshift::uniform_float(drawn, 0.0f, 1.0f);
        const auto& particles = CVertexMgr::Particles(layer::added);
        ASSERT_FALSE(particles.empty());
        const CBillboard& flash = *particles.front();
        EXPECT_EQ(flash.start.position, (Vec3{10, 0, 0}));
        EXPECT_EQ(flash.start.rotation, turn) << (blue ? "blue" : "pink");
        EffectClearAll();
    }
}

TEST_F(WindThunderTest, TheWindSwirlTurnsAboutAPointBelowItsMiddle)
{
    fx_wind_slash({.start = {0, 0, 0}, .end = {10, 0, 0}, .life = 1});
    const auto& particles = CVertexMgr::Particles(layer::added);
    ASSERT_EQ(particles.size(), 1u);
    EffectUpdateAll(0);
    EffectUpdateAll(0.5);
    const CBillboard& swirl = *particles.front();
    EXPECT_NEAR(swirl.now.pivot.x, 0, 1e-6f);
    EXPECT_NEAR(swirl.now.pivot.y, -0.5f, 1e-6f);
    EXPECT_NEAR(swirl.now.position.x, 5, 1e-3f);
}

} // namespace

namespace {

TEST_F(WindThunderTest, OneLongUpdateOfTheSwordWindMakesTheWholeLanceAndOnlyEarlySheets)
{
    CShingaryusen& sword = spawn<CShingaryusen>({.direction = {0, 0, 1}});
    ASSERT_TRUE(sword.Update(0)); // the first update makes nothing
    EXPECT_EQ(sword.glows + sword.sheets, 0);
    sword.time = 0.5;
    EXPECT_TRUE(sword.Update(0.5)); // its sheets came in this update, so it ends in the next
    EXPECT_EQ(sword.glows, CShingaryusen::most_glows);
    EXPECT_EQ(sword.sheets, 15); // at 0.00 to 0.14 of its 0.15 s
    sword.time = 0.51;
    EXPECT_FALSE(sword.Update(0.01));
}

} // namespace

namespace {

TEST_F(WindThunderTest, AnArrowTakesItsModelFromTheSampleAndALightArrowHasNone)
{
    const support::sample_files_t sample;
    const CArrow& arrow = spawn<CArrow>({.launch = 1, .flightTime = 0.5});
    EXPECT_NE(arrow.model.model(), nullptr);
    const CArrow& light = spawn<CArrow>({.launch = 1, .light = true, .flightTime = 0.5});
    EXPECT_EQ(light.model.model(), nullptr);
}

} // namespace

namespace {

TEST_F(WindThunderTest, AnArchedShotKeepsItsLightAndLeavesAndTheLightMakerIsAlwaysLight)
{
    struct Case {
        CArrow& (*maker)(const ArrowArcArgs&);
        bool light;
        bool leaves;
        int impact;
    };
    for (const Case& c : {Case{fx_arrow_arc2, true, false, 2}, Case{fx_arrow_arc2, false, true, 2},
                          Case{fx_arrow_arc3, true, false, 3}, Case{fx_arrow_arc3, false, false, 3}}) {
        const CArrow& arrow = c.maker({.end = {10, 0, 0}, .light = c.light, .leaves = c.leaves});
        EXPECT_EQ(arrow.arguments().light, c.light) << c.impact;
        EXPECT_EQ(arrow.arguments().leaves, c.leaves) << c.impact;
        EXPECT_EQ(arrow.arguments().impact, c.impact);
    }
    const CArrow& light = fx_arrow_arc_light({.end = {10, 0, 0}});
    EXPECT_TRUE(light.arguments().light);
    EXPECT_EQ(light.arguments().impact, 1);
}

} // namespace
