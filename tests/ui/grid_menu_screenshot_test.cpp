// Two grid menus over a dusky backdrop, drawn with the sample's pictures at two screen shapes. With
// WENDREL_SCREENSHOTS set to a folder, each screen is also written there as a PNG, to be looked at.

#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "device/graphics/screen_quad.h"
#include "device/graphics/state_guards.h"
#include "support/corex/game_files.h"
#include "support/corex/virtual_machine.h"
#include "support/device/graphics_fixture.h"
#include "ui/menu2/frame_resources.h"
#include "ui/menu2/grid_menu.h"
#include "ui/menu2/widgets.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using menu2::CMenu2;
using menu2::CMenu2Item;
namespace item_flag = menu2::item_flag;

constexpr D3DCOLOR kSky = 0xFF26304F;
constexpr D3DCOLOR kDusk = 0xFF4A4E7C;
constexpr D3DCOLOR kCream = 0xFFFBF1D9;
constexpr D3DCOLOR kAmber = 0xFFF6C453;
constexpr D3DCOLOR kLeaf = 0xFF9CC46A;

struct Screen {
    int width;
    int height;
};

struct Entry {
    const char16_t* name;
    int held;
};

constexpr Entry kSatchel[] = {
    {u"Honey bread", 4},   {u"Lantern oil", 2},   {u"Moss tea", 7},     {u"Pine resin", 1},
    {u"Silver thread", 3}, {u"River stone", 12},  {u"Owl feather", 1},  {u"Rope", 2},
    {u"Map of the glen", 1}, {u"Chalk", 5},       {u"Apple", 9},        {u"Wool scarf", 1},
    {u"Tin whistle", 1},   {u"Sunflower seeds", 20},
};

std::u16string count_text(int held)
{
    std::u16string text = u"x";
    for (const char digit : std::to_string(held))
        text += static_cast<char16_t>(digit);
    return text + u"  ";
}

D3DCOLOR blend(D3DCOLOR from, D3DCOLOR to, float share)
{
    D3DCOLOR result = 0xFF000000;
    for (const int shift : {0, 8, 16}) {
        const float a = static_cast<float>(from >> shift & 0xFF);
        const float b = static_cast<float>(to >> shift & 0xFF);
        result |= static_cast<D3DCOLOR>(a + (b - a) * share) << shift;
    }
    return result;
}

class GridMenuScreenshotTest : public testing::TestWithParam<Screen> {
protected:
    GridMenuScreenshotTest() : graphics(GetParam().width, GetParam().height)
    {
        AppSettings = {};
        AppSettings.ScreenWidth = GetParam().width;
        AppSettings.ScreenHeight = GetParam().height;
        AppSettings.fix_display();
        menu2::CWidgets::Instance().Reset();
        ui::start_toolkit();
    }

    ~GridMenuScreenshotTest() override
    {
        menus_.clear();
        ui::release_toolkit();
    }

    float scale() const { return static_cast<float>(AppSettings.display_scale); }

    void draw_backdrop() const
    {
        const Screen screen = GetParam();
        constexpr int kBands = 24;
        const pellmar::graphic::state_guard_t states;
        for (int band = 0; band < kBands; ++band) {
            const RECTF rect{0, screen.height * band / float(kBands), float(screen.width),
                             screen.height * (band + 1) / float(kBands)};
            D3D_ColorFill(&rect, blend(kSky, kDusk, band / float(kBands - 1)));
        }
    }

    void frame()
    {
        machine_.advance(1.0 / 60);
        ui::update_toolkit(1.0 / 60);
        draw_backdrop();
        ui::draw_toolkit();
    }

