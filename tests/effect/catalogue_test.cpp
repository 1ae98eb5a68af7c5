#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"

#include "effect/effect_system.h"
#include "effect/kit/colors.h"
#include "effect/kit/kit.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/particles/vertices.h"
#include "effect/spell/thunder.h"
#include "effect/view_snapshot.h"
#include "field/light_slots.h"
#include "support/device/model_files.h"
#include "support/effect/effect_fixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

/// What a test compares of the device: all but the contents of the lights, which only their
/// switches guard.
platform::DeviceState comparable(platform::DeviceState state)
{
    state.lights = {};
    return state;
}

std::vector<int> filled_numbers()
{
    std::vector<int> numbers;
    for (int number = 1; number <= last_effect_number; ++number)
        if (efEffect::find_row(number))
            numbers.push_back(number);
    return numbers;
}

bool particles_are_finite()
{
    EffectView.Capture();
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer) {
        for (const auto& particle : CVertexMgr::Particles(layer)) {
            if (!particle || particle->time < 0)
                continue;
            std::array<ScreenVertex, max_particle_vertices> vertices;
            const int count = particle->WriteVertices(vertices.data());
            // Only the coordinates: the bits of a colour may look like a NaN.
            if (particle->geometry() == ParticleGeometry::world_quad) {
                const auto* world = reinterpret_cast<const WorldVertex*>(vertices.data());
                for (int i = 0; i < count; ++i)
                    for (const float value : {world[i].x, world[i].y, world[i].z, world[i].u,
                                              world[i].v})
                        if (std::isnan(value))
                            return false;
            } else {
                for (int i = 0; i < count; ++i)
                    for (const float value : {vertices[i].x, vertices[i].y, vertices[i].z,
                                              vertices[i].rhw, vertices[i].u, vertices[i].v})
                        if (std::isnan(value))
                            return false;
            }
        }
    }
    return true;
}

