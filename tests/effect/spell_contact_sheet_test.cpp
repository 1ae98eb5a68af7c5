// A contact sheet of the spell effects, for the eye: every number that the spell families serve,
// with the sample's pictures, a moment into its course, in the order of the catalogue. It is not
// run with the others; run it with --gtest_also_run_disabled_tests, and it writes the file that
// SPELL_CONTACT_SHEET names, or spell_contact_sheet.png.

#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"
#include "effect/effect_system.h"
#include "effect/resources.h"
#include "platform/gfx/image.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

using namespace efEffect;

constexpr int tile_width = 192;
constexpr int tile_height = 144;
constexpr int columns = 8;

/// How far into its course a number is shown: blows are over quickly, clouds take their time.
double moment_of(int number)
{
    if (number == 1 || (number >= 481 && number <= 504) || number == 584 || number == 139 ||
        number == 140)
        return 0.5;
    if (number == 128 || (number >= 570 && number <= 574) || number == 691 || number == 703)
        return 0.45;
    if (number == 6 || number == 9 || number == 320 || (number >= 511 && number <= 513))
        return 0.3;
    return 0.12;
}

class SpellContactSheet : public GraphicsTest {
protected:
    SpellContactSheet() : GraphicsTest(tile_width, tile_height) { EffectClearAll(); }
    ~SpellContactSheet() override
    {
        EffectClearAll();
        EffectSystem = {};
    }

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

    platform::Image Shoot(int number, const Example& example)
    {
        const float view = example.view;
        D3DApp::SetPerspective(0.9f, static_cast<float>(tile_width) / tile_height, 1, 2000);
        D3DApp::SetView({0, 0.45f * view, -1.1f * view}, {0, 0.15f * view, 0}, {0, 1, 0});
        LaunchEffect(CreateEffect(ExampleEffectRequest(number)));
        const double moment = moment_of(number);
        for (double t = 0; t <= moment; t += 1.0 / 60) {
            AdvanceEffects(t == 0 ? 0 : 1.0 / 60);
            clear(0xFF26304F);
            for (int group = 0; group <= effect_layer::screen; ++group)
                DrawGroup(group);
        }
        platform::Image picture = frame();
        EffectClearAll();
        return picture;
    }
};

TEST_F(SpellContactSheet, DISABLED_Write)
{
    std::unique_ptr<support::sample_files_t> sample;
    try {
        sample = std::make_unique<support::sample_files_t>();
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }
    ForgetEffectResources();

    std::vector<std::pair<int, Example>> numbers;
    for (const Family& family : all_families()) {
        if (!std::string_view(family.name).starts_with("spell_"))
            continue;
        for (const Row& row : family.rows()) {
            for (const int number : row.numbers.list) {
                if (number != 0)
                    numbers.emplace_back(number, row.example);
            }
        }
    }
    std::ranges::sort(numbers, {}, &std::pair<int, Example>::first);

    const int rows = static_cast<int>((numbers.size() + columns - 1) / columns);
    platform::Image sheet(tile_width * columns, tile_height * rows, 0xFF000000);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const platform::Image tile = Shoot(numbers[i].first, numbers[i].second);
        const int left = static_cast<int>(i % columns) * tile_width;
        const int top = static_cast<int>(i / columns) * tile_height;
        for (int y = 0; y < tile_height; ++y) {
            for (int x = 0; x < tile_width; ++x)
                sheet.at(left + x, top + y) = tile.at(x, y) | 0xFF000000;
        }
    }

    const char* path = std::getenv("SPELL_CONTACT_SHEET");
    const std::vector<std::uint8_t> png = EncodeImage(sheet, platform::ImageFileFormat::Png);
    std::ofstream file(path ? path : "spell_contact_sheet.png", std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(file.good());
}

} // namespace
