// A page of text as players see it: two scripts, colour tags, an icon and an outline, drawn by
// the headless host and by a real window. Set WENDREL_SPECIMEN to a file name to keep the picture.

#include "device/font/font.h"
#include "device/graphics/application.h"
#include "device/graphics/state_guards.h"
#include "platform/host/desktop_host.h"
#include "platform/host/host.h"
#include "support/device/graphics_fixture.h"

#include <cstdlib>

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 160;
constexpr D3DCOLOR kInk = 0xFF1D1B2E;
constexpr D3DCOLOR kAmber = 0xFFF6C453;
constexpr D3DCOLOR kTeal = 0xFF2F8A8A;
constexpr D3DCOLOR kCream = 0xFFFBF1D9;
constexpr D3DCOLOR kSky = 0xFF8FC7E8;

constexpr std::u16string_view kLines[] = {
    u"The [f6c453]lanterns[] of {01} Wendrel",
    u"[2f8a8a]灯の村[]へようこそ、マレン！",
};

/// One icon: a cream disc on ink.
std::shared_ptr<D3DFont_UserIcon> lantern_icon(const HeadlessGraphics* graphics)
{
    constexpr int kCell = 32;
    platform::Image image(2 * kCell, kCell, 0);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const int dx = x - kCell / 2, dy = y - kCell / 2;
            image.at(kCell + x, y) = dx * dx + dy * dy < 13 * 13 ? kCream : kInk;
        }
    auto sheet = std::make_shared<D3DFont_UserIcon>();
    sheet->texture = graphics->make_texture(image);
    sheet->columns = 2;
    sheet->cellSize = kCell;
    return sheet;
}

/// Draws the page on the present device and returns its back buffer.
platform::Image draw_specimen(const HeadlessGraphics& graphics)
{
    D3DFont::SDesc desc{};
    desc.lf.set_face(u"Noto Sans");
    desc.lf.lfHeight = 30;
    desc.lf.lfCharSet = DEFAULT_CHARSET;
    desc.flags = FontDesc::proportional;
    std::shared_ptr<D3DFont> font;
    EXPECT_EQ(D3DFont::Acquire(font, desc), S_OK);
    font->userIcon = lantern_icon(&graphics);

    // An outline is the text in ink, once around each neighbouring pixel, under the text itself.
    const D3DXVECTOR2 ring[] = {{-2, 0}, {2, 0}, {0, -2}, {0, 2},
                                {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
    graphics.clear(kSky);
    const pellmar::graphic::state_guard_t states;
    for (int line = 0; line < 2; ++line) {
        const int y = 30 + line * 60;
        font->color = kInk;
        font->drawFlags = D3DFont::kIgnoreColorTags | D3DFont::kHideIcons;
        EXPECT_EQ(font->Draw(20, y, ring, kLines[line]), S_OK);
        font->color = kCream;
        font->drawFlags = 0;
        EXPECT_EQ(font->Draw(20, y, kLines[line]), S_OK);
    }
    return graphics.frame();
}

TEST(TextSpecimen, ShowsBothScriptsInTheirColoursWithIconAndOutline)
{
    const HeadlessGraphics graphics(kWidth, kHeight);
    const platform::Image page = draw_specimen(graphics);
    if (const char* keep = std::getenv("WENDREL_SPECIMEN")) {
        EXPECT_TRUE(graphics.save_png(keep));
    }

    const auto count_in = [&](D3DCOLOR colour, int top, int bottom) {
        int found = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x)
                found += page.at(x, y) == colour;
        return found;
    };
    for (const auto& [top, bottom] : {std::pair(20, 75), std::pair(80, 135)}) {
        EXPECT_GT(count_in(kCream, top, bottom), 200) << top;
        EXPECT_GT(count_in(kInk, top, bottom), 200) << "the outline, " << top;
    }
    EXPECT_GT(count_in(kAmber, 20, 75), 100) << "a colour tag";
    EXPECT_GT(count_in(kTeal, 80, 135), 100) << "a colour tag over CJK";
    EXPECT_EQ(count_in(kCream, 0, 20) + count_in(kCream, 135, kHeight), 0);
}

TEST(TextSpecimen, ARealWindowShowsTheSamePicture)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display to open a window on";
    // Before anything else starts Qt without a display.
    const std::unique_ptr<platform::Host> host = platform::make_desktop_host();
    platform::Image headless;
    {
        const HeadlessGraphics graphics(kWidth, kHeight);
        headless = draw_specimen(graphics);
    }

    std::string error;
    ASSERT_TRUE(host->create_window({.title = u"Text specimen", .width = kWidth,
                                     .height = kHeight}, error))
        << error;
    platform::GraphicsContext* const context = host->graphics_context(error);
    ASSERT_TRUE(context) << error;
    const HeadlessGraphics graphics(*context, kWidth, kHeight);
    EXPECT_EQ(draw_specimen(graphics).pixels, headless.pixels);
    for (int frame = 0; frame < 90; ++frame) {
        while (host->take_message(false)) {
        }
        EXPECT_EQ(D3DApplication::Present(), S_OK);
        D3DApp::Device().BeginScene();
    }
}

} // namespace
