// The blurred backdrop, drawn over a hard edge between black and white.

#include "ui/menu2/bokeh.h"

#include "core/nodes/draw.h"
#include "corex/app_settings.h"
#include "device/graphics/state_guards.h"
#include "support/corex/game_files.h"
#include "support/ui/screen_fixture.h"
#include "ui/widget/boxes.h"
#include "ui/widget/panels.h"

#include <gtest/gtest.h>

namespace menu2 {
namespace {

int grey(D3DCOLOR colour)
{
    return static_cast<int>(colour >> 8 & 0xFF);
}

class BokehTest : public support::ScreenTest {
protected:
    /// White, with the left half black.
    void draw_edge()
    {
        graphics.clear(0xFFFFFFFF);
        const pellmar::graphic::state_guard_t states;
        const pellmar::draw::context_t context = pellmar::draw::context_t::for_screen();
        pellmar::widget::solid_box_t black(RECTF{0, 0, 640, 720}, 0xFF000000);
        black.prepare(context);
        black.draw(context);
    }
};

TEST_F(BokehTest, ItSoftensAndDarkensOnlyWhatLiesUnderItsRectangle)
{
    draw_edge();
    ASSERT_EQ(grey(graphics.pixel(639, 360)), 0);
    ASSERT_EQ(grey(graphics.pixel(640, 360)), 255);

    std::shared_ptr<bokeh_t> slot;
    ASSERT_TRUE(bokeh_t::Attach(slot, RECT{560, 300, 720, 420}, 1.0f));
    ASSERT_TRUE(slot);

    EXPECT_LT(grey(graphics.pixel(580, 360)), 8) << "black stays black";
    const int white = grey(graphics.pixel(700, 360));
    EXPECT_GT(white, 0xB2) << "the darkened copy, lightened again by the smearing taps";
    EXPECT_LT(white, 250) << "darkened";
    // Each side of the edge takes some of the other.
    EXPECT_GT(grey(graphics.pixel(638, 360)), 30);
    EXPECT_LT(grey(graphics.pixel(641, 360)), white - 30);
    EXPECT_LT(grey(graphics.pixel(638, 360)), grey(graphics.pixel(641, 360)));

    EXPECT_EQ(grey(graphics.pixel(724, 360)), 255) << "beside the rectangle nothing changes";
    EXPECT_EQ(grey(graphics.pixel(640, 296)), 255);
    EXPECT_EQ(grey(graphics.pixel(640, 424)), 255);
}

TEST_F(BokehTest, ABackdropOffTheScreenDrawsNothing)
{
    draw_edge();
    std::shared_ptr<bokeh_t> slot;
    EXPECT_FALSE(bokeh_t::Attach(slot, RECT{1300, 100, 1400, 200}, 1.0f));
    EXPECT_FALSE(bokeh_t::Attach(slot, RECT{100, 100, 101, 200}, 1.0f)) << "too thin";
    EXPECT_EQ(grey(graphics.pixel(100, 100)), 0);
}

TEST_F(BokehTest, ABalloonBoxBlursBehindItAtTwiceItsOpacity)
{
    const support::sample_files_t sample; // The balloon's frame.
    // The backdrop reaches 12 pixels beyond the box, over the edge between black and white.
    const RECTF box{648, 300, 848, 400};
    const RECT backdrop{636, 288, 860, 412};
    const auto row = [this] {
        std::vector<int> greys;
        for (int x = 630; x < 700; ++x)
            greys.push_back(grey(graphics.pixel(x, 350)));
        return greys;
    };
    const auto draw_balloon = [&](double opacity, bool blurred) {
        pellmar::widget::balloon_box_t balloon(box);
        balloon.set_backdrop(blurred);
        pellmar::draw::context_t context = pellmar::draw::context_t::for_screen();
        context.opacity = opacity;
        const pellmar::graphic::state_guard_t states;
        balloon.prepare(context);
        balloon.draw(context);
    };
    std::vector<std::vector<int>> shown;
    for (const double opacity : {0.5, 1.0}) {
        draw_edge();
        std::shared_ptr<bokeh_t> slot;
        ASSERT_TRUE(bokeh_t::Attach(slot, backdrop, static_cast<float>(2.0 * opacity)));
        draw_balloon(opacity, false);
        shown.push_back(row());

        draw_edge();
        draw_balloon(opacity, true);
        EXPECT_EQ(row(), shown.back()) << opacity;
    }
    EXPECT_NE(shown[0], shown[1]) << "a half-clear balloon differs from a full one";
}

} // namespace
} // namespace menu2