class Catalogue : public support::EffectTest,
                  public testing::WithParamInterface<std::tuple<int, double>> {
protected:
    Catalogue()
    {
        // The models that some effects raise, and without which they end at once.
        for (const std::u16string_view path :
             {u"mesh\\effect\\ice04.x", u"mesh\\obj\\crush_break.x",
              u"mesh\\effect\\obj033.x", u"mesh\\effect\\eftest_tornad.x",
              u"mesh\\effect\\space_stone01.x", u"mesh\\effect\\space_stone02.x"})
            models.add(path, support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"));
        // An arrow that is nothing but its model; a model is drawn only by its materials.
        models.add(u"mesh\\obj\\arrow01.x",
                   support::x_text("Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;"
                                   " MeshMaterialList { 1; 1; 0;; Material {"
                                   " 1.0;1.0;1.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; } } }"));
    }

    /// Looks at the origin from far enough to see the whole of the number's example.
    const efEffect::Row& look_at_example(int number)
    {
        const efEffect::Row& row = *efEffect::find_row(number);
        const float view = row.example.view;
        D3DApp::SetPerspective(D3DX_PI / 3, 1, 1, 2000);
        D3DApp::SetView({0, 0.6f * view, -1.2f * view}, {}, {0, 1, 0});
        return row;
    }

    /// Asks for the number as a requester would; the one that lasts stays the caller's to stop.
    std::unique_ptr<CEffect> request(int number)
    {
        std::unique_ptr<CEffect> held = KeepEffect(CreateEffect(ExampleEffectRequest(number)));
        EXPECT_FALSE(EffectSystem.spawnClass2) << "the second update class was left raised";
        return held;
    }

    support::model_files_t models;
};

TEST_P(Catalogue, EveryFilledNumberDrawsEndsAndLeavesAllAsItWas)
{
    const auto [number, step] = GetParam();
    const efEffect::Row& row = look_at_example(number);
    const platform::DeviceState before = comparable(device().state());
    const LightSlots slots = light_slots;

    std::unique_ptr<CEffect> held = request(number);
    const std::uint64_t draws = device().statistics().drawCalls;
    bool finite = true;
    int frames = 0;
    for (; frames < 20 / step && (effects_alive() || (held && held->registered)); ++frames) {
        frame(step);
        finite = finite && particles_are_finite();
        if (row.example.lasting && frames == 30)
            held.reset();
    }
    EXPECT_TRUE(finite) << "a vertex was not a number";
    if (row.example.lingers) {
        EXPECT_TRUE(effects_alive()) << "its idle effects stay until the effects are cleared";
    } else {
        EXPECT_FALSE(effects_alive()) << "still playing after " << frames << " frames";
    }
    if (!row.example.unseen) {
        EXPECT_GT(device().statistics().drawCalls, draws);
    }
    held.reset();
    for (const CEffect* slot : EffectSystem.slots) {
        if (!row.example.lingers) {
            EXPECT_EQ(slot, nullptr);
        }
    }
    EffectClearAll();
    EXPECT_TRUE(EffectSystem.slots.empty());
    EXPECT_EQ(comparable(device().state()), before);
    for (int slot = 0; slot < LightSlots::count; ++slot)
        EXPECT_EQ(light_slots.find_free(slot), slots.find_free(slot));
}

TEST_P(Catalogue, ClearingAllInMidFlightLeavesNothingBehind)
{
    const auto [number, step] = GetParam();
    look_at_example(number);
    std::unique_ptr<CEffect> held = request(number);
    for (int frames = 0; frames < 6; ++frames)
        frame(step);
    EffectClearAll();
    EXPECT_FALSE(effects_alive());
    EXPECT_TRUE(EffectSystem.slots.empty());
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
        EXPECT_TRUE(CVertexMgr::Particles(layer).empty()) << "layer " << layer;
    if (held) {
        EXPECT_FALSE(held->registered); // the owner may still stop it
    }
}

std::string case_name(const testing::TestParamInfo<std::tuple<int, double>>& info)
{
    const auto [number, step] = info.param;
    return "effect_" + std::to_string(number) + "_at_" + std::to_string(std::lround(1 / step));
}

INSTANTIATE_TEST_SUITE_P(Numbers, Catalogue,
                         testing::Combine(testing::ValuesIn(filled_numbers()),
                                          testing::Values(1.0 / 60, 1.0 / 15)),
                         case_name);

class CatalogueRequest : public support::EffectTest {};

TEST_F(CatalogueRequest, NumbersOutsideTheCatalogueAndEmptyRowsAnswerNothing)
{
    for (const int number : {0, -1, 734, 1, 733})
        EXPECT_EQ(CreateEffect(ExampleEffectRequest(number)), nullptr) << number;
    EXPECT_EQ(efEffect::find_row(-5), nullptr);
    EXPECT_EQ(efEffect::find_row(734), nullptr);
}

TEST_F(CatalogueRequest, EveryNumberOfTheCatalogueHasARow)
{
    for (int number = 1; number <= last_effect_number; ++number)
        EXPECT_NE(efEffect::find_row(number), nullptr) << number;
}

TEST_F(CatalogueRequest, TheShortFormsAskForTheSameAsAFullRequest)
{
    EXPECT_EQ(CreateEffectAt(36, {1, 2, 3}), nullptr);
    const int atCount = live_effect_count();
    EffectClearAll();
    EXPECT_EQ(CreateEffectScaled(36, {1, 2, 3}, 1), nullptr);
    EXPECT_EQ(live_effect_count(), atCount);
    EXPECT_GT(atCount, 0);
}

TEST_F(CatalogueRequest, OnlyTheNumbersThatGiveTheirEffectToTheRequesterAnswerOne)
{
    // Each of these hands the requester the effect it built, to hold, move or stop; every other
    // number answers nothing, whatever it builds.
    const std::vector<int> answering = {
        96,  97,  98,  99,  100, 101, 102, 103, 104, 105, 107, 110, 111, 112, 113, 114, 115,
        116, 117, 118, 119, 120, 121, 122, 123, 124, 125, 126, 127, 129, 131, 133, 136, 137,
        138, 142, 143, 144, 145, 146, 147, 149, 153, 156, 158, 209, 210, 213, 214, 278, 281,
        282, 283, 332, 348, 349, 372, 402, 469, 470, 471, 472, 473, 474, 475, 476, 477, 478,
        479, 480, 598, 599, 666, 675, 687, 689, 713, 714, 715, 716, 723};
    for (int number = 1; number <= last_effect_number; ++number) {
        CEffect* effect = CreateEffect(ExampleEffectRequest(number));
        EXPECT_EQ(effect != nullptr, std::ranges::binary_search(answering, number)) << number;
        LaunchEffect(effect);
        EffectClearAll();
    }
}

TEST_F(CatalogueRequest, EveryFamilyIsListedAndNoNumberHasTwoRows)
{
    std::vector<int> seen(last_effect_number + 1);
    for (const efEffect::Family& family : efEffect::all_families())
        for (const efEffect::Row& row : family.rows())
            for (const int number : row.numbers.list)
                if (number != 0) {
                    EXPECT_EQ(++seen.at(number), 1) << number << " in " << family.name;
                }
}

TEST_F(CatalogueRequest, FlashesOfThePresentationTakeTheSecondClassAndClearItAfterwards)
{
    for (const bool callerHadIt : {false, true}) {
        for (const int number : {10, 178, 179, 331}) {
            EffectSystem.spawnClass2 = callerHadIt;
            LaunchEffect(CreateEffect(ExampleEffectRequest(number)));
            EXPECT_FALSE(EffectSystem.spawnClass2) << number;
            for (const CEffect* effect : EffectSystem.slots)
                if (effect && !dynamic_cast<const CVertexMgr*>(effect)) { // batches take all
                    EXPECT_EQ(effect->updateMask, effect_class::second) << number;
                }
            EffectClearAll();
        }
    }
}

TEST_F(CatalogueRequest, AFlashByKindTakesTheColoursOfItsKindAndAnyOtherTheLast)
{
    for (const auto& [kind, core] :
         {std::pair{3, 0x6464FA14u}, {6, 0x64C86432u}, {9, 0x646464C8u}}) {
        EffectRequest request = ExampleEffectRequest(331);
        request.param1 = static_cast<float>(kind);
        LaunchEffect(CreateEffect(request));
        AdvanceEffects(0);
        const auto& disc = CVertexMgr::Particles(effect_layer::added);
        ASSERT_FALSE(disc.empty());
        EXPECT_EQ(disc[0]->start.color, efEffect::opaque(core)) << kind;
        EffectClearAll();
    }
}

TEST_F(CatalogueRequest, TheRingsOfAnElementSprayKeepTheAlphaOfTheirElementsSparkColour)
{
    // Two rings of one and a half times the scale, a twentieth of a second apart, in the spark
    // colour of the element in the first parameter as it stands: 0xC8 of alpha, not half of it.
    for (const auto& [kind, spark] :
         {std::pair{1, 0xC8C85032u}, {4, 0xC8969632u}, {9, 0xC8C86432u}}) {
        EffectRequest request = ExampleEffectRequest(296);
        request.param1 = static_cast<float>(kind);
        request.scale = 2;
        LaunchEffect(CreateEffect(request));
        std::vector<const CBillboard*> rings;
        for (const auto& particle : CVertexMgr::Particles(effect_layer::added)) {
            if (particle && particle->life == 0.4 && particle->tweens.size.p1 == D3DXVECTOR2{3, 3})
                rings.push_back(particle.get());
        }
        ASSERT_EQ(rings.size(), 2u) << kind;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(rings[i]->start.color, spark) << kind;
            EXPECT_DOUBLE_EQ(rings[i]->time, -0.05 * i) << kind;
        }
        EffectClearAll();
    }
}

