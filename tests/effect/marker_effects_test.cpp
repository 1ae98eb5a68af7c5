// Markers on the field: trap glows and circles that their holder keeps, the spider-web trap, floor
// symbols, and the cards and weapons that fly on their own timelines.

#include "effect/catalogue/catalogue.h"
#include "effect/effect_system.h"
#include "effect/kit/colors.h"
#include "effect/particles/variants.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "effect/special/floor_symbols.h"
#include "effect/special/spider_trap.h"
#include "effect/special/talismans.h"
#include "effect/special/traps.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

#include <cmath>
#include <memory>

namespace {

using namespace efEffect;
using testing::ElementsAre;
using testing::Each;

class MarkerTest : public support::EffectTest {
protected:
    /// The particles of a layer with this life.
    static std::vector<const CBillboard*> with_life(int layer, double life)
    {
        std::vector<const CBillboard*> found;
        for (const auto& particle : CVertexMgr::Particles(layer))
            if (particle && particle->life == life)
                found.push_back(particle.get());
        return found;
    }

    static std::vector<int> alphas(const std::vector<const CBillboard*>& particles)
    {
        std::vector<int> found;
        for (const CBillboard* particle : particles)
            found.push_back(alpha_of(particle->start.color));
        return found;
    }

    template <class Kind>
    static int live(double life = -1)
    {
        int count = 0;
        for (const CEffect* effect : EffectSystem.slots) {
            const auto* kind = dynamic_cast<const Kind*>(effect);
            if (!kind)
                continue;
            if constexpr (requires { kind->life; }) {
                count += life < 0 || kind->life == life ? 1 : 0;
            } else {
                ++count;
            }
        }
        return count;
    }

