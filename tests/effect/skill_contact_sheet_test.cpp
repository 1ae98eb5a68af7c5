// A contact sheet of the skill and special effects, for the eye: every number they serve, with the
// sample's pictures, a moment into its course, in a grid of tiles in the order of the catalogue.
// It is not run with the others; run it with --gtest_also_run_disabled_tests, and it writes the
// file that SKILL_CONTACT_SHEET names, or skill_contact_sheet.png.

#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"
#include "effect/effect_system.h"
#include "device/graphics/application.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "platform/gfx/image.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

using namespace efEffect;

constexpr int tile_width = 240;
constexpr int tile_height = 135;
constexpr int columns = 9;

constexpr std::string_view sheet_families[] = {
    "healing", "combo_flash", "cut_in",          "dust",      "rising_aura",
    "popup",   "battle_status", "hit_combination", "stat_down",
};

class SkillContactSheet : public GraphicsTest {
protected:
    SkillContactSheet() : GraphicsTest(tile_width, tile_height)
    {
        D3DApp::SetPerspective(0.8f, 16.0f / 9, 1, 200);
        D3DApp::SetView({0, 10, -22}, {0, 3, 0}, {0, 1, 0});
        EffectClearAll();
    }
    ~SkillContactSheet() override { EffectClearAll(); }

    /// With the blending that a scene gives each group: light adds, the rest lies over.
    void DrawGroup(int group)
    {
        const bool adds = group == effect_layer::added || group == effect_layer::added_on_ground;
        device().SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device().SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device().SetRenderState(D3DRS_DESTBLEND, adds ? D3DBLEND_ONE : D3DBLEND_INVSRCALPHA);
        device().SetRenderState(D3DRS_ZWRITEENABLE, 0);
        device().SetRenderState(D3DRS_LIGHTING, 0);
        EffectDrawLayer(group);
    }

    /// The picture of a number `moment` seconds into its course.
    platform::Image Shoot(int number, const Example& example, double moment)
    {
        CEffect* result = CreateEffect(ExampleEffectRequest(number));
        std::unique_ptr<CEffect> held;
        if (example.lasting)
            held = KeepEffect(result);
        else
            LaunchEffect(result);
        for (double t = 0; t <= moment; t += 1.0 / 60) {
            AdvanceEffects(t == 0 ? 0 : 1.0 / 60);
            clear(0xFF26304F);
            for (int group = 0; group <= effect_layer::screen; ++group)
                DrawGroup(group);
        }
        platform::Image picture = frame();
        held.reset();
        EffectClearAll();
        return picture;
    }
};

TEST_F(SkillContactSheet, DISABLED_Write)
{
    std::unique_ptr<support::sample_files_t> sample;
    try {
        sample = std::make_unique<support::sample_files_t>();
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }

    std::vector<std::pair<int, Example>> numbers;
    for (const Family& family : all_families()) {
        if (std::find(std::begin(sheet_families), std::end(sheet_families), family.name) ==
            std::end(sheet_families))
            continue;
        for (const Row& row : family.rows()) {
            for (const int number : row.numbers.list) {
                if (number != 0)
                    numbers.emplace_back(number, row.example);
            }
        }
    }

    const int rows = static_cast<int>((numbers.size() + columns - 1) / columns);
    platform::Image sheet(tile_width * columns, tile_height * rows, 0xFF000000);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto& [number, example] = numbers[i];
        const bool cutIn = number == 557 || number == 558 || number == 559 || number == 406 ||
                           number == 607 || number == 674;
        const bool blow = number == 5 || (number >= 13 && number <= 17);
        const platform::Image tile = Shoot(number, example, cutIn ? 0.5 : blow ? 0.1 : 0.3);
        const int left = static_cast<int>(i % columns) * tile_width;
        const int top = static_cast<int>(i / columns) * tile_height;
        for (int y = 0; y < tile_height; ++y) {
            for (int x = 0; x < tile_width; ++x)
                sheet.at(left + x, top + y) = tile.at(x, y) | 0xFF000000;
        }
        std::printf("%d ", number);
    }
    std::printf("\n");

    const char* path = std::getenv("SKILL_CONTACT_SHEET");
    const std::vector<std::uint8_t> png = EncodeImage(sheet, platform::ImageFileFormat::Png);
    std::ofstream file(path ? path : "skill_contact_sheet.png", std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(file.good());
}

} // namespace
