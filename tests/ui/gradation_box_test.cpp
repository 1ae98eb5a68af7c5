// The gradient box: its band on the edge that its direction names, drawn on a headless device.

#include "ui/widget/boxes.h"

#include "core/nodes/draw.h"
#include "corex/app_settings.h"
#include "device/graphics/state_guards.h"
#include "support/ui/screen_fixture.h"

#include <gtest/gtest.h>

namespace pellmar::widget {
namespace {

constexpr D3DCOLOR grey = 0xFF808080;

int red(D3DCOLOR colour)
{
    return static_cast<int>(colour >> 16 & 0xFF);
}

class GradationBoxTest : public support::ScreenTest {
protected:
    /// The red of the pixels at the top, the middle and the bottom of the box once it is drawn on
    /// grey.
    std::array<int, 3> drawn(gradation_box_t& box)
    {
        graphics.clear(grey);
        const graphic::state_guard_t states;
        const draw::context_t context = draw::context_t::for_screen();
        box.prepare(context);
        box.draw(context);
        return {red(graphics.pixel(200, 101)), red(graphics.pixel(200, 172)),
                red(graphics.pixel(200, 242))};
    }

};

TEST_F(GradationBoxTest, TheBandFollowsTheDirectionAndOneThatNamesNoEdgeKeepsTheLastLayout)
{
    // White, fading to black on its edge.
    gradation_box_t box(RECTF{100, 100, 300, 244}, directional_t::up, 0xFFFFFFFF, 0xFF000000,
                        1.0, 24.0f);
    const auto up = drawn(box);
    EXPECT_LT(up[0], 0x20) << "the band at the top";
    EXPECT_EQ(up[1], 0xFF);
    EXPECT_EQ(up[2], 0xFF);

    box.set_dir(directional_t::down);
    const auto down = drawn(box);
    EXPECT_EQ(down[0], 0xFF);
    EXPECT_EQ(down[1], 0xFF);
    EXPECT_LT(down[2], 0x20) << "the band moves to the bottom";

    box.set_dir(static_cast<directional_t>(7));
    EXPECT_EQ(drawn(box), down) << "no edge of its own: the box stays as it was laid out";

    gradation_box_t edgeless(RECTF{100, 100, 300, 244}, static_cast<directional_t>(4), 0xFFFFFFFF,
                             0xFF000000, 1.0, 24.0f);
    EXPECT_EQ(drawn(edgeless), (std::array{0x80, 0x80, 0x80})) << "never laid out: nothing shows";
}

} // namespace
} // namespace pellmar::widget