    /// Runs a held effect by hand, its clock at `time` after a step of `dt`.
    static void step(CEffect& effect, double time, double dt)
    {
        effect.time = time;
        effect.Update(dt);
    }
};

TEST_F(MarkerTest, UnknownNumbersAndTheOldSmokeNumbersBuildNothing)
{
    for (const int number : {106, 108, 109, 0, -3, 734, 1 << 20}) {
        EXPECT_EQ(CreateEffect(ExampleEffectRequest(number)), nullptr) << number;
        frame();
        EXPECT_FALSE(effects_alive()) << number;
        for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
            EXPECT_TRUE(CVertexMgr::Particles(layer).empty()) << number << " layer " << layer;
    }
}

TEST_F(MarkerTest, ANewCircleTrapShowsWholeWithItsParticlesAgedAsASteadyStream)
{
    const auto trap = std::make_unique<CCircleTrap>(Vec3{}, 1.0f);
    EXPECT_FALSE(trap->registered);
    EXPECT_EQ(with_life(layer::blended, 0.5).size(), 5u); // shadow discs
    std::vector<double> ringAges;
    for (const CBillboard* ring : with_life(layer::added, 0.5))
        ringAges.push_back(std::round(ring->time * 10) / 10);
    EXPECT_THAT(ringAges, ElementsAre(1.0, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2, 0.1));
    EXPECT_EQ(with_life(layer::added, 1.6).size(), 1u);  // the opening circle
    EXPECT_EQ(with_life(layer::added, 1.4).size(), 10u); // motes
}

TEST_F(MarkerTest, ATwinklesCrossesTurnByTheirOwnDrawOverTheWholeCircle)
{
    // Ten crosses in one step; each takes seven fractions of [0, 1) and one word, its turn third.
    const xorshift128_t before = process_xorshift128();
    const std::unique_ptr<CTrap> twinkle(&make_twinkle({}, 1));
    step(*twinkle, 2.0, 2.0);
    std::vector<float> turns;
    for (const auto& particle : CVertexMgr::Particles(layer::added))
        turns.push_back(particle->start.rotation);
    ASSERT_EQ(turns.size(), 10u);

    process_xorshift128() = before;
    std::vector<float> expected;
    for (int i = 0; i < 10; ++i) {
        random_float_range(0, 1); // life
        random_float_range(0, 1); // size
        expected.push_back(two_pi * random_float_range(0, 1));
        for (int draw = 0; draw < 4; ++draw) // angle, reach, rise, spin
            random_float_range(0, 1);
        xorshift128_next(); // brightness
    }
    EXPECT_EQ(turns, expected);
}

TEST_F(MarkerTest, ASmokeTestPuffsByItsRateAtItsStrengthUntilSilenced)
{
    // Each puff is a trio of smoke on the blended layer; at rate 2 they come every 0.03 s and
    // live half as long.
    const struct {
        double rate;
        int alpha;
        std::size_t trios;
    } cases[] = {{1, 255, 2}, {2, 255, 4}, {1, 128, 2}, {1, 0, 0}};
    for (const auto& c : cases) {
        const std::unique_ptr<CSmokeTest> smoke(&make_smoke_test({}, 1));
        EXPECT_FALSE(smoke->registered);
        smoke->rate = c.rate;
        smoke->SetAlpha(c.alpha);
        step(*smoke, 0.12, 0.12);
        const auto& puffs = CVertexMgr::Particles(layer::blended);
        std::vector<const CBillboard*> shown;
        for (const auto& puff : puffs)
            if (puff)
                shown.push_back(puff.get());
        ASSERT_EQ(shown.size(), 3 * c.trios) << c.rate << " " << c.alpha;
        for (const CBillboard* puff : shown) {
            EXPECT_EQ(alpha_of(puff->start.color), 0x80 * c.alpha / 255);
            EXPECT_LE(puff->life, 1.2 / c.rate);
        }
        EffectClearAll();
    }
}

TEST_F(MarkerTest, ATrapsStrengthScalesItsRingsAndSilenceStopsItUntilAnotherIsSet)
{
    CTrap trap({}, 0xFFFFFFFF, {}, 1);
    trap.SetAlpha(128);
    step(trap, 0.6, 0.6);
    EXPECT_THAT(alphas(with_life(layer::added, 0.5)), Each(76)); // floor(0.6 x 128)
    EXPECT_THAT(alphas(with_life(layer::added, 1.6)), ElementsAre(89));

    EffectClearAll();
    trap.SetAlpha(0);
    step(trap, 1.2, 0.6);
    EXPECT_TRUE(CVertexMgr::Particles(layer::added).empty());
    trap.SetAlpha(255);
    step(trap, 1.35, 0.1);
    EXPECT_EQ(with_life(layer::added, 0.5).size(), 1u);
}

TEST_F(MarkerTest, ABlackTrapGlowsWhiteInTheShadowGroupAndKeepsItWhenRecoloured)
{
    CTrap trap({}, 0x78000000, {}, 1);
    EXPECT_EQ(trap.particleLayer(), layer::subtracted);
    EXPECT_EQ(trap.colour(), 0x78FFFFFFu);
    step(trap, 0.2, 0.2);
    EXPECT_THAT(alphas(with_life(layer::blended, 0.5)), ElementsAre(0x3C));
    trap.SetColor(0x50000000);
    EXPECT_EQ(trap.particleLayer(), layer::subtracted);
    EXPECT_EQ(trap.colour(), 0x50000000u);
}

TEST_F(MarkerTest, ADomedTrapRaisesItsFirstPairAsItsClockStartsThenEveryHalfSecond)
{
    CTrap trap({}, 0x64FFFFFF, {.domes = true}, 1);
    step(trap, 0.1, 0.1);
    EXPECT_EQ(live<CEffectModel>(), 2);
    step(trap, 0.3, 0.2);
    EXPECT_EQ(live<CEffectModel>(), 2);
    step(trap, 0.5, 0.2);
    EXPECT_EQ(live<CEffectModel>(), 4);
}

TEST_F(MarkerTest, ClosingTheWebTrapFadesItsQuadsOnceOverHalfASecond)
{
    auto* trap = new CSetTrap({}, 1);
    for (int i = 0; i < 25; ++i)
        frame(0.1);
    EXPECT_THAT(trap->alphas(), ElementsAre(0x64, 0xC8, 0xC8));
    trap->SetAlpha(0);
    EXPECT_TRUE(trap->Update(0.25));
    EXPECT_THAT(trap->alphas(), ElementsAre(50, 100, 100));
    trap->SetAlpha(0); // does not start the fade again
    EXPECT_FALSE(trap->Update(0.25));
    EXPECT_THAT(trap->alphas(), ElementsAre(0, 0, 0));

    // The share of the fade that is left is taken in double precision: after three tenths
    // (0.30000000000000004 s) it is just short of 0.4, so 100 and 200 drop below 40 and 80.
    auto* slow = new CSetTrap({}, 1);
    slow->SetAlpha(0);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(slow->Update(0.1));
    EXPECT_THAT(slow->alphas(), ElementsAre(39, 79, 79));
}

TEST_F(MarkerTest, ASquareTrapHiddenMakesNothingAndMakesNothingUpAfterwards)
{
    // It is registered, and so belongs to the effects.
    CSquareTrap& trap = *new CSquareTrap({}, 0xC832C832, 1);
    step(trap, 0.9, 0.9);
    EXPECT_THAT(alphas(with_life(layer::blended, 0.5)), Each(0x5E));
    EXPECT_THAT(alphas(with_life(layer::added, 0.5)), Each(0x3C));
    EXPECT_THAT(alphas(with_life(layer::added, 2.4)), ElementsAre(0x8C));

    const std::size_t before = with_life(layer::added, 0.5).size();
    trap.SetEnable(false);
    step(trap, 1.9, 1.0);
    EXPECT_EQ(with_life(layer::added, 0.5).size(), before);
    trap.SetEnable(true);
    step(trap, 2.05, 0.1);
    EXPECT_EQ(with_life(layer::added, 0.5).size(), before + 1);

    trap.SetAlpha(0);
    trap.SetAlpha(5);
    EXPECT_TRUE(trap.Update(0));
    trap.SetAlpha(0);
    EXPECT_FALSE(trap.Update(0));
}

TEST_F(MarkerTest, TheYinyangsRingsAlternateDarkAndLightWhateverTheFrame)
{
    CYinyang& symbol = *new CYinyang({}, 1);
    step(symbol, 1.4, 1.4);
    EXPECT_THAT(alphas(with_life(layer::subtracted, 2.4)), ElementsAre(0xE0));
    EXPECT_THAT(alphas(with_life(layer::added, 2.4)), ElementsAre(0x70));
}

TEST_F(MarkerTest, CracklesAndFlamesCountTheFrameBeforeAndSoStartInTheSecondUpdate)
{
    spawn<CFlyingCard>({.flight = CardFlight::thunder,
                        .target = {0, 12, 0},
                        .riseTime = 0.3,
                        .poiseTime = 1.7});
    frame(0.01);
    EXPECT_EQ(live<CLightningVolt>(), 0);
    frame(0.01); // the window reaches below 0
    EXPECT_EQ(live<CLightningVolt>(), 3);
    frame(0.01);
    EXPECT_EQ(live<CLightningVolt>(), 3);
    EffectClearAll();

    spawn<CFlyingCard>({.flight = CardFlight::spear,
                        .texture = u"spear_f",
                        .apex = {0, 5, -5},
                        .target = {0, 0, 5},
                        .riseTime = 0.5,
                        .poiseTime = 1.5,
                        .thrustTime = 0.25,
                        .fireStart = 0});
    frame(0.01);
    EXPECT_TRUE(CVertexMgr::Particles(layer::added).empty());
    frame(0.01);
    EXPECT_EQ(CVertexMgr::Particles(layer::added).size(), 8u); // eight puffs along the shaft
}

TEST_F(MarkerTest, AThunderTalismanStrikesOnceAlsoWhenAFrameJumpsPastItsFlight)
{
    spawn<CFlyingCard>({.flight = CardFlight::thunder,
                        .target = {0, 12, 0},
                        .riseTime = 0.3,
                        .poiseTime = 1.7});
    frame(0);
    frame(1.0);
    EXPECT_EQ(live<CLightningVolt>(1.0), 3);
    frame(0.3);
    EXPECT_EQ(live<CLightningVolt>(1.0), 3);
}

TEST_F(MarkerTest, TheThunderTalismansCardsHangRoundAndOverTheTargetAtTwelve)
{
    EffectRequest request = ExampleEffectRequest(447);
    request.position = {0, 0, 0};
    request.target = {10, 0, 0};
    request.scale = 3;
    EXPECT_EQ(CreateEffect(request), nullptr);
    const std::vector<CQelricGourai*> cards = support::live_effects<CQelricGourai>();
    // Six round it, the seventh over its middle.
    ASSERT_EQ(cards.size(), 7u);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const Vec3 end = cards[i]->pointAt(cards[i]->totalTime());
        const float angle = static_cast<float>(i) * pi / 3;
        const float radius = i < 6 ? 3.0f : 0.0f;
        EXPECT_NEAR(end.x, 10 + radius * std::cos(angle), 1e-4f) << i;
        EXPECT_NEAR(end.y, 12, 1e-4f) << i;
        EXPECT_NEAR(end.z, radius * std::sin(angle), 1e-4f) << i;
    }
}

