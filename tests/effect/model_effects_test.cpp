// The model and area effects: explosions, crushing rocks, the finishing blows and the wards.

#include "corex/random.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "effect/shapes/lightning.h"
#include "effect/skill/combo.h"
#include "effect/skill/crush.h"
#include "effect/skill/fire.h"
#include "effect/skill/impacts.h"
#include "effect/skill/rising_aura.h"
#include "effect/skill/skill_hit.h"
#include "effect/skill/thrust_hit.h"
#include "effect/catalogue/catalogue.h"
#include "effect/special/explosion.h"
#include "effect/special/tempest.h"
#include "effect/special/wards.h"
#include "effect/special/world_end.h"
#include "support/corex/log_capture.h"
#include "support/device/model_files.h"
#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace efEffect;

int model_effects()
{
    int count = 0;
    for (const CEffect* effect : EffectSystem.slots)
        count += dynamic_cast<const CEffectModel*>(effect) != nullptr;
    return count;
}

int particles(int layer)
{
    int count = 0;
    for (const auto& particle : CVertexMgr::Particles(layer))
        count += particle != nullptr;
    return count;
}

class ModelEffects : public support::EffectTest {};

/// Every mesh asked for while it lives is refused.
class MeshesRefused {
public:
    MeshesRefused() { C3DModel::refusals = 1 << 20; }
    MeshesRefused(const MeshesRefused&) = delete;
    MeshesRefused& operator=(const MeshesRefused&) = delete;
    ~MeshesRefused() { C3DModel::refusals = 0; }
};

bool has_effect(const CEffect* effect)
{
    return std::ranges::find(EffectSystem.slots, effect) != EffectSystem.slots.end();
}

TEST_F(ModelEffects, TheFlashesAndTheAurasRingsWithoutTheirMeshesStayAsTheyStartedForTheirLife)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        double firstModelsBy; ///< A frame that makes the first models.
        double life;          ///< Of those models.
    };
    const Case cases[] = {
        {"combo flash", [] { spawn<CCombo>({.soundOn = false, .size = 2}); }, 0.1, 0.35},
        {"rising aura", [] { spawn<CUpper>({.sounds = false, .size = 2}); }, 0.05, 0.3},
        {"fire rings", [] { spawn<CFire>({.sparkInterval = 0}); }, 0.1, 0.7},
        {"crush rings", [] { raise_crush({}, 1); }, 0, 1.5},
    };
    for (const Case& c : cases) {
        const MeshesRefused refused;
        c.start();
        frame(0);
        frame(c.firstModelsBy);
        const std::vector<CEffectModel*> first = support::live_effects<CEffectModel>();
        ASSERT_FALSE(first.empty()) << c.name;
        for (const CEffectModel* model : first) {
            EXPECT_TRUE(model->model.vertices().empty()) << c.name;
            EXPECT_FALSE(model->texture) << c.name << ": it is given no texture";
            EXPECT_FALSE(model->tweens.scale.function) << c.name << ": nor any tween";
            EXPECT_FALSE(model->tweens.angle.function) << c.name;
            EXPECT_FALSE(model->tweens.alpha.function) << c.name;
            EXPECT_EQ(alpha_of(model->start.topColor), alpha_of(model->start.bottomColor))
                << c.name << ": its top keeps the alpha it was made with";
            EXPECT_DOUBLE_EQ(model->life, c.life) << c.name;
        }
        const Vec3 scale = first.front()->now.scale;
        EXPECT_NE(scale, (Vec3{0, 0, 0})) << c.name << ": the scale it was made with";
        const auto wait = [&](double seconds) {
            for (double t = 0; t < seconds; t += 1.0 / 60)
                frame(1.0 / 60);
        };
        wait(c.life - 0.05);
        for (const CEffectModel* model : first)
            EXPECT_TRUE(has_effect(model)) << c.name << ": it lives until its life is over";
        EXPECT_EQ(first.front()->now.scale, scale) << c.name;
        wait(0.1);
        for (const CEffectModel* model : first)
            EXPECT_FALSE(has_effect(model)) << c.name << ": and then it is gone";
        EffectClearAll();
    }
}

