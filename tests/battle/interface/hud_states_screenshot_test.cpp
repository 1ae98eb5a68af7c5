#include "battle/interface/hud/alerts.h"
#include "battle/interface/hud/miasma.h"
#include "battle/interface/hud/pointer_arrow.h"
#include "battle/interface/hud/scope.h"
#include "battle/stratum/grid.h"
#include "corex/app_settings.h"
#include "data/config/bt_config.h"
#include "device/graphics/application.h"
#include "screen_rig.h"
#include "ui/widget/images.h"

namespace pellmar::Interface {
namespace {

/// Two units on a lit floor, under each of the states of the whole screen in turn.
class HudStatesScreenshot : public testing::ScreenTest {
protected:
    HudStatesScreenshot()
    {
        build_field("@bg_color 79 122 74 @camera 0 4 0 0 35 75 "
                    "@light 235 215 190 35 -50 @ambient 70 72 100");
        add(1, {6, 7}, marker_kind::player);
        add(2, {10, 7}, marker_kind::enemy);
    }
};

int green_of(D3DCOLOR colour)
{
    return static_cast<int>(colour >> 8 & 0xFF);
}

TEST_P(HudStatesScreenshot, Scope)
{
    // The window's middle, the far corners and the middles of the borders, where the veil is
    // at its thinnest over the side cells.
    const std::pair<float, float> window{640, 335}, veiled[] = {
        {2, 2}, {1277, 717}, {640, 2}, {640, 717}, {2, 335}, {1277, 335}};
    frames(10);
    const D3DCOLOR open = at(window.first, window.second);
    std::vector<D3DCOLOR> before;
    for (const auto& [x, y] : veiled)
        before.push_back(at(x, y));

    const auto keeper = std::make_shared<int>(0);
    cockpit().scope(2, keeper, true);
    frames(10);
    save("hud_scope");
    EXPECT_EQ(at(window.first, window.second), open) << "the window shows the field as it is";
    // The veil lets through 1 - 0x60 / 255 of what lies under it, the same everywhere.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const double through = 1.0 - 0x60 / 255.0;
        EXPECT_NEAR(green_of(at(veiled[i].first, veiled[i].second)),
                    green_of(before[i]) * through, 1.01)
            << veiled[i].first << ", " << veiled[i].second;
    }
}

/// The sum of the red, green and blue of every pixel.
std::uint64_t brightness(const platform::Image& image)
{
    std::uint64_t sum = 0;
    for (const D3DCOLOR pixel : image.pixels)
        sum += ((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu);
    return sum;
}

TEST_P(HudStatesScreenshot, Dark)
{
    frames(2);
    const std::uint64_t lit = brightness(graphics.frame());
    cockpit().dark(1, 0.6f);
    frames(60);
    EXPECT_TRUE(cockpit().dark_light().enabled);
    // The units are drawn without the darkness, and the backdrop is no model of the field.
    EXPECT_NEAR(static_cast<double>(brightness(graphics.frame())), static_cast<double>(lit),
                static_cast<double>(lit) * 0.002);
    save("hud_dark");
}

TEST_P(HudStatesScreenshot, AlertAndSilence)
{
    cockpit().alert(true);
    frames(50);
    save("hud_alert");
    cockpit().alert(false);
    frames(200);
    cockpit().anacoustic(true);
    frames(50);
    save("hud_silence");
    cockpit().anacoustic(false);
}

// The silence blinks for as long as a floor is hushed, turns on end: it hangs under the gauges at
// the top of the screen, never over the middle where the party stands.
TEST_P(HudStatesScreenshot, TheSilenceHangsClearOfTheParty)
{
    cockpit().anacoustic(true);
    std::shared_ptr<anacoustic_t> silence;
    stage->advancers.for_each([&](const std::shared_ptr<advancer::node_t>& node) {
        if (auto found = std::dynamic_pointer_cast<anacoustic_t>(node))
            silence = found;
    });
    ASSERT_NE(silence, nullptr);
    const RECTF placed = silence->image()->rect();
    constexpr RECTF party{440, 200, 840, 480};
    constexpr float gauges_bottom = 56;
    EXPECT_GE(placed.top, gauges_bottom);
    EXPECT_LE(placed.bottom, party.top);
    EXPECT_GE(placed.left, 0);
    EXPECT_LE(placed.right, 1280);
    EXPECT_GT(placed.right - placed.left, 0);
    cockpit().anacoustic(false);
}

TEST_P(HudStatesScreenshot, Miasma)
{
    auto& table = config::bt_config();
    table.set(53, config::value_t(std::int32_t{2}));
    table.set(55, config::value_t(0.0));
    table.set(58, config::value_t(0.8));
    cockpit().miasma(1, true);
    frames(2);
    save("hud_miasma");
}

TEST_P(HudStatesScreenshot, PointerArrow)
{
    frames(2); // The camera settles first: the arrow is shaped for the view of its making.
    const auto from = stratum::float_grid_to_world_at_height(stratum::grid_to_float({6, 7}), 0.5f);
    const auto to = stratum::float_grid_to_world_at_height(stratum::grid_to_float({10, 7}), 0.5f);
    const auto arrow = make_arrow(stage->renderers, from, to, 1.5f);
    EXPECT_EQ(arrow->shape().fill.size(), 64u);
    frames(2);
    save("hud_arrow");
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudStatesScreenshot, testing::screen_sizes,
                         testing::screen_size_name);

using HudArrowOutline = HudStatesScreenshot;

TEST_P(HudArrowOutline, TheOutlineIsOneAndAHalfDesignPixelsWide)
{
    // At twice the design size the pen is three pixels wide: along the outline, some two pixels
    // or more across are wholly its dark red, where a hairline would leave one.
    frames(2);
    const auto from = stratum::float_grid_to_world_at_height(stratum::grid_to_float({6, 7}), 0.5f);
    const auto to = stratum::float_grid_to_world_at_height(stratum::grid_to_float({10, 7}), 0.5f);
    const auto arrow = make_arrow(stage->renderers, from, to, 1.5f);
    ASSERT_DOUBLE_EQ(AppSettings.display_scale, 2.0);
    EXPECT_FLOAT_EQ(arrow->outline_pen().GetWidth(), 3.0f);
    frames(2);

    const D3DApplication& application = *D3DApplication::Get();
    const D3DXMATRIX to_clip = application.view * application.projection;
    double length = 0;
    const auto& outline = arrow->shape().outline;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const D3DXVECTOR3 a = D3DXVec3Project(outline[i - 1], application.viewport, to_clip);
        const D3DXVECTOR3 b = D3DXVec3Project(outline[i], application.viewport, to_clip);
        length += std::hypot(b.x - a.x, b.y - a.y);
    }
    ASSERT_GT(length, 200.0);

    int dark_red = 0;
    const auto& view = AppSettings.view_rect;
    for (int y = view.top; y < view.bottom; ++y)
        for (int x = view.left; x < view.right; ++x) {
            const D3DCOLOR c = graphics.pixel(x, y);
            const int red = c >> 16 & 0xFF;
            dark_red += red >= 0x7B && red <= 0x83 && green_of(c) <= 4 && (c & 0xFF) <= 4;
        }
    EXPECT_GT(dark_red, 1.6 * length);
    save("hud_arrow_outline");
}

INSTANTIATE_TEST_SUITE_P(Large, HudArrowOutline,
                         ::testing::Values(testing::screen_size_t{2560, 1440}),
                         testing::screen_size_name);

} // namespace
} // namespace pellmar::Interface
