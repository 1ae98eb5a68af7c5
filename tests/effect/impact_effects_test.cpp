// Impacts: the fatal hit's cross, the layouts of impact bursts, the cross flashes and the eruption.

#include "corex/random.h"
#include "effect/effect_system.h"
#include "effect/kit/stone_spawners.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/special/catastrophe.h"
#include "effect/special/impact_bursts.h"
#include "effect/special/impact_patterns.h"
#include "effect/spell/explosions.h"
#include "effect/spell/special_fire.h"
#include "support/device/model_files.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {

using namespace efEffect;

class ImpactEffects : public support::EffectTest {
protected:
    static std::vector<const CBillboard*> added()
    {
        std::vector<const CBillboard*> found;
        for (const auto& particle : CVertexMgr::Particles(effect_layer::added))
            if (particle)
                found.push_back(particle.get());
        return found;
    }

    /// The flame tongues of impact bursts, which alone stand on their point.
    static std::vector<const CBillboard*> tongues()
    {
        std::vector<const CBillboard*> found = added();
        std::erase_if(found, [](const CBillboard* p) { return p->start.pivot.y != 1; });
        return found;
    }

    template <class Effect>
    static int live()
    {
        int count = 0;
        for (const CEffect* effect : EffectSystem.slots)
            count += dynamic_cast<const Effect*>(effect) != nullptr;
        return count;
    }
};

TEST_F(ImpactEffects, TheFatalCrossFlashesOnEveryBoundaryAFrameCrossesAndEndsWithTheThird)
{
    struct Case {
        double frame;
        int bars;
        bool ended;
    };
    for (const Case c : {Case{0.03, 0, false}, {0.085, 4, false}, {0.2, 6, true}, {1.0, 6, true}}) {
        auto& cross = spawn<CFatalHit>({.length = 6});
        const int slot = cross.slot;
        frame(0);
        EXPECT_TRUE(added().empty()) << "the first update shows nothing";
        frame(c.frame);
        EXPECT_EQ(static_cast<int>(added().size()), c.bars) << c.frame;
        EXPECT_EQ(EffectSystem.slots.at(slot) != &cross, c.ended) << c.frame;
        EffectClearAll();
    }
}

TEST_F(ImpactEffects, AGridIsADiamondWhoseRowsOpenOneAfterAnotherAroundItsDelay)
{
    struct Case {
        int n;
        double delay;
        int bursts;
        double earliest; ///< The start time of the last row.
        double latest;   ///< Of the first.
    };
    for (const Case c : {Case{1, 0.3, 1, -0.3, -0.3},
                         {3, 0, 13, -0.04, 0.04},
                         {4, 0.2, 25, -0.26, -0.14},
                         {0, 0, 0, 0, 0},
                         {-2, 0, 0, 0, 0}}) {
        fx_impact_grid({1, 0, 2}, c.n, 10, c.delay);
        const std::vector<const CBillboard*> found = tongues();
        ASSERT_EQ(static_cast<int>(found.size()), c.bursts) << c.n;
        std::set<std::pair<float, float>> points;
        for (const CBillboard* tongue : found) {
            points.insert({tongue->start.position.x, tongue->start.position.z});
            const float reach =
                std::abs(tongue->start.position.x - 1) + std::abs(tongue->start.position.z - 2);
            EXPECT_LE(reach, 5.0f * (c.n - 1) + 1e-4f) << c.n;
            // The rows go along z: a row further on starts later.
            const double row = (tongue->start.position.z - 2) / 5;
            EXPECT_NEAR(tongue->time, -0.02 * row - c.delay, 1e-9) << c.n;
        }
        EXPECT_EQ(static_cast<int>(points.size()), c.bursts) << "each point once";
        if (!found.empty()) {
            const auto [first, last] = std::minmax_element(
                found.begin(), found.end(),
                [](const CBillboard* a, const CBillboard* b) { return a->time < b->time; });
            EXPECT_NEAR((*first)->time, c.earliest, 1e-9);
            EXPECT_NEAR((*last)->time, c.latest, 1e-9);
        }
        EffectClearAll();
    }
}