TEST_F(ModelEffects, ThePiercingBlowsAndTheCursesModelsWithoutTheirMeshesAreGoneAtOnce)
{
    struct Case {
        const char* name;
        std::function<CEffect*()> start;
        std::vector<double> frames; ///< The last makes the first model that is refused.
        bool ends;                  ///< The effect ends with that model.
        int bareModels;             ///< Made before, which live on as they started.
    };
    const Case cases[] = {
        {"piercing blow", [] { return &spawn<CHitThrust2>({.size = 2}); }, {0, 0.01}, true, 0},
        {"directed impact", [] { return &spawn<CDirImpact>({}); }, {0, 0.03, 0.05}, true, 0},
        {"skill hit ten", [] { return &spawn<CSkillHit10>({.withSounds = false}); },
         {0, 0.02, 0.07}, true, 2},
        {"skill hit one", [] { return &spawn<CSkillHit1>({}); }, {0}, true, 0},
        {"last curse", [] { return new CWorldEnd({}, last_curse, 1); },
         {0, 0.925, 0.925, 0.16}, false, 0},
    };
    for (const Case& c : cases) {
        const MeshesRefused refused;
        CEffect* effect = c.start();
        for (std::size_t i = 0; i + 1 < c.frames.size(); ++i)
            frame(c.frames[i]);
        EXPECT_TRUE(has_effect(effect)) << c.name;
        const std::vector<CEffectModel*> before = support::live_effects<CEffectModel>();
        EXPECT_EQ(static_cast<int>(before.size()), c.bareModels) << c.name;
        frame(c.frames.back());
        EXPECT_EQ(has_effect(effect), !c.ends) << c.name;
        frame(0.001);
        EXPECT_EQ(support::live_effects<CEffectModel>(), before)
            << c.name << ": the refused model is gone before it is ever drawn";
        EffectClearAll();
    }
}

TEST_F(ModelEffects, AModelRefusedItsMeshTakesNoneOfTheDrawsOfTheTurnItWouldHaveHad)
{
    struct Case {
        const char* name;
        std::function<void()> start;
        double frame; ///< From 0, the update that asks for the first meshes and nothing else.
    };
    const Case cases[] = {
        {"piercing blow's opening cones", [] { spawn<CHitThrust2>({.size = 2}); }, 0.005},
        {"silent thrust's opening cones", [] { spawn<CHitThrust3>({.size = 2}); }, 0.005},
        {"skill hit ten's cone rings",
         [] { spawn<CSkillHit10>({.withSounds = false}); }, 0.01},
    };
    for (const Case& c : cases) {
        const MeshesRefused refused;
        c.start();
        AdvanceEffects(0);
        const auto before = process_xorshift128().state;
        AdvanceEffects(c.frame);
        EXPECT_EQ(process_xorshift128().state, before) << c.name;
        EffectClearAll();
    }
}

TEST_F(ModelEffects, EachUpdateOfTheBlastDoesOneStepSoALongFrameLosesAShockRing)
{
    struct Case {
        const WorldEndLook* look;
        int ringsSeen; ///< Of three, when one frame goes from 3.7 to 4.02.
    };
    // The last curse's rings fall at 3.8, 3.9 and 4.0: the frame passes all three.
    for (const Case c : {Case{&world_end_pale, 2}, Case{&last_curse, 1}}) {
        new CWorldEnd({}, *c.look, 1);
        frame(0);
        frame(0.925);
        frame(0.925); // 3.7 on its own clock: still gathering
        const int before = model_effects();
        frame(0.16); // passes 3.8 and 4.0 together
        EXPECT_EQ(model_effects(), before + 1);
        for (int i = 0; i < 8; ++i)
            frame(0.025);
        EXPECT_EQ(model_effects(), before + c.ringsSeen);
        EffectClearAll();
    }
}

TEST_F(ModelEffects, TheFinishingBlowEndsAtSixAndAHalfOnItsOwnClock)
{
    auto* blow = new CWorldEnd({}, world_end_dark, 1.5f);
    const int slot = blow->slot;
    frame(0);
    for (int i = 0; i < 32; ++i)
        frame(0.1);
    EXPECT_EQ(EffectSystem.slots.at(slot), blow); // 6.4: still playing
    frame(0.1);
    frame(0.1);
    EXPECT_NE(EffectSystem.slots.at(slot), blow);
}

TEST_F(ModelEffects, ANewBarrierShowsSixPulsesAndAlphaZeroStopsNewOnes)
{
    std::unique_ptr<CEffect> held = KeepEffect(&make_magic_barrier({}, 2));
    frame(0);
    EXPECT_EQ(particles(effect_layer::added), 6);
    held->SetAlpha(0);
    for (int i = 0; i < 20; ++i)
        frame(0.1);
    EXPECT_EQ(particles(effect_layer::added), 0);
    held->SetAlpha(255);
    frame(0.35);
    EXPECT_EQ(particles(effect_layer::added), 1);
}

TEST_F(ModelEffects, TheEncounterShimmersWhateverItsAlpha)
{
    std::unique_ptr<CEffect> held = KeepEffect(new CEncount({}, 2));
    held->SetAlpha(0);
    frame(0);
    frame(0.2);
    EXPECT_GT(particles(effect_layer::added), 0);
}

