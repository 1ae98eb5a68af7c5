// The curtain of a letterboxed story: its bands close in over the edges of the picture, where the
// player sees them, and open again; a screen without bands has no curtain.

#include "adv/curtain.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "corex/app_settings.h"
#include "support/adv/story_rig.h"
#include "support/device/graphics_fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t background = 0x102030;

/// A 4:3 screen: the 1280 x 720 picture at 0.8, 1024 x 576, with bands of 96 above and below.
class Curtain : public GraphicsTest {
protected:
    Curtain() : GraphicsTest(1024, 768) {}

    void SetUp() override
    {
        AppSettings.ScreenWidth = 1024;
        AppSettings.ScreenHeight = 768;
        AppSettings.fix_display();
        SetAdvBackgroundColor(0xFF000000 | background);
    }

    std::uint32_t at(int x, int y)
    {
        clear(0xFF00FF00);
        AdvEngine::Instance().draw(false);
        return pixel(x, y) & 0xFFFFFF;
    }

    support::story_rig_t rig;
};

TEST_F(Curtain, ClosesOverThePicturesEdgesAndOpensAgain)
{
    constexpr int top = 96, bottom = 96 + 576;
    EXPECT_EQ(at(512, top + 20), background) << "open, the picture shows to its edge";

    AdvCmd_curtain(true, 0.5);
    rig.frames(60);
    // Closed, the bands reach a tenth of the picture's height, 57.6 pixels, into it.
    EXPECT_EQ(at(512, top + 50), 0u);
    EXPECT_EQ(at(512, bottom - 50), 0u);
    EXPECT_EQ(at(512, top + 65), background);
    EXPECT_EQ(at(512, bottom - 65), background);
    EXPECT_EQ(at(20, 384), background) << "no bands beside a picture that fills the width";

    AdvCmd_curtain(false, 0.5);
    rig.frames(15);
    EXPECT_EQ(at(512, top + 20), 0u) << "half open";
    EXPECT_EQ(at(512, top + 40), background);
    rig.frames(30);
    EXPECT_EQ(at(512, top + 20), background);
}

TEST(CurtainBands, LieWhereTheScreenHasBands)
{
    const RECTF tall{0, 96, 1024, 672};
    const RECTF wide{160, 0, 1120, 540};
    const std::vector<RECTF> above_below = CurtainBands(tall, {0, 96}, 1);
    ASSERT_EQ(above_below.size(), 2u);
    EXPECT_FLOAT_EQ(above_below[0].bottom, 96 + 57.6f);
    EXPECT_FLOAT_EQ(above_below[1].top, 672 - 57.6f);

    const std::vector<RECTF> beside = CurtainBands(wide, {160, 0}, 0.5f);
    ASSERT_EQ(beside.size(), 2u);
    EXPECT_FLOAT_EQ(beside[0].right, 160 + 48);
    EXPECT_FLOAT_EQ(beside[1].left, 1120 - 48);
    EXPECT_EQ(beside[0].top, 0);

    EXPECT_TRUE(CurtainBands({0, 0, 1280, 720}, {0, 0}, 1).empty()) << "a 16:9 screen";
    EXPECT_TRUE(CurtainBands(tall, {0, 96}, 0).empty()) << "open";
}

TEST_F(Curtain, HasNoPlaceOnAScreenWithoutBands)
{
    AppSettings.ScreenWidth = 1280;
    AppSettings.ScreenHeight = 720;
    AppSettings.fix_display();
    AdvCmd_curtain(true, 0.5);
    rig.frames(60);
    EXPECT_FALSE(AdvEngineState.curtain);
    EXPECT_EQ(AdvEngineState.curtainShown, 0.0f);
}

} // namespace
