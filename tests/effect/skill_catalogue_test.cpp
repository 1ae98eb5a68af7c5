// Every number that the skill and special families serve, played to its end at a smooth and at a
// slow frame rate: it must show something, end, keep its particles finite and leave the effect
// table, the lights and the device as it found them.

#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "effect/shapes/effect_model.h"
#include "device/graphics/application.h"
#include "platform/gfx/device_state.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

namespace {

using namespace efEffect;

constexpr std::array<std::string_view, 9> skill_families = {
    "healing", "combo_flash", "cut_in",          "dust",      "rising_aura",
    "popup",   "battle_status", "hit_combination", "stat_down",
};

struct Case {
    int number;
    Example example;
};

std::vector<Case> skill_cases()
{
    std::vector<Case> cases;
    for (const Family& family : all_families()) {
        if (std::find(skill_families.begin(), skill_families.end(), family.name) ==
            skill_families.end())
            continue;
        for (const Row& row : family.rows()) {
            for (const int number : row.numbers.list) {
                if (number != 0)
                    cases.push_back({number, row.example});
            }
        }
    }
    return cases;
}

bool finite(const D3DXVECTOR2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool finite(const D3DXVECTOR3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool finite(const D3DXVECTOR4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

/// What an effect leaves behind it.
struct Surroundings {
    platform::DeviceState device;
    std::array<bool, 8> lights{};

    bool operator==(const Surroundings&) const = default;
};

class SkillCatalogueTest : public GraphicsTest {
protected:
    SkillCatalogueTest() : GraphicsTest(160, 90)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 12, -24}, {0, 2, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~SkillCatalogueTest() override { EffectClearAll(); }

    Surroundings surroundings() const
    {
        Surroundings now{device().state(), {}};
        for (std::uint32_t i = 0; i < now.lights.size(); ++i)
            now.lights[i] = device().GetLightEnable(i);
        return now;
    }

    /// One frame: time passes, everything is drawn and every particle is checked.
    void Frame(double dt)
    {
        AdvanceEffects(dt);
        clear();
        for (int group = 0; group <= effect_layer::screen; ++group)
            EffectDrawLayer(group);
        for (int layer = 0; layer < CVertexMgr::layer_count; ++layer) {
            for (const auto& particle : CVertexMgr::Particles(layer)) {
                if (!particle)
                    continue;
                ++particlesSeen;
                const CBillboardInit& now = particle->now;
                if (!finite(now.position) || !finite(now.size) || !finite(now.pivot) ||
                    !std::isfinite(now.rotation) || !finite(now.uv))
                    ++nonFinite;
            }
        }
        for (CEffect* effect : EffectSystem.slots) {
            if (const auto* model = dynamic_cast<const CEffectModel*>(effect)) {
                ++particlesSeen;
                if (!finite(model->now.position) || !finite(model->now.scale) ||
                    !std::isfinite(model->now.angle))
                    ++nonFinite;
            }
        }
    }

    /// Plays a number until nothing is left of it, at most `limit` seconds.
    bool PlayOut(const Case& c, double dt, double limit = 12)
    {
        CEffect* result = CreateEffect(ExampleEffectRequest(c.number));
        std::unique_ptr<CEffect> held;
        if (c.example.lasting)
            held = KeepEffect(result);
        else
            LaunchEffect(result);
        for (double t = 0; t < limit; t += dt) {
            if (held && t >= 1.5)
                held.reset();
            Frame(t == 0 ? 0 : dt);
            if (t > 0 && !held && live_effect_count() == 0)
                return true;
        }
        return false;
    }

    int particlesSeen = 0;
    int nonFinite = 0;
};

TEST_F(SkillCatalogueTest, EveryNumberShowsItselfEndsAndLeavesNothingBehind)
{
    const std::vector<Case> cases = skill_cases();
    ASSERT_GE(cases.size(), 80u);
    const Surroundings before = surroundings();
    for (const double dt : {1.0 / 60, 1.0 / 15}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "effect " << c.number << " at dt " << dt);
            particlesSeen = nonFinite = 0;
            EXPECT_TRUE(PlayOut(c, dt));
            EXPECT_TRUE(c.example.unseen || particlesSeen > 0);
            EXPECT_EQ(nonFinite, 0);
            EXPECT_EQ(live_effect_count(), 0);
            EXPECT_EQ(EffectSystem.spawnClass2, false);
            EXPECT_TRUE(surroundings() == before);
            EffectClearAll();
        }
    }
}

TEST_F(SkillCatalogueTest, NoNumberIsServedTwice)
{
    std::set<int> numbers;
    for (const Case& c : skill_cases())
        EXPECT_TRUE(numbers.insert(c.number).second) << c.number;
}

TEST_F(SkillCatalogueTest, ClearingAllInMidFlightLeavesAnEmptyTable)
{
    for (const Case& c : skill_cases()) {
        CEffect* result = CreateEffect(ExampleEffectRequest(c.number));
        if (c.example.lasting)
            KeepEffect(result).release()->kept = false;
        else
            LaunchEffect(result);
    }
    for (int frame = 0; frame < 6; ++frame)
        Frame(frame == 0 ? 0 : 1.0 / 30);
    ASSERT_GT(live_effect_count(), 0);
    EffectClearAll();
    EXPECT_EQ(live_effect_count(), 0);
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
        EXPECT_TRUE(CVertexMgr::Particles(layer).empty()) << layer;
}

} // namespace
