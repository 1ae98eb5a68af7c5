// The layer commands and the layer animator.

#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "corex/app_settings.h"
#include "support/adv/story_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class Layers : public testing::Test {
protected:
    support::story_rig_t rig;
};

TEST_F(Layers, ColourLayersTakeTheirDefaultsAndTheLowBitsOfEachNumber)
{
    AdvCmd_layer(u"", u"", 255, 0, 0, 0, -1, -1, -1);
    const CLayer* bg = AdvLayers.Find(u"BG");
    ASSERT_TRUE(bg);
    EXPECT_EQ(bg->priority, 0);
    EXPECT_EQ(bg->fill, 0xFF000000u);
    EXPECT_EQ(bg->size, (D3DXVECTOR2{1280, 720}));
    EXPECT_EQ(AdvLayers.currentName, u"BG");

    AdvCmd_layer(u"", u"tint", 256, 300, 0, 0, -1, 640.9, -1);
    const CLayer* tint = AdvLayers.Find(u"TINT");
    ASSERT_TRUE(tint) << "names ignore case";
    EXPECT_EQ(tint->fill, 0x002C0000u);
    EXPECT_EQ(tint->priority, 1);
    EXPECT_EQ(tint->size.x, 640);
    EXPECT_EQ(AdvLayers.entries.back().get(), tint) << "drawn over BG";
}

/// Hears what the story tells the title's gallery.
class gallery_t final : public system_menus_t {
public:
    gallery_t() { set_system_menus(this); }
    ~gallery_t() override { set_system_menus(nullptr); }
    void close_all() override {}
    void picture_seen(std::string_view picture) override { seen.emplace_back(picture); }
    std::vector<std::string> seen;
};

