// Every kind of widget, and a balloon, drawn with the sample's pictures on one screen. With
// WENDREL_SCREENSHOTS set to a folder, each screen is also written there as a PNG, to be looked at.

#include "core/nodes/draw.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/graphics/state_guards.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "ui/balloon.h"
#include "ui/menu2/grid_menu.h"
#include "ui/toolkit.h"
#include "ui/widget/boxes.h"
#include "ui/widget/font_text.h"
#include "ui/widget/image_text.h"
#include "ui/widget/images.h"
#include "ui/widget/menu/menu.h"
#include "ui/widget/panels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace pellmar::widget {
namespace {

namespace palette {
constexpr D3DCOLOR ink = 0xFF1D1B2E;
constexpr D3DCOLOR night = 0xFF26304F;
constexpr D3DCOLOR dusk = 0xFF4A4E7C;
constexpr D3DCOLOR sky = 0xFF8FC7E8;
constexpr D3DCOLOR moss = 0xFF4F7A4A;
constexpr D3DCOLOR leaf = 0xFF9CC46A;
constexpr D3DCOLOR cream = 0xFFFBF1D9;
constexpr D3DCOLOR amber = 0xFFF6C453;
constexpr D3DCOLOR ember = 0xFFF07B3F;
constexpr D3DCOLOR rose = 0xFFE88A9A;
} // namespace palette

struct screen_size_t {
    int width;
    int height;
};

/// Roughly the colour `expected`: each channel within `tolerance`.
::testing::AssertionResult near_colour(D3DCOLOR actual, D3DCOLOR expected, int tolerance = 40)
{
    for (const int shift : {0, 8, 16}) {
        const int a = static_cast<int>(actual >> shift & 0xFF);
        const int e = static_cast<int>(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure()
                   << std::hex << actual << " is not near " << expected;
    }
    return ::testing::AssertionSuccess();
}

class WidgetsGalleryTest : public ::testing::TestWithParam<screen_size_t> {
protected:
    WidgetsGalleryTest() : graphics(GetParam().width, GetParam().height)
    {
        AppSettings = {};
        AppSettings.ScreenWidth = GetParam().width;
        AppSettings.ScreenHeight = GetParam().height;
        AppSettings.fix_display();
    }
    ~WidgetsGalleryTest() override
    {
        ui::release_toolkit();
        AppSettings = {};
    }

    template <class Widget, class... Args>
    Widget& add(Args&&... args)
    {
        auto widget = std::make_shared<Widget>(std::forward<Args>(args)...);
        kept.push_back(widget);
        nodes.push(widget);
        return *widget;
    }

    /// A hillside at dusk, for the widgets to stand on.
    void add_scenery()
    {
        add<gradation_box_t>(RECTF{0, 0, 1280, 720}, directional_t::down, palette::dusk,
                             palette::sky);
        add<solid_box_t>(RECTF{0, 560, 1280, 720}, palette::moss);
        add<line_segment_t>(D3DXVECTOR2{0, 560}, D3DXVECTOR2{1280, 560}, palette::leaf, 3.0f);
    }

    void draw()
    {
        ui::update_toolkit(0.0);
        graphics.clear(palette::ink);
        const graphic::state_guard_t states;
        const draw::context_t context = draw::context_t::for_screen();
        nodes.prepare(context);
        nodes.draw(context);
        DrawBalloons();
    }

    /// The screen pixel of a point of the design screen.
    D3DCOLOR at(float x, float y) const
    {
        const auto& view = AppSettings.view_rect;
        const double scale = AppSettings.display_scale;
        return graphics.pixel(static_cast<int>(view.left + x * scale),
                              static_cast<int>(view.top + y * scale));
    }

    void save(const std::string& name) const
    {
        const char* folder = std::getenv("WENDREL_SCREENSHOTS");
        if (!folder)
            return;
        const std::string size =
            std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
        EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name + "_" + size + ".png"));
    }

    support::virtual_machine_t machine;
    HeadlessGraphics graphics;
    support::sample_files_t sample;
    draw::container_t nodes;
    std::vector<std::shared_ptr<draw::node_t>> kept;
};