TEST_F(ModelEffects, ADelayedExplosionOpensOnlyWhenItsDelayIsOver)
{
    for (const float glow : {1.0f, 0.0f}) {
        (new CExplosion({}, false, glow, 1, 2))->startAt(-0.5);
        frame(0);
        frame(0.25);
        EXPECT_EQ(model_effects(), 0);
        frame(0.3);
        // Six domes and three cylinders, and the glow's ring.
        EXPECT_EQ(model_effects(), glow > 0 ? 10 : 9);
        EffectClearAll();
    }
}

TEST_F(ModelEffects, TheBlastsCylindersTurnByAPlainDrawAndItsDustLivesByADoubleOne)
{
    new CExplosion({}, false, 0, 1, 2);
    xorshift128_t drawn = process_xorshift128();
    frame(0);
    // Each cylinder draws its turn from [0, 1), the domes and the disc draw nothing.
    const std::vector<CEffectModel*> shapes = support::live_effects<CEffectModel>();
    ASSERT_EQ(shapes.size(), 9u);
    for (int i = 0; i < 3; ++i) {
        const float u = pellmar::Xorshift::uniform_float(drawn, 0.0f, 1.0f);
        EXPECT_EQ(shapes[6 + i]->start.angle, two_pi * u) << "cylinder " << i;
    }
    // The first step of dust: its life takes two words, then its size one.
    drawn = process_xorshift128();
    frame(0.1);
    const double life = 1.4 + 0.4 * pellmar::Xorshift::canonical(drawn);
    std::vector<double> lives;
    for (const auto& cloud : CVertexMgr::Particles(effect_layer::blended))
        if (cloud)
            lives.push_back(cloud->life);
    ASSERT_EQ(lives.size(), 1u);
    EXPECT_EQ(lives[0], life);
}

TEST_F(ModelEffects, ARockWithoutItsModelEndsAtOnceButItsRingsStillPlay)
{
    CCrush& rock = raise_crush({}, 1);
    ASSERT_FALSE(rock.has_model());
    const int slot = rock.slot;
    frame(0);
    EXPECT_NE(EffectSystem.slots.at(slot), &rock);
    EXPECT_EQ(model_effects(), 3);
    EXPECT_EQ(particles(effect_layer::added), 1);
}

TEST_F(ModelEffects, EachRockOfACrushPatternWithoutItsModelSaysSoAndStillOpensItsRings)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        int rocks;
    };
    const Case cases[] = {
        {"cross", [] { fx_crush_cross({}, 10, 0); }, 5},
        {"diamond", [] { fx_crush_diamond({}, 10); }, 13},
        {"large diamond", [] { fx_crush_diamond_large({}, 10); }, 25},
    };
    for (const Case& c : cases) {
        EffectClearAll();
        EffectSystem = {};
        const support::log_capture_t log;
        c.raise();
        int said = 0;
        for (const std::string& line : log.lines())
            said += line.starts_with("LoadEffectMesh: ") &&
                    line.find("crush_break") != std::string::npos && line.ends_with(" is missing.");
        EXPECT_EQ(said, c.rocks) << c.name << "\n" << log.text();
        // An opening ring and three cylinders a rock.
        EXPECT_EQ(model_effects(), 3 * c.rocks) << c.name;
    }
}

TEST_F(ModelEffects, TheCrushFieldRaisesThirteenRocksAndEightStrikesAfterItsStormOpens)
{
    EXPECT_EQ(CreateEffect(ExampleEffectRequest(88)), nullptr);
    int rocks = 0;
    int bolts = 0;
    for (const CEffect* effect : EffectSystem.slots) {
        if (!effect)
            continue;
        const bool rock = dynamic_cast<const CCrush*>(effect) != nullptr;
        const bool bolt = dynamic_cast<const CLightningVolt*>(effect) != nullptr;
        rocks += rock;
        bolts += bolt;
        if (rock || bolt) {
            EXPECT_DOUBLE_EQ(effect->time, -0.3);
        }
    }
    // The centre and the outer ring of a diamond of three; three bolts on each cell between.
    EXPECT_EQ(rocks, 13);
    EXPECT_EQ(bolts, 8 * 3);
}

