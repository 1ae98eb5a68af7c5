// Contact sheets of the catalogue, for the eye: every filled number, with the sample's pictures, a
// moment into its course, in the order of the catalogue, 48 to a page. They are not run with the
// others; run them with --gtest_also_run_disabled_tests, and they write contact_sheet_N.png into
// the folder that CONTACT_SHEETS names, or the current one. The numbers of each page are printed,
// and each tile bears its number. CONTACT_FAMILIES (names, split by commas) or CONTACT_NUMBERS
// ("5,9-12") narrow the sheets; CONTACT_MOMENTS ("0.1,0.4,1") shoots each number at those seconds,
// one tile each, in place of its usual moment.

#include "corex/log.h"
#include "device/graphics/application.h"
#include "effect/catalogue/catalogue.h"
#include "effect/catalogue/row.h"
#include "effect/effect_system.h"
#include "effect/resources.h"
#include "platform/gfx/image.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace efEffect;

constexpr int tile_width = 192;
constexpr int tile_height = 144;
constexpr int columns = 8;
constexpr int tiles_a_page = 48;

/// How far into its course a number is shown: blows are over quickly, cut-ins and clouds take
/// their time.
double moment_of(int number)
{
    const auto among = [number](std::initializer_list<std::pair<int, int>> spans) {
        for (const auto& [first, last] : spans)
            if (number >= first && number <= last)
                return true;
        return false;
    };
    if (among({{1, 1},
               {139, 140},
               {406, 406},
               {481, 504},
               {557, 559},
               {584, 584},
               {607, 607},
               {674, 674}}))
        return 0.5;
    // The familiar's card has stopped turning over; the energy ball has turned out its rings.
    if (among({{687, 687}, {722, 722}}))
        return 0.75;
    if (among({{713, 713}})) // the twinkle's crosses come every fifth of a second
        return 1.0;
    if (among({{446, 446}})) // the charm's hearts follow its cards
        return 0.6;
    if (among({{426, 426}})) // the ground has been erupting for a while
        return 1.5;
    if (among({{427, 427}})) // the funnel stands whole and throws its bolts
        return 3.5;
    if (among({{128, 128}, {570, 574}, {691, 691}, {703, 703}}))
        return 0.45;
    if (among({{5, 5}, {13, 17}, {290, 291}, {294, 294}, {617, 618}}))
        return 0.1;
    if (among({{6, 6}, {9, 9}, {320, 320}, {511, 513}}))
        return 0.3;
    if (among({{344, 344}}))
        return 0.6;
    // Strikes that gather or wait for a second first.
    if (among({{424, 424}, {429, 429}, {463, 463}, {669, 669}}))
        return 1.3;
    return 0.2;
}

/// The comma-separated items of an environment variable; none when it is unset.
std::vector<std::string> items_of(const char* variable)
{
    std::vector<std::string> items;
    const char* value = std::getenv(variable);
    std::stringstream stream(value ? value : "");
    for (std::string item; std::getline(stream, item, ',');)
        if (!item.empty())
            items.push_back(item);
    return items;
}

/// The numbers to show: those of the families and numbers asked for, or every filled one.
std::vector<int> chosen_numbers()
{
    const std::vector<std::string> families = items_of("CONTACT_FAMILIES");
    const std::vector<std::string> spans = items_of("CONTACT_NUMBERS");
    std::set<int> chosen;
    for (const Family& family : all_families())
        for (const std::string& name : families)
            if (name == family.name)
                for (const Row& row : family.rows())
                    for (const int number : row.numbers.list)
                        if (number != 0)
                            chosen.insert(number);
    for (const std::string& span : spans) {
        const std::size_t dash = span.find('-');
        const int first = std::stoi(span.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(span.substr(dash + 1));
        for (int number = first; number <= last; ++number)
            chosen.insert(number);
    }
    const bool all = families.empty() && spans.empty();
    std::vector<int> numbers;
    for (int number = 1; number <= last_effect_number; ++number)
        if (find_row(number) && (all || chosen.contains(number)))
            numbers.push_back(number);
    return numbers;
}

/// Stamps a number in the tile's top left corner, in digits three pixels by five, doubled.
void stamp_number(platform::Image& tile, int number)
{
    static constexpr const char* digits[10] = {"111101101101111", "010110010010111", "111001111100111",
                                               "111001111001111", "101101111001001", "111100111001111",
                                               "111100111101111", "111001001001001", "111101111101111",
                                               "111101111001111"};
    const std::string text = std::to_string(number);
    for (std::size_t i = 0; i < text.size(); ++i)
        for (int cell = 0; cell < 15; ++cell)
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 + static_cast<int>(i) * 8 + cell % 3 * 2 + dx;
                    const int y = 2 + cell / 3 * 2 + dy;
                    if (x < tile.width && y < tile.height)
                        tile.at(x, y) = digits[text[i] - '0'][cell] == '1' ? 0xFFFFFF00 : 0xFF000000;
                }
}