TEST_P(WidgetsGalleryTest, EveryKindOfWidgetShowsWithTheSamplesPictures)
{
    add_scenery();

    add<frame_box_t>(RECTF{80, 80, 600, 360});
    auto& title = add<font_text_t>(32, D3DXVECTOR2{340, 120}, palette::cream);
    title.set_text(u"The Lanterns of Wendrel").set_align(align::centre, align::centre);
    title.effect = text_effect::thin_outline;
    auto& icons = add<font_text_t>(24, D3DXVECTOR2{120, 180}, palette::cream);
    icons.set_text(u"{09} Herb  {0b} Tonic  {0d} [f6c453]12 coins[]").set_align(align::left,
                                                                           align::top);
    icons.set_icons(make_user_icon(2110));
    add<solid_gauge_t>(RECTF{120, 250, 420, 266}, directional_t::right, palette::rose)
        .set_value(0.6);
    add<image_box_t>(2101, D3DXVECTOR2{120, 300});
    add<image_gauge_t>(2100, directional_t::right, D3DXVECTOR2{120, 300}).set_value(0.75);
    add<image_text_t>(1, D3DXVECTOR2{500, 300}).set_number(120).set_lead(10);
    add<image_box_t>(2116, D3DXVECTOR2{560, 140}, 1.0, 2.0f);

    add<balloon_box_t>(RECTF{720, 420, 1180, 520});
    auto& note = add<font_text_t>(24, D3DXVECTOR2{950, 470}, palette::ink);
    note.set_text(u"Granny Orla keeps the kettle warm.").set_align(align::centre, align::centre);

    const BalloonPtr balloon = CreateBalloon(
        real_to_int(AppSettings.view_rect.left + 900 * AppSettings.display_scale),
        real_to_int(AppSettings.view_rect.top + 300 * AppSettings.display_scale),
        u"The flame went out!/Let us follow it down.");
    ASSERT_TRUE(balloon);

    draw();
    save("widgets");

    EXPECT_TRUE(near_colour(at(640, 700), palette::moss, 8)) << "the ground";
    EXPECT_TRUE(near_colour(at(200, 258), palette::rose, 8)) << "the solid gauge";
    EXPECT_TRUE(near_colour(at(400, 258), palette::night, 40)) << "beyond its value";
    EXPECT_TRUE(near_colour(at(150, 298), palette::leaf, 60)) << "the image gauge";
    EXPECT_TRUE(near_colour(at(230, 298), palette::night, 40)) << "its empty trough";
    EXPECT_TRUE(near_colour(at(340, 330), palette::night, 30)) << "inside the frame";
    EXPECT_TRUE(near_colour(at(950, 440), palette::cream, 20)) << "the balloon box";
    // The frame's amber rim, just outside its rectangle at the middle of the left edge.
    bool rim = false;
    for (float x = 66; x < 80; x += 0.5f)
        rim |= near_colour(at(x, 220), palette::amber, 40);
    EXPECT_TRUE(rim);
    // The balloon stands above its anchor, in cream.
    EXPECT_TRUE(near_colour(at(900, 270), palette::cream, 20));
}

TEST_P(WidgetsGalleryTest, AWidgetMenuShowsItsFrameCursorBarAndButtons)
{
    add_scenery();
    for (int i = 0; i < 8; ++i)
        add<solid_box_t>(RECTF{300.0f + i * 90, 150, 340.0f + i * 90, 600},
                         i % 2 ? palette::amber : palette::rose);

    frame_box_flag = true;
    auto& menu = add<menu::menu_t>(0, 24, true, D3DXVECTOR2{640, 360}, menu::automatic, 6);
    frame_box_flag = false;
    menu.set_icon_image(u"battle\\bt_icons16");
    menu.set_caption(u"Granny Orla's shop", u"Coins", palette::amber);
    const std::pair<const char16_t*, const char16_t*> wares[] = {
        {u"{09} Mossy herb", u"12"},   {u"{0b} Rose tonic", u"30"},  {u"{01} Wooden sword", u"45"},
        {u"{07} Pot-lid shield", u"40"}, {u"{05} Lantern staff", u"99"}, {u"{08} Amber ring", u"25"},
        {u"{0c} Star candy", u"3"},    {u"{0d} Lucky coin", u"1"}};
    for (const auto& [name, price] : wares)
        menu.add_pair_item(name, price, 0);
    menu.set_close_button();
    menu.set_aux_button(menu::menu_t::slot_t::left, std::make_unique<menu::left_traits_t>(),
                        menu::left_traits_t::images);
    menu.set_aux_button(menu::menu_t::slot_t::right, std::make_unique<menu::right_traits_t>(),
                        menu::right_traits_t::images);
    menu.pending_cursor = 2;

    draw();
    draw(); // The buttons know their group once the registry has seen the menu.
    save("widget_menu");

    const RECTF cells = menu.grid().GetCellsRect();
    const RECTF cursor = menu.grid().GetCellRect({0, 2});
    EXPECT_GT(cells.right - cells.left, 200.0f * AppSettings.display_scale) << "sized to its texts";
    EXPECT_NE(graphics.pixel(static_cast<int>(cursor.left) + 2, static_cast<int>(cursor.top) + 2),
              graphics.pixel(static_cast<int>(cursor.left) + 2,
                             static_cast<int>(cursor.bottom) + 4))
        << "the cursor lights its row";
    // The close button stands on the corner above the caption: a point of its badge.
    const float scale = static_cast<float>(AppSettings.display_scale);
    const float caption_top = cells.top - menu.grid().GetPitch().y;
    const D3DCOLOR on_close = graphics.pixel(static_cast<int>(cells.right + 8 * scale),
                                             static_cast<int>(caption_top - 16 * scale));
    EXPECT_TRUE(near_colour(on_close, 0xFFB5533C, 60)) << std::hex << on_close;
}

INSTANTIATE_TEST_SUITE_P(Screens, WidgetsGalleryTest,
                         ::testing::Values(screen_size_t{1280, 720}, screen_size_t{1024, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace pellmar::widget