TEST_F(ModelEffects, TheCrushFieldsVorticesDrawOneWordForTheirLifeAndOneForTheirTurn)
{
    const xorshift128_t before = process_xorshift128();
    EXPECT_EQ(CreateEffect(ExampleEffectRequest(88)), nullptr);
    std::vector<std::pair<double, float>> vortices; // life, turn
    for (const auto& particle : CVertexMgr::Particles(effect_layer::blended))
        if (particle && particle->start.size.x == 30)
            vortices.emplace_back(particle->life, particle->start.rotation);
    ASSERT_EQ(vortices.size(), 8u);

    // The words the field drew, each read as a fraction of the unit range.
    constexpr int words = 4000;
    std::vector<float> unit(words);
    process_xorshift128() = before;
    for (float& u : unit)
        u = random_float_range(0, 1);
    // The eight come last, each with its life and then its turn, one word apiece: a vortex turns
    // by a whole turn times a plain fraction, not by the angle range short of a turn.
    int found = -1;
    for (int k = 0; k + 16 <= words && found < 0; ++k) {
        bool all = true;
        for (int v = 0; v < 8 && all; ++v)
            all = vortices[v].first == 1.6 + 0.4 * unit[k + 2 * v] &&
                  vortices[v].second == two_pi * unit[k + 2 * v + 1];
        if (all)
            found = k;
    }
    EXPECT_GE(found, 0);
}

TEST_F(ModelEffects, ALongFrameMakesTheLandingAndTheBreakInOneDraw)
{
    support::model_files_t models;
    models.add(u"mesh\\obj\\crush_break.x",
               support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    CCrush& rock = raise_crush({}, 1);
    ASSERT_TRUE(rock.has_model());
    frame(0);
    const int before = particles(effect_layer::added);
    frame(1.0);
    EXPECT_TRUE(rock.landed());
    EXPECT_TRUE(rock.broken());
    // Twenty-four pieces at the landing, twelve at the break and the break's ring.
    EXPECT_EQ(particles(effect_layer::added), before + 24 + 12 + 1);
    for (int i = 0; i < 30 && effects_alive(); ++i)
        frame(0.1);
    EXPECT_FALSE(effects_alive());
}

TEST_F(ModelEffects, EachPieceOfTheRocksDebrisTakesItsDrawsAndItsFineLifeTakesTwo)
{
    // At the landing a piece draws its spot (angle, reach), size, alpha, a life of two steps, a
    // further angle, a direction of two angles and three for its throw: twelve steps; at the break
    // the further angle is not drawn. A draw too few or too many moves every piece after it.
    support::model_files_t models;
    models.add(u"mesh\\obj\\crush_break.x",
               support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    const xorshift128_t saved = process_xorshift128();
    CCrush& rock = raise_crush({}, 1);
    ASSERT_TRUE(rock.has_model());
    frame(0);
    const auto steps_of = [this](double dt) {
        const xorshift128_t before = process_xorshift128();
        frame(dt);
        const xorshift128_t after = process_xorshift128();
        process_xorshift128() = before;
        int steps = 0;
        while (process_xorshift128() != after && steps < 1000) {
            xorshift128_next();
            ++steps;
        }
        process_xorshift128() = after;
        return steps;
    };
    EXPECT_EQ(steps_of(0.2), 24 * 12);
    EXPECT_TRUE(rock.landed());
    EXPECT_EQ(steps_of(0.8), 12 * 11);
    EXPECT_TRUE(rock.broken());
    process_xorshift128() = saved;
}

TEST_F(ModelEffects, TheTempestThrowsBoltsOnceItsFunnelShowsAndEndsAtSeven)
{
    support::model_files_t models;
    models.add(u"mesh\\effect\\eftest_tornad.x",
               support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
    auto* tempest = new CTempest({}, 1);
    ASSERT_TRUE(tempest->model());
    EXPECT_GT(tempest->height(), 0);
    const int slot = tempest->slot;
    frame(0);
    for (int i = 0; i < 21; ++i)
        frame(0.1);
    EXPECT_EQ(EffectSystem.slots.at(slot), tempest);
    const auto bolts = [] {
        int count = 0;
        for (const CEffect* effect : EffectSystem.slots)
            count += dynamic_cast<const CLightningVolt*>(effect) != nullptr;
        return count;
    };
    EXPECT_EQ(bolts(), 0); // the bolts start 1.4 after the funnel shows, at 2.2
    for (int i = 0; i < 5; ++i)
        frame(0.1);
    EXPECT_GT(bolts(), 0);
    for (int i = 0; i < 50; ++i)
        frame(0.1);
    EXPECT_NE(EffectSystem.slots.at(slot), tempest);
}

TEST_F(ModelEffects, ATempestWithoutItsModelEndsAtItsFirstUpdate)
{
    auto* tempest = new CTempest({}, 1);
    const int slot = tempest->slot;
    frame(0);
    EXPECT_NE(EffectSystem.slots.at(slot), tempest);
}

} // namespace

