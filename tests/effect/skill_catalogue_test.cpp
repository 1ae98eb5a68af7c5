// All the numbers that the skill and special families serve, at once: none of them leaves the
// second update class raised, and clearing them all in mid-flight leaves nothing behind. (That
// each plays, ends and leaves the device alone is the catalogue's own test.)

#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"
#include "effect/effect_system.h"
#include "effect/particles/vertex_mgr.h"
#include "support/effect/effect_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

class SkillCatalogueTest : public support::EffectTest {};

TEST_F(SkillCatalogueTest, ClearingAllInMidFlightLeavesAnEmptyTable)
{
    const std::vector<Case> cases = skill_cases();
    ASSERT_GE(cases.size(), 79u);
    for (const Case& c : cases) {
        CEffect* result = CreateEffect(ExampleEffectRequest(c.number));
        EXPECT_FALSE(EffectSystem.spawnClass2) << c.number;
        if (c.example.lasting && result)
            KeepEffect(result).release()->kept = false; // the table is to delete it
        else
            LaunchEffect(result);
    }
    for (int step = 0; step < 6; ++step)
        frame(step == 0 ? 0 : 1.0 / 30);
    ASSERT_GT(live_effect_count(), 0);
    EffectClearAll();
    EXPECT_EQ(live_effect_count(), 0);
    for (int layer = 0; layer < CVertexMgr::layer_count; ++layer)
        EXPECT_TRUE(CVertexMgr::Particles(layer).empty()) << layer;
}

} // namespace
