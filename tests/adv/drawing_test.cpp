// What the engine draws: layers by priority, a window that looks the same whether it is drawn
// afresh or from its picture, and a layer that comes in through its rule picture.

#include "adv/choice_menu.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/links.h"
#include "adv/message_window.h"
#include "adv/sprite/scenario_sprite.h"
#include "adv/sprite/sprite_file.h"
#include "corex/app_settings.h"
#include "device/graphics/texture.h"
#include "platform/host/host.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "support/platform/pixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// A sprite file of one picture of one colour, centred on the sprite's place, with one
/// animation that shows it.
void add_plain_sprite(support::test_files_t& files, std::u16string_view name, int width, int height,
                      std::uint32_t colour, std::string_view animation,
                      std::vector<SpritePointList> points = {})
{
    const std::u16string picture = std::u16string(name) + u".png";
    files.add(u"sprite\\" + picture,
              platform::EncodeImage(platform::Image(width, height, colour),
                                    platform::ImageFileFormat::Png));
    SpriteFile file;
    file.textures = {{std::string(picture.begin(), picture.end()), SpriteBlend::kMain}};
    SpriteCell cell;
    cell.pattern = 1;
    cell.source = {0, 0, width, height};
    cell.offset = {-width / 2, -height / 2};
    file.cells = {cell};
    file.animations = {{std::string(animation), "p1"}};
    file.pointLists = std::move(points);
    files.add(u"sprite\\" + std::u16string(name) + u".spr", WriteSpriteFile(file));
}

class StoryDrawing : public GraphicsTest {
protected:
    StoryDrawing() : GraphicsTest(1280, 720) {}

    void draw()
    {
        clear(0xFF00FF00);
        AdvEngine::Instance().draw(false);
    }

    /// The largest difference of any channel between two frames.
    static int difference(const platform::Image& a, const platform::Image& b)
    {
        int most = 0;
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            for (int shift = 0; shift < 24; shift += 8)
                most = std::max(most, std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                               static_cast<int>((b.pixels[i] >> shift) & 0xFF)));
        return most;
    }

    support::story_rig_t rig;
};