TEST_F(ImpactEffects, TheSquareImpactFillsAllNinePointsAndItsRowsOpenAFiftiethApart)
{
    fx_square_impact({}, 10);
    std::set<std::pair<float, float>> points;
    std::multiset<long> delays;
    for (const CBillboard* tongue : tongues()) {
        points.insert({tongue->start.position.x, tongue->start.position.z});
        delays.insert(std::lround(-tongue->time * 100));
        EXPECT_NEAR(tongue->time, -(0.2 + 0.02 * tongue->start.position.z / 5), 1e-9);
    }
    EXPECT_EQ(points.size(), 9u);
    EXPECT_EQ(delays, (std::multiset<long>{18, 18, 18, 20, 20, 20, 22, 22, 22}));
}

TEST_F(ImpactEffects, AStoneSprayAimsAndTurnsEachStoneByPlainFractionsOfATurn)
{
    // Each stone draws nine words: two for its direction, its distance, size, turn, brightness,
    // life and the two speeds; the direction and the turn are fractions of the unit range.
    xorshift128_t drawn = process_xorshift128();
    fx_stone_spray({.position = {1, 2, 3}, .spread = 2, .size = 1, .count = 1});
    const auto& stones = CVertexMgr::Particles(effect_layer::blended);
    ASSERT_EQ(stones.size(), 1u);
    const CBillboard& stone = *stones.front();
    const auto next = [&](float a, float b) { return pellmar::Xorshift::uniform_float(drawn, a, b); };
    const float a = two_pi * next(0, 1);
    const float b = two_pi * next(0, 1);
    const float e = 2 * (1 - 0.8f * next(0, 1));
    const Vec3 start = Vec3{1, 2, 3} + direction_from_angles(a, b) * e;
    next(0, 1); // its size
    const float turn = two_pi * next(0, 1);
    EXPECT_EQ(stone.start.position, start);
    EXPECT_EQ(stone.start.rotation, turn);
    for (int i = 0; i < 4; ++i)
        drawn.next(); // brightness, life and the two speeds
    EXPECT_EQ(drawn, process_xorshift128()) << "and nothing more";
}

TEST_F(ImpactEffects, CrossFlashesOfNoSizeStillStandAtTheirTwelvePoints)
{
    fx_cross_flashes({0, 0, 0}, 0);
    std::set<std::pair<long, long>> points;
    for (const CBillboard* particle : added())
        points.insert(
            {std::lround(particle->start.position.x), std::lround(particle->start.position.z)});
    const std::set<std::pair<long, long>> expected = {{5, 0},  {-5, 0},  {0, 5},  {0, -5},
                                                      {5, -5}, {-5, 5},  {5, 5},  {-5, -5},
                                                      {10, 0}, {-10, 0}, {0, 10}, {0, -10}};
    EXPECT_EQ(points, expected);
}

class Eruption : public ImpactEffects {
protected:
    Eruption()
    {
        for (const std::u16string_view path :
             {u"mesh\\effect\\space_stone01.x", u"mesh\\effect\\space_stone02.x"})
            models.add(path, support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    }

    support::model_files_t models;
};

TEST_F(Eruption, ALongFrameRaisesTheStonesOfEveryBoundaryItPasses)
{
    new CCatastrophe({}, 1);
    frame(0);
    EXPECT_EQ(live<CCatasStone>(), 0);
    frame(0.305);
    EXPECT_EQ(live<CCatasStone>(), 10);
}

TEST_F(Eruption, LightAndHeavyBurstsTakeTurnsAndTheEruptionEndsAtSevenAndAHalf)
{
    auto* eruption = new CCatastrophe({}, 1);
    const int slot = eruption->slot;
    frame(0);
    while (eruption->time < 0.579)
        frame(0.02);
    EXPECT_EQ(eruption->burstCount(), 0);
    frame(0.05); // the first burst throws lava sparks
    EXPECT_EQ(eruption->burstCount(), 1);
    EXPECT_EQ(live<CExplode>(), 0);
    frame(0.1); // the second throws stones and explodes
    EXPECT_EQ(live<CExplode>(), 1);
    while (eruption->time < 7.4)
        frame(0.1);
    EXPECT_EQ(EffectSystem.slots.at(slot), eruption);
    EXPECT_EQ(eruption->burstCount(), 54); // from 0.6 to 5.9 seconds
    frame(0.1);
    EXPECT_NE(EffectSystem.slots.at(slot), eruption);
}

} // namespace