TEST_F(CatalogueRequest, ARowWithAFixedPatternScattersFromItsOwnStateAndGivesTheOldOneBack)
{
    // The rows whose scatter repeats: each sets the shared generator to its words, places its
    // strikes on a disc (an angle and a distance drawn for each, then its lateness), and leaves
    // the generator as it found it.
    const struct {
        int number;
        std::array<std::uint32_t, 4> words;
        int strikes;
        float radius; ///< Of the disc, in scales.
    } rows[] = {{681, {0xfad6a65a, 0x63f57762, 0x9e769a2e, 0x74c68950}, 16, 5}};
    using efEffect::CThunderVolt;
    using efEffect::Vec3;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        EffectRequest request = ExampleEffectRequest(row.number);
        request.position = {3, 0, -2};
        request.scale = 2;
        request.param1 = 0.5f;

        // The scatter as its words give it, with real strikes taking their own draws between.
        std::vector<std::pair<Vec3, double>> expected;
        process_xorshift128() = xorshift128_t(row.words);
        for (int i = 0; i < row.strikes; ++i) {
            const float angle = efEffect::two_pi * random_float_range(0, 1);
            const float reach = std::sqrt(random_float_range(0, 1)) * request.scale * row.radius;
            const Vec3 at = request.position + efEffect::on_circle(angle, reach);
            efEffect::spawn<CThunderVolt>(
                {.position = at, .delay = 0.5, .startTime = 0, .scale = request.scale * 2 / 3});
            expected.emplace_back(at, -1.2 * random_float_range(0, 1));
        }
        EffectClearAll();

        for (const std::uint32_t seed : {1u, 77u}) {
            const xorshift128_t before({seed, 2, 3, 4});
            process_xorshift128() = before;
            EXPECT_EQ(CreateEffect(request), nullptr);
            EXPECT_EQ(process_xorshift128().state, before.state);
            std::vector<std::pair<Vec3, double>> built;
            for (const CEffect* effect : EffectSystem.slots)
                if (const auto* strike = dynamic_cast<const CThunderVolt*>(effect))
                    built.emplace_back(strike->arguments().position, strike->time);
            ASSERT_EQ(built.size(), expected.size());
            for (std::size_t i = 0; i < built.size(); ++i) {
                EXPECT_FLOAT_EQ(built[i].first.x, expected[i].first.x) << i;
                EXPECT_FLOAT_EQ(built[i].first.z, expected[i].first.z) << i;
                EXPECT_DOUBLE_EQ(built[i].second, expected[i].second) << i;
            }
            EffectClearAll();
        }
    }
}

} // namespace
