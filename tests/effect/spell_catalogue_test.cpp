// Every number that the spell families fill is requested as the preview would, and played out.

#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/particles/vertices.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

namespace {

struct Case {
    int number;
    double step;
};

std::vector<Case> spell_cases()
{
    std::vector<Case> cases;
    for (const efEffect::Family& family : efEffect::all_families()) {
        if (!std::string_view(family.name).starts_with("spell_"))
            continue;
        for (const efEffect::Row& row : family.rows()) {
            for (const int number : row.numbers.list) {
                if (number == 0)
                    continue;
                cases.push_back({number, 1.0 / 60});
                cases.push_back({number, 1.0 / 15});
            }
        }
    }
    return cases;
}

std::string case_name(const testing::TestParamInfo<Case>& info)
{
    return "effect_" + std::to_string(info.param.number) + "_at_" +
           std::to_string(static_cast<int>(std::lround(1 / info.param.step)));
}

/// Whether any vertex that a particle would write now is not a number.
bool particle_has_nan(const CBillboard& particle)
{
    std::array<std::byte, max_particle_vertices * sizeof(ScreenVertex)> buffer{};
    const int count = particle.WriteVertices(buffer.data());
    const bool world = particle.geometry() == ParticleGeometry::world_quad;
    for (int i = 0; i < count; ++i) {
        float x = 0, y = 0, z = 0, u = 0, v = 0;
        if (world) {
            WorldVertex vertex;
            std::memcpy(&vertex, buffer.data() + i * sizeof(WorldVertex), sizeof vertex);
            x = vertex.x, y = vertex.y, z = vertex.z, u = vertex.u, v = vertex.v;
        } else {
            ScreenVertex vertex;
            std::memcpy(&vertex, buffer.data() + i * sizeof(ScreenVertex), sizeof vertex);
            x = vertex.x, y = vertex.y, z = vertex.z * vertex.rhw, u = vertex.u, v = vertex.v;
        }
        for (const float value : {x, y, z, u, v}) {
            if (std::isnan(value))
                return true;
        }
    }
    return false;
}

bool any_particle_has_nan()
{
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer) {
        for (const auto& particle : CVertexMgr::Particles(layer)) {
            if (particle && particle->started && particle_has_nan(*particle))
                return true;
        }
    }
    return false;
}

/// Grey, so that dark smoke shows as well as light.
constexpr D3DCOLOR backdrop = 0xFF606060;

bool frame_shows_anything(const platform::Image& frame)
{
    return std::any_of(frame.pixels.begin(), frame.pixels.end(),
                       [](D3DCOLOR pixel) { return (pixel & 0xFFFFFF) != (backdrop & 0xFFFFFF); });
}

class SpellCatalogueTest : public testing::TestWithParam<Case>, public HeadlessGraphics {
protected:
    SpellCatalogueTest() : HeadlessGraphics(96, 96) {}
    ~SpellCatalogueTest() override
    {
        EffectClearAll();
        EffectSystem = {};
    }

    /// Looks down at the origin from far enough to see the whole preview.
    void look_at(const EffectRequest& request, float view)
    {
        const D3DXVECTOR3 centre = request.position;
        D3DApp::SetPerspective(D3DX_PI / 3, 1, 1, 2000);
        D3DApp::SetView(centre + D3DXVECTOR3{0, 0.6f * view, -1.2f * view}, centre, {0, 1, 0});
    }
};

TEST_P(SpellCatalogueTest, DrawsEndsAndLeavesNothingBehind)
{
    const Case test = GetParam();
    const efEffect::Row* row = efEffect::find_row(test.number);
    ASSERT_NE(row, nullptr);
    const EffectRequest request = ExampleEffectRequest(test.number);
    look_at(request, row->example.view);
    const platform::DeviceState before = device().state();

    LaunchEffect(CreateEffect(request));
    bool shown = false;
    bool nan = false;
    double played = 0;
    constexpr double longest = 20;
    while (effects_alive() && played < longest) {
        clear(backdrop);
        AdvanceEffects(test.step);
        played += test.step;
        nan = nan || any_particle_has_nan();
        for (int group = 0; group < effect_layer::count; ++group)
            EffectDrawLayer(group);
        if (!shown)
            shown = frame_shows_anything(frame());
    }

    EXPECT_TRUE(shown || row->example.unseen) << "nothing was drawn";
    EXPECT_FALSE(nan) << "a vertex was not a number";
    EXPECT_FALSE(effects_alive()) << "still playing after " << longest << " s";
    for (int group = 0; group < effect_layer::count; ++group)
        EXPECT_EQ(EffectSystem.liveCount[group], 0) << "group " << group;
    for (const CEffect* slot : EffectSystem.slots)
        EXPECT_EQ(slot, nullptr);
    for (std::uint32_t light = 1; light < 8; ++light)
        EXPECT_FALSE(device().GetLightEnable(light)) << "light " << light;
    EXPECT_TRUE(device().state() == before) << "the device was left changed";
}

TEST_P(SpellCatalogueTest, ClearingAllInMidFlightLeavesAnEmptyTable)
{
    const Case test = GetParam();
    const EffectRequest request = ExampleEffectRequest(test.number);
    look_at(request, efEffect::find_row(test.number)->example.view);
    LaunchEffect(CreateEffect(request));
    for (int frame = 0; frame < 6; ++frame) {
        AdvanceEffects(test.step);
        for (int group = 0; group < effect_layer::count; ++group)
            EffectDrawLayer(group);
    }
    EffectClearAll();
    EXPECT_FALSE(effects_alive());
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
        EXPECT_TRUE(CVertexMgr::Particles(layer).empty()) << "layer " << layer;
}

INSTANTIATE_TEST_SUITE_P(SpellRows, SpellCatalogueTest, testing::ValuesIn(spell_cases()), case_name);

} // namespace