    /// The satchel: names and counts, with a heading, of which nine rows show.
    std::shared_ptr<CMenu2> make_satchel()
    {
        const float s = scale();
        auto menu = std::make_shared<CMenu2>(
            D3DXVECTOR2(std::round(GetParam().width * 0.5f - 120 * s), std::round(150 * s)),
            D3DXVECTOR2(std::round(420 * s), menu2::kAuto));
        menu->SetFontSpec(real_to_int(std::round(24 * s)), font_role_t::menu);
        menu->SetColumnCount(2);
        menu->SetWrap(false, true);
        menu->SetColumnHead(CMenu2Item(0, u"  Satchel", kAmber, {}), 0);
        menu->SetColumnHead(CMenu2Item(item_flag::right, u"Held  ", kAmber, {}), 1);
        for (const Entry& entry : kSatchel) {
            menu->SetBuildColumn(0);
            menu->Append(CMenu2Item(0, u"  " + std::u16string(entry.name), kCream, entry.held));
            menu->SetBuildColumn(1);
            menu->Append(CMenu2Item(item_flag::right | item_flag::skipped, count_text(entry.held),
                                    kLeaf, {}));
        }
        menu->SetBuildColumn(0);
        const float line = menu->GetPitch().y;
        menu->SetSize({menu->GetSize().x, line * 10});
        menu->SetCursorAt(0, 5);
        menu->SetScrollXY(0, line * 2);
        menus_.push_back(menu);
        return menu;
    }

    std::shared_ptr<CMenu2> make_commands()
    {
        const float s = scale();
        auto menu = std::make_shared<CMenu2>(
            D3DXVECTOR2(std::round(GetParam().width * 0.5f - 330 * s), std::round(150 * s)));
        menu->SetFontSpec(real_to_int(std::round(24 * s)), font_role_t::menu);
        for (const char16_t* command : {u"  Use  ", u"  Sort  ", u"  Give  ", u"  Close  "})
            menu->Append(CMenu2Item(item_flag::centre, command, kCream, {}));
        menus_.push_back(menu);
        return menu;
    }

    void save(const std::string& name) const
    {
        if (const char* folder = std::getenv("WENDREL_SCREENSHOTS")) {
            EXPECT_TRUE(graphics.save_png(std::string(folder) + "/" + name));
        }
    }

    support::virtual_machine_t machine_;
    support::sample_files_t sample_;
    HeadlessGraphics graphics;
    std::vector<std::shared_ptr<CMenu2>> menus_;
};

int brightness(D3DCOLOR colour)
{
    return static_cast<int>((colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF));
}

TEST_P(GridMenuScreenshotTest, TwoMenusOverABackdrop)
{
    const auto commands = make_commands();
    const auto satchel = make_satchel();
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_TRUE(satchel->IsFront());
    const std::string size = std::to_string(GetParam().width) + "x" +
                             std::to_string(GetParam().height);
    save("grid_menu_" + size + ".png");

    // The cursor box lights the start of its row, which the text leaves blank.
    const RECTF cursor = satchel->GetCellRect(satchel->GetCursorCell());
    const RECTF below = satchel->GetCellRect({0, satchel->GetCursorCell().y + 1});
    const int y_in = real_to_int((cursor.top + cursor.bottom) / 2);
    const int y_below = real_to_int((below.top + below.bottom) / 2);
    const int x = real_to_int(cursor.left + 3);
    EXPECT_GT((graphics.pixel(x, y_in) & 0xFF) - (graphics.pixel(x, y_below) & 0xFF), 0x30);

    // Every shown row has its text.
    const platform::Image picture = graphics.frame();
    const auto lit_in = [&](const RECTF& rect) {
        int lit = 0;
        for (int py = real_to_int(rect.top); py < real_to_int(rect.bottom); ++py)
            for (int px = real_to_int(rect.left); px < real_to_int(rect.right); ++px)
                lit += brightness(picture.at(px, py)) > 600;
        return lit;
    };
    for (int row = 2; row < 11; ++row)
        EXPECT_GT(lit_in(satchel->GetCellRect({0, row})), 10) << "row " << row;

    // With the sample's frame, the menu stands on its fill.
    if (menu2::GetFrameTexture(menu2::FramePicture::fill)) {
        const RECTF cells = satchel->GetCellsRect();
        const D3DCOLOR inside = graphics.pixel(real_to_int(cells.right - 4), real_to_int(cells.bottom - 4));
        const D3DCOLOR outside = graphics.pixel(real_to_int(cells.right + 60), real_to_int(cells.bottom - 4));
        EXPECT_NE(inside, outside);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GridMenuScreenshotTest,
                         testing::Values(Screen{1280, 720}, Screen{1024, 768}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