TEST_F(StoryDrawing, LayersStackByPriorityOverTheBackground)
{
    SetAdvBackgroundColor(0xFF102030);
    AdvCmd_layer(u"", u"top", 255, 255, 0, 0, 5, 100, 100);
    AdvCmd_layer(u"", u"under", 255, 0, 0, 255, 2, 200, 200);
    draw();
    EXPECT_EQ(pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(pixel(150, 150) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(pixel(640, 600) & 0xFFFFFF, 0x102030u) << "the background, not what was there";

    AdvCmd_effect(4, 0.5, 0, 0, 0, 0, 0, u"top", 0, 1000);
    AdvanceLayers(0);
    draw();
    const D3DCOLOR half = pixel(50, 50);
    EXPECT_NEAR((half >> 16) & 0xFF, 128, 2);
    EXPECT_NEAR(half & 0xFF, 127, 2) << "half of it shows through";
}

TEST_F(StoryDrawing, ASettledWindowLooksAsItDidWhenItWasDrawnAfresh)
{
    AppSettings.TextSpeed = 12;
    AdvCmd_layer(u"", u"BG", 255, 123, 160, 90, 0, -1, -1);
    AdvCmd_name(u"Ada");
    AdvCmd_text(u"A line of [f6c453]text[] with {ruby/reading} in it.");
    AdvCmd_page(-1, false, 0);
    AdvEngine::Instance().update(0.01); // fading in: drawn afresh
    MessageWindowRecords.window().fade = 1;
    MessageWindowRecords.window().cursorShown = false;
    AdvEngine::Instance().update(0);
    MessageWindowRecords.window().fade = 0.999f; // all but settled: still drawn afresh
    draw();
    const platform::Image fresh = frame();
    MessageWindowRecords.window().fade = 1;
    draw();
    draw(); // the second frame comes from the picture
    EXPECT_LE(difference(fresh, frame()), 3);
    EXPECT_NE(pixel(200, 560), pixel(640, 100)) << "the window is there";
}

TEST_F(StoryDrawing, TheScriptsSwitchesPlaceOrHideTheWaitCursor)
{
    AdvCmd_text(u"Hi.");
    AdvCmd_page(-1, false, 0);
    MessageWindowRecord& window = MessageWindowRecords.window();
    AdvEngine::Instance().update(0.01);
    MessageWindowRecords.Complete();
    window.fade = 1;
    ASSERT_TRUE(window.cursorShown);
    const auto amber = [](const platform::Image& shot, int left, int top, int right, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                count += (shot.at(x, y) & 0xFFFFFF) == 0xF6C453;
        return count;
    };
    struct Case {
        bool shown, atTextEnd, hidden;
        bool atEnd, inCorner;
    };
    // The lower window's text area runs from (140, 518) to (1150, 690).
    for (const Case c : {Case{true, true, false, true, false}, Case{true, false, false, false, true},
                         Case{true, true, true, false, false},
                         Case{false, true, false, false, false}}) {
        AdvEngineMarks.waitCursor[0] = c.shown;
        AdvEngineMarks.waitCursor[1] = c.atTextEnd;
        AdvEngineMarks.waitCursor[2] = c.hidden;
        draw();
        const platform::Image shot = frame();
        const std::string label =
            ::testing::PrintToString(std::array{c.shown, c.atTextEnd, c.hidden});
        EXPECT_EQ(amber(shot, 140, 519, 700, 575) > 0, c.atEnd) << label;
        EXPECT_EQ(amber(shot, 1110, 630, 1160, 690) > 0, c.inCorner) << label;
    }
}

TEST_F(StoryDrawing, AGameWithAWaitCursorSpriteWaitsWithItInstead)
{
    support::test_files_t files;
    add_plain_sprite(files, u"zuvo", 4, 4, 0xFFFF0000, "wait");

    AdvCmd_text(u"Hi.");
    AdvCmd_page(-1, false, 0);
    AdvEngine::Instance().update(0.01);
    MessageWindowRecords.Complete();
    MessageWindowRecords.window().fade = 1;
    draw();
    const platform::Image shot = frame();
    int red = 0;
    int amber = 0;
    for (int y = 519; y < 575; ++y) {
        for (int x = 140; x < 700; ++x) {
            red += (shot.at(x, y) & 0xFFFFFF) == 0xFF0000;
            amber += (shot.at(x, y) & 0xFFFFFF) == 0xF6C453;
        }
    }
    EXPECT_EQ(red, 16) << "the sprite's one cell, after the text";
    EXPECT_EQ(amber, 0) << "and not the drawn cursor";
}

TEST_F(StoryDrawing, ARuleBringsTheNewPictureInFromItsDarkSide)
{
    support::sample_files_t sample;
    AdvCmd_layer(u"", u"BG", 255, 0, 0, 255, 0, -1, -1);
    AdvCmd_layer(u"story_well", u"BG", 255, 255, 255, 255, 0, -1, -1);
    AdvCmd_trans(u"BG", u"wipe", 1.0f);
    ASSERT_TRUE(AdvLayers.Find(u"BG")->transition.running());
    AdvanceLayers(0.5);
    draw();
    EXPECT_NE(pixel(20, 20) & 0xFFFFFF, 0x0000FFu) << "the left has the new picture";
    EXPECT_EQ(pixel(1260, 700) & 0xFFFFFF, 0x0000FFu) << "the right still the old one";
    AdvanceLayers(1.0);
    draw();
    EXPECT_NE(pixel(1260, 700) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(AdvLayers.Find(u"BG")->outgoing, nullptr) << "the old one goes when it is done";
}

TEST_F(StoryDrawing, ASpriteComesInThroughItsRuleToo)
{
    support::sample_files_t sample;
    support::test_files_t files;
    add_plain_sprite(files, u"block", 200, 100, 0xFFFF0000, "show");

    AdvCmd_sprite(u"block", u"S", 0.5, 0.5, "show", false);
    ASSERT_TRUE(AdvLayers.Find(u"S"));
    AdvCmd_trans(u"S", u"wipe", 1.0f);
    ASSERT_TRUE(AdvLayers.Find(u"S")->transition.running());
    constexpr D3DCOLOR red = 0xFF0000;
    AdvanceLayers(0.5);
    draw();
    EXPECT_EQ(pixel(555, 360) & 0xFFFFFF, red) << "the rule's dark side shows the sprite";
    EXPECT_NE(pixel(725, 360) & 0xFFFFFF, red) << "its light side not yet";
    AdvanceLayers(1.0);
    draw();
    EXPECT_EQ(pixel(725, 360) & 0xFFFFFF, red);
}

TEST_F(StoryDrawing, ASpriteWhoseLayerIsFadedOutIsNotDrawn)
{
    support::test_files_t files;
    add_plain_sprite(files, u"block", 200, 100, 0xFFFF0000, "show");
    for (const bool loop : {false, true}) {
        AdvCmd_sprite(u"block", u"S", 0.5, 0.5, "show", loop);
        CLayer* layer = AdvLayers.Find(u"S");
        ASSERT_TRUE(layer);
        draw();
        EXPECT_EQ(pixel(640, 360) & 0xFFFFFF, 0xFF0000u) << "loop " << loop;
        layer->alpha = 0;
        ISprite::UpdateAll(0);
        draw();
        CSprite::DrawPending(); // what the frame draws over the top process
        EXPECT_NE(pixel(640, 360) & 0xFFFFFF, 0xFF0000u) << "loop " << loop << ": gone with its layer";
    }
}

TEST_F(StoryDrawing, MakingALinkEndsAnEarlierWaitForOne)
{
    support::test_files_t files;
    add_plain_sprite(files, u"door", 64, 64, 0xFF806040, "idle");
    AdvCmd_sprite(u"door", u"door", 0.25, 0.25, "idle", false);
    const std::string_view states[5] = {"idle", "", "", "", ""};
    AdvCmd_setlink(u"door", 3, states);
    AdvCmd_startlink(true, u"door", u"");
    ASSERT_TRUE(AdvEngineState.linksActive && AdvEngineState.linkWait);
    AdvCmd_setlink(u"door", 4, states);
    EXPECT_FALSE(AdvEngineState.linksActive);
    EXPECT_FALSE(AdvEngineState.linkWait) << "both link flags are cleared";
    ClearLinks();
}

TEST_F(StoryDrawing, ALinkIsKnownByItsNameInAnyCaseWhileItIsListed)
{
    support::test_files_t files;
    add_plain_sprite(files, u"door", 64, 64, 0xFF806040, "idle");
    AdvCmd_sprite(u"door", u"door", 0.25, 0.25, "idle", false);
    const std::string_view states[5] = {"idle", "", "", "", ""};
    AdvCmd_setlink(u"door", 3, states);
    EXPECT_TRUE(HasLink(u"DOOR"));
    EXPECT_FALSE(HasLink(u"do")) << "the whole name";
    AdvLayers.Remove(u"door");
    EXPECT_TRUE(HasLink(u"door")) << "the link stands until the links are cleared";
    ClearLinks();
    EXPECT_FALSE(HasLink(u"door"));
    EXPECT_FALSE(HasLink(u""));
}

TEST_F(StoryDrawing, AWaitForALinkMovesThePointerOnlyWhereThePlayerLetsItMove)
{
    support::test_files_t files;
    add_plain_sprite(files, u"door", 64, 64, 0xFF806040, "idle");
    AdvCmd_sprite(u"door", u"door", 0.25, 0.25, "idle", false);
    ASSERT_TRUE(AdvLayers.Find(u"door"));
    ASSERT_TRUE(platform::has_host());
    const std::string_view states[5] = {"idle", "", "", "", ""};
    for (const int moves : {1, 0}) {
        AppSettings.CursorAutoMove = moves;
        platform::host().set_pointer_position({7, 9});
        AdvCmd_setlink(u"door", 3, states);
        AdvCmd_startlink(false, u"door", u"");
        const POINT at = platform::host().pointer_position();
        EXPECT_EQ(at.x != 7 || at.y != 9, moves == 1) << "automatic moves " << moves;
        ClearLinks();
    }
}

TEST_F(StoryDrawing, AWaitForALinkPutsThePointerOnTheLinksArea)
{
    support::test_files_t files;
    // A mark, which is no area, and then the rectangle that the link is clicked in.
    add_plain_sprite(files, u"gate", 64, 64, 0xFF806040, "idle",
                     {{{30, 30}}, {{-20, -20}, {12, 8}}});
    AdvCmd_sprite(u"gate", u"gate", 0.25, 0.25, "idle", false);
    ASSERT_TRUE(AdvLayers.Find(u"gate"));
    AppSettings.CursorAutoMove = 1;
    const std::string_view states[5] = {"idle", "", "", "", ""};
    AdvCmd_setlink(u"gate", 3, states);
    AdvCmd_startlink(false, u"gate", u"");
    const POINT at = platform::host().pointer_position();
    EXPECT_EQ(at.x, 320 - 4) << "the middle of the rectangle, not the sprite's origin";
    EXPECT_EQ(at.y, 180 - 6);
    ClearLinks();
}

TEST_F(StoryDrawing, AListTooLongForTheRoomAboveTheMessageWindowDrawsItsRowsCloser)
{
    MessageWindowRecord& window = MessageWindowRecords.window();
    window.visible = true;
    window.look.frame = {80, 500, 1200, 696};
    for (const int count : {3, 12}) {
        CSelectMenu& menu = *NewSelectMenu(nullptr);
        for (int i = 0; i < count; ++i)
            menu.AddChoice(u"A place of the yard", i, 0, 0xFFFFFFFF, u"", 0);
        menu.Run(0, false);
        EXPECT_GE(menu.frame.top, 8) << count;
        EXPECT_LE(menu.frame.bottom, 470) << count << ": clear of the window and its name plate";
        EXPECT_EQ(menu.itemHeight < 40, count == 12) << "a short list keeps its rows";
        RECT last;
        ASSERT_TRUE(menu.GetItemRect(last, count - 1));
        EXPECT_EQ(last.bottom - last.top, menu.itemHeight) << count << ": the last row is whole";
        RemoveSelectMenu();
    }
    window.visible = false;
}

/// A screen 200 pixels wider than the drawing area, with a bar of 100 on either side.
class StoryCapture : public GraphicsTest {
protected:
    StoryCapture() : GraphicsTest(1480, 720)
    {
        AppSettings.view_rect = {100, 0, 1380, 720};
        AppSettings.display_scale = 1.0;
    }
    ~StoryCapture() override
    {
        AppSettings.view_rect = kept_view_;
        AppSettings.display_scale = kept_scale_;
    }

    support::story_rig_t rig;

private:
    RECT kept_view_ = AppSettings.view_rect;
    double kept_scale_ = AppSettings.display_scale;
};

TEST_F(StoryCapture, AScreenCaptureKeepsTheDrawingAreaAndNotTheBars)
{
    clear(0xFF00FF00);
    SetAdvBackgroundColor(0xFFFF0000);
    AdvCmd_capture(u"kept", u"", 40, 0.5f, 0);
    const CLayer* kept = AdvLayers.Find(u"kept");
    ASSERT_TRUE(kept);
    EXPECT_EQ(AdvLayers.currentName, u"kept");
    EXPECT_EQ(kept->priority, 40);
    EXPECT_EQ(kept->size, (D3DXVECTOR2{640, 360})) << "half the drawing area";
    EXPECT_EQ(kept->position, (D3DXVECTOR2{320, 180})) << "centred on it";

    SetAdvBackgroundColor(0xFF0000FF);
    clear(0xFF00FF00);
    AdvEngine::Instance().draw(false);
    EXPECT_EQ(pixel(100 + 330, 360) & 0xFFFFFF, 0xFF0000u) << "the kept scene";
    EXPECT_EQ(pixel(100 + 300, 360) & 0xFFFFFF, 0x0000FFu) << "beside it, no strip of a bar";
}

TEST_F(StoryCapture, ALayerCaptureTakesThePictureAtItsOwnSizeTimesTheScale)
{
    support::sample_files_t sample;
    AdvCmd_layer(u"story_well", u"well", 255, 255, 255, 255, 0, -1, -1);
    const CLayer* well = AdvLayers.Find(u"well");
    ASSERT_TRUE(well && well->texture);
    const D3DXVECTOR2 picture = well->size;
    AdvCmd_capture(u"screen", u"", 10, 0.5f, 0);

    struct case_t {
        const char16_t* source;
        float scale;
        D3DXVECTOR2 size;
    };
    // On a screen of one and a half times the design, whose pixels are no design units.
    AppSettings.display_scale = 1.5;
    const case_t cases[] = {
        {u"well", 1.0f, picture},
        {u"well", 0.5f, picture * 0.5f},
        {u"screen", 1.0f, {1280, 720}},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.source, c.source + 4) << " " << c.scale);
        AdvCmd_capture(u"copy", c.source, -1, c.scale, 0);
        const CLayer* copy = AdvLayers.Find(u"copy");
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->size, c.size);
        EXPECT_EQ(copy->priority, 1);
        EXPECT_EQ(copy->position, (D3DXVECTOR2{640, 360} - c.size * 0.5f));
    }
    AdvCmd_capture(u"copy", u"nothing", -1, 1.0f, 0);
    EXPECT_EQ(AdvLayers.Find(u"copy"), nullptr) << "the old capture is gone all the same";
}

} // namespace