/// The groups in the order of a scene's passes: what lies on the ground, shadow, the bodies' own
/// groups, light, and the screen last. The blended and the added groups draw the group that is both.
constexpr int scene_order[] = {effect_layer::on_ground, effect_layer::added_on_ground,
                               effect_layer::subtracted, effect_layer::cut_out,
                               effect_layer::blended, effect_layer::added,
                               effect_layer::unlit, effect_layer::screen};

class ContactSheet : public GraphicsTest {
protected:
    ContactSheet() : GraphicsTest(tile_width, tile_height) { EffectClearAll(); }
    ~ContactSheet() override
    {
        EffectClearAll();
        EffectSystem = {};
    }

    /// With the blending that a scene gives each group: light adds, shadow takes its premultiplied
    /// colour away, the rest lies over.
    void DrawGroup(int group)
    {
        const bool adds = group == effect_layer::added || group == effect_layer::added_on_ground;
        const bool subtracts = group == effect_layer::subtracted;
        device().SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        device().SetRenderState(D3DRS_SRCBLEND, subtracts ? D3DBLEND_ZERO : D3DBLEND_SRCALPHA);
        device().SetRenderState(D3DRS_DESTBLEND, subtracts ? D3DBLEND_INVSRCCOLOR
                                                 : adds    ? D3DBLEND_ONE
                                                           : D3DBLEND_INVSRCALPHA);
        device().SetRenderState(D3DRS_ZWRITEENABLE, 0);
        device().SetRenderState(D3DRS_LIGHTING, 0);
        EffectDrawLayer(group);
    }

    /// The picture of a number a moment into its course.
    platform::Image Shoot(int number, const Example& example, double moment)
    {
        const float view = example.view;
        D3DApp::SetPerspective(0.9f, static_cast<float>(tile_width) / tile_height, 1, 2000);
        D3DApp::SetView({0, 0.45f * view, -1.1f * view}, {0, 0.15f * view, 0}, {0, 1, 0});
        std::unique_ptr<CEffect> held = KeepEffect(CreateEffect(ExampleEffectRequest(number)));
        for (double t = 0; t <= moment; t += 1.0 / 60) {
            AdvanceEffects(t == 0 ? 0 : 1.0 / 60);
            clear(0xFF26304F);
            for (const int group : scene_order)
                DrawGroup(group);
        }
        platform::Image picture = frame();
        held.reset();
        EffectClearAll();
        return picture;
    }
};

void write_png(const std::filesystem::path& path, const platform::Image& image)
{
    const std::vector<std::uint8_t> png = EncodeImage(image, platform::ImageFileFormat::Png);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    EXPECT_TRUE(file.good()) << path;
}

TEST_F(ContactSheet, DISABLED_Write)
{
    std::unique_ptr<support::sample_files_t> sample;
    try {
        sample = std::make_unique<support::sample_files_t>();
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }
    ForgetEffectResources();
    // What the sample lacks is logged, each name once, and shown here.
    const log_mirror_t before = SetLogMirror(MirrorLogToStandardError);

    // One tile for each number at each moment.
    std::vector<std::pair<int, double>> tiles;
    const std::vector<std::string> moments = items_of("CONTACT_MOMENTS");
    for (const int number : chosen_numbers()) {
        if (moments.empty())
            tiles.emplace_back(number, moment_of(number));
        for (const std::string& moment : moments)
            tiles.emplace_back(number, std::stod(moment));
    }

    const char* folder = std::getenv("CONTACT_SHEETS");
    const std::filesystem::path into = folder ? folder : ".";
    for (std::size_t first = 0; first < tiles.size(); first += tiles_a_page) {
        const std::size_t count = std::min<std::size_t>(tiles_a_page, tiles.size() - first);
        const int rows = static_cast<int>((count + columns - 1) / columns);
        platform::Image sheet(tile_width * columns, tile_height * rows, 0xFF000000);
        const int page = static_cast<int>(first / tiles_a_page) + 1;
        std::printf("page %d:", page);
        for (std::size_t i = 0; i < count; ++i) {
            const auto [number, moment] = tiles[first + i];
            std::printf(" %d", number);
            platform::Image tile = Shoot(number, find_row(number)->example, moment);
            stamp_number(tile, number);
            const int left = static_cast<int>(i % columns) * tile_width;
            const int top = static_cast<int>(i / columns) * tile_height;
            for (int y = 0; y < tile_height; ++y)
                for (int x = 0; x < tile_width; ++x)
                    sheet.at(left + x, top + y) = tile.at(x, y) | 0xFF000000;
        }
        std::printf("\n");
        write_png(into / ("contact_sheet_" + std::to_string(page) + ".png"), sheet);
    }
    SetLogMirror(before);
}

} // namespace