TEST_F(Layers, APictureThatAScriptShowsIsSeenInTheGallery)
{
    gallery_t gallery;
    AdvCmd_layer(u"", u"tint", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_layer(u"forest_dawn", u"", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_layer(u"..\\title\\logo", u"logo", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_layer(u"#", u"copy", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_l2d_layer(u"#BG");
    AdvCmd_l2d_layer(u"maren_wave");
    AdvCmd_patch(u"forest_dawn_lit", u"tint", 16, 16);
    EXPECT_EQ(gallery.seen, (std::vector<std::string>{"forest_dawn", "..\\title\\logo",
                                                      "maren_wave", "forest_dawn_lit"}))
        << "a colour layer or another layer's picture is no picture of its own; a patch is";
    EXPECT_EQ(AdvLayers.currentName, u"maren_wave");
}

TEST_F(Layers, AMissingPictureLeavesNoLayerButNamesTheCurrentOne)
{
    AdvCmd_layer(u"", u"scene", 255, 1, 2, 3, 2, -1, -1);
    AdvCmd_layer(u"no_such_picture", u"scene", 255, 0, 0, 0, 2, -1, -1);
    EXPECT_EQ(AdvLayers.Find(u"scene"), nullptr);
    EXPECT_EQ(AdvLayers.currentName, u"scene");
    AdvCmd_layer(u"#", u"copy", 255, 0, 0, 0, -1, -1, -1);
    EXPECT_EQ(AdvLayers.Find(u"copy"), nullptr) << "there is no BG to share";
}

TEST_F(Layers, ClearKeepsWhatItIsAskedToKeep)
{
    for (const char16_t* name : {u"BG", u"a", u"b"})
        AdvCmd_layer(u"", name, 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_clear(u"*BG");
    ASSERT_EQ(AdvLayers.entries.size(), 1u);
    EXPECT_EQ(AdvLayers.entries[0]->name, u"BG");
    SetAdvBackgroundColor(0xFF102030);
    AdvCmd_clear(u"");
    EXPECT_TRUE(AdvLayers.entries.empty());
    EXPECT_EQ(AdvLayers.background, 0xFF000000u);
}

TEST_F(Layers, EffectsRunInTurnOverTheirTimes)
{
    AdvCmd_layer(u"", u"BG", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_effect(4, 0.5, 0, 0, 0, 0, 0, u"BG", 0, 1000);
    AdvanceLayers(0);
    EXPECT_EQ(AdvLayers.Find(u"BG")->alpha, 127) << "an untimed effect is there at once";

    AdvCmd_effect(1, 0.5, 0.25, 0, 0, 0, 0, u"BG", 1.0, 1000);
    AdvCmd_effect(4, 1.0, 0, 0, 0, 0, 0, u"BG", 1.0, 1000);
    CLayer& bg = *AdvLayers.Find(u"BG");
    EXPECT_EQ(AdvCmd_wait(u"BG", 0, false), 2);
    AdvanceLayers(0.5);
    EXPECT_FLOAT_EQ(bg.offset.x, 320);
    EXPECT_FLOAT_EQ(bg.offset.y, 90);
    EXPECT_EQ(bg.alpha, 127) << "the fade waits for the move";
    AdvanceLayers(1.0);
    EXPECT_FLOAT_EQ(bg.offset.x, 640);
    EXPECT_NEAR(bg.alpha, 191, 1) << "the spare half second went to the fade";
    AdvanceLayers(1.0);
    EXPECT_EQ(bg.alpha, 255);
    EXPECT_EQ(AdvCmd_wait(u"BG", 0, false), 1);
}

TEST_F(Layers, AMoveOfTheWindowAndAMoveOfTheViewPartOnALetterboxedScreen)
{
    struct case_t {
        RECT view;
        float scale;
        D3DXVECTOR2 window_move; ///< Where kind 1 leaves the layer, in design pixels.
    };
    // 1280 x 720 whole; 2120 x 1080 with bars of 100 on either side, at 1.5.
    const case_t cases[] = {
        {{0, 0, 1280, 720}, 1.0f, {640, 180}},
        {{100, 0, 2020, 1080}, 1.5f, {640 - 100 / 1.5f, 180}},
        {{0, 60, 1280, 780}, 1.0f, {640, 120}},
    };
    const RECT kept_view = AppSettings.view_rect;
    const double kept_scale = AppSettings.display_scale;
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << c.view.left << "," << c.view.top);
        AppSettings.view_rect = c.view;
        AppSettings.display_scale = c.scale;
        AdvCmd_layer(u"", u"BG", 255, 0, 0, 0, -1, -1, -1);
        AdvCmd_layer(u"", u"other", 255, 0, 0, 0, -1, -1, -1);
        AdvCmd_effect(1, 0.5, 0.25, 0, 0, 0, 0, u"BG", 0, 1000);
        AdvCmd_effect(2, 0.5, 0.25, 0, 0, 0, 0, u"other", 0, 1000);
        AdvanceLayers(0);
        const CLayer& window_moved = *AdvLayers.Find(u"BG");
        const CLayer& view_moved = *AdvLayers.Find(u"other");
        EXPECT_NEAR(window_moved.offset.x, c.window_move.x, 1e-3);
        EXPECT_NEAR(window_moved.offset.y, c.window_move.y, 1e-3);
        EXPECT_NEAR(view_moved.offset.x, 640, 1e-3) << "the view's own fractions";
        EXPECT_NEAR(view_moved.offset.y, 180, 1e-3);
    }
    AppSettings.view_rect = kept_view;
    AppSettings.display_scale = kept_scale;
}

TEST_F(Layers, ARemoveEffectTakesTheLayerAway)
{
    AdvCmd_layer(u"", u"gone", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_effect(10, 0, 0, 0, 0, 0, 0, u"gone", 0, 1000);
    AdvanceLayers(0.1);
    EXPECT_EQ(AdvLayers.Find(u"gone"), nullptr);
}

TEST_F(Layers, APlayedWaitTakesATimeBetweenItsBoundsWhicheverComesFirst)
{
    AdvCmd_layer(u"", u"eyes", 255, 0, 0, 0, -1, -1, -1);
    AdvCmd_setanime("blink", "w500-1500w1500-500w700", u"eyes");
    std::vector<double> first;
    for (int play = 0; play < 8; ++play) {
        AdvCmd_playanime("blink", u"eyes");
        const CLayer* layer = AdvLayers.Find(u"eyes");
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->playing.size(), 3u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_GE(layer->playing[i].duration, 0.5);
            EXPECT_LT(layer->playing[i].duration, 1.5);
        }
        EXPECT_DOUBLE_EQ(layer->playing[2].duration, 0.7);
        first.push_back(layer->playing[1].duration);
    }
    EXPECT_NE(std::ranges::count(first, 1.0), 8) << "a wait written high to low is drawn too";
}

TEST(LayerAnimation, TheNotationGivesPagesWaitsAndNames)
{
    const auto steps = ParseLayerAnimation("p3-1w500-1500S200p7a[eyes,mouth]a[x]");
    ASSERT_EQ(steps.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(steps[i].kind, LayerStep::page);
        EXPECT_EQ(steps[i].pageNumber, 3 - i);
        EXPECT_DOUBLE_EQ(steps[i].duration, 0.1);
    }
    EXPECT_EQ(steps[3].kind, LayerStep::wait);
    EXPECT_DOUBLE_EQ(steps[3].minWait, 0.5);
    EXPECT_DOUBLE_EQ(steps[3].maxWait, 1.5);
    EXPECT_DOUBLE_EQ(steps[3].duration, 1.0);
    EXPECT_EQ(steps[4].pageNumber, 7);
    EXPECT_DOUBLE_EQ(steps[4].duration, 0.2);
    EXPECT_EQ(steps[5].nameList, (std::vector<std::string>{"eyes", "mouth", "x"}))
        << "a list after a list joins it";

    const auto fromNothing = ParseLayerAnimation("p-2");
    ASSERT_EQ(fromNothing.size(), 2u) << "an empty list counts from page 0";
    EXPECT_EQ(fromNothing[1].pageNumber, 2);
    EXPECT_EQ(ParseLayerAnimation("w300w").back().minWait, 0.3) << "a bare w repeats the last";
}

} // namespace