TEST_F(MarkerTest, FlyingWeaponsTurnByAPlainFractionOfAWholeTurn)
{
    // Their angles are uniform in [0, 2 pi): a whole turn times a plain fraction, not the angle
    // range that stops short of a turn.
    using pellmar::Xorshift::uniform_float;
    const auto plain = [](xorshift128_t& drawn) { return uniform_float(drawn, 0.0f, 1.0f); };

    xorshift128_t drawn = process_xorshift128();
    fx_spear_rain({0, 0, 0}, 1);
    float a = two_pi * plain(drawn);
    float r = 13 * std::sqrt(plain(drawn));
    std::vector<CFireSpear*> spears = support::live_effects<CFireSpear>();
    ASSERT_EQ(spears.size(), 30u);
    EXPECT_EQ(spears[0]->arguments().target, (Vec3{} + on_circle(a, r + 1))) << "rain";
    EffectClearAll();

    drawn = process_xorshift128();
    fx_spear_barrage({0, 0, 0}, {0, 0, 10}, 1);
    a = two_pi * plain(drawn);
    r = 14 * std::sqrt(plain(drawn));
    spears = support::live_effects<CFireSpear>();
    ASSERT_EQ(spears.size(), 60u);
    EXPECT_EQ(spears[0]->arguments().target, (Vec3{0, 0, 10} + on_circle(a, r))) << "barrage";
    EffectClearAll();

    const CFlyingCard& spear = spawn<CFlyingCard>({.flight = CardFlight::spear,
                                                   .apex = {0, 4, -4},
                                                   .target = {0, 0, 4},
                                                   .riseTime = 0.5,
                                                   .thrustTime = 0.25});
    drawn = process_xorshift128();
    fire_spear_thrust_burst(spear, 0, 0x78C85032);
    const std::vector<const CBillboard*> pieces = with_life(layer::added, 0.6);
    ASSERT_EQ(pieces.size(), 6u); // the ring, then five swirls
    for (std::size_t k = 1; k < pieces.size(); ++k)
        EXPECT_EQ(pieces[k]->start.rotation, two_pi * plain(drawn)) << "swirl " << k;
}

TEST_F(MarkerTest, AWeaponRisesPoisesAndThrustsAlongItsPath)
{
    const CFlyingCard& spear = spawn<CFlyingCard>({.flight = CardFlight::spear,
                                                   .texture = u"spear_n",
                                                   .start = {0, 0, 0},
                                                   .apex = {0, 4, -4},
                                                   .target = {0, 0, 4},
                                                   .riseTime = 0.5,
                                                   .poiseTime = 0.25,
                                                   .thrustTime = 0.25});
    const auto near = [](const Vec3& a, const Vec3& b) { return distance_between(a, b) < 1e-4f; };
    EXPECT_TRUE(near(spear.pointAt(0.25), {0, 2, -2}));
    EXPECT_TRUE(near(spear.pointAt(0.6), {0, 4, -4}));
    EXPECT_TRUE(near(spear.pointAt(0.875), {0, 2, 0}));
    EXPECT_TRUE(near(spear.pointAt(5), {0, 0, 4}));
    EXPECT_TRUE(near(spear.thrustAxis(), normalized(Vec3{0, -4, 8})));

    // A card without a thrust stays where it arrived.
    const CFlyingCard& card =
        spawn<CFlyingCard>({.target = {3, 0, 0}, .riseTime = 0.3, .poiseTime = 0});
    EXPECT_TRUE(near(card.pointAt(0.3), {3, 0, 0}));
    EXPECT_TRUE(near(card.pointAt(1), {3, 0, 0}));
}

} // namespace
