// Choices: the options of their texts, picking them, and their record for a replay.

#include "adv/backlog.h"
#include "adv/choice_menu.h"
#include "adv/commands.h"
#include "adv/engine.h"
#include "adv/layers.h"
#include "adv/links.h"
#include "adv/message_box.h"
#include "adv/save_point.h"
#include "corex/app_settings.h"
#include "script/variables.h"
#include "support/adv/story_rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

class Choices : public testing::Test {
protected:
    void select(std::initializer_list<std::string_view> texts, bool cancel = false)
    {
        std::vector<std::string_view> all(texts);
        all.resize(16);
        AdvCmd_select(0, cancel, -1, all.data(), 16);
    }

    static CSelectMenu& menu()
    {
        CSelectMenu* current = CurrentSelectMenu();
        EXPECT_TRUE(current);
        return *current;
    }

    support::story_rig_t rig;
};

TEST_F(Choices, OptionsBeforeTheTextMarkTheItem)
{
    AdvCmd_param(u"!&+1First", 10, u"");
    AdvCmd_param(u"*Bright", 11, u"extra");
    AdvCmd_param(u"&-xHidden key", 12, u"");
    ASSERT_EQ(menu().items.size(), 3u);
    const CMenu::Item& first = *menu().items[0];
    EXPECT_EQ(first.text, u" First(1) ");
    EXPECT_EQ(first.shortcut, u'1');
    EXPECT_EQ(first.value, 10);
    EXPECT_EQ(menu().items[1]->colour, 0xFF0090FFu);
    EXPECT_EQ(menu().items[1]->flags & 8, 8u);
    EXPECT_EQ(menu().items[1]->extra, u"extra");
    EXPECT_EQ(menu().items[2]->text, u" Hidden key ");
    EXPECT_EQ(menu().items[2]->shortcut, u'X');

    // The default item takes the cursor.
    select({});
    EXPECT_EQ(menu().current, 0);

    AdvCmd_param(u"", 0, u"");
    EXPECT_EQ(CurrentSelectMenu(), nullptr) << "an empty text removes the menu";
}

TEST_F(Choices, APickSetsResultAndCodeAndIsRecorded)
{
    ResetSavePointRecord();
    AdvCmd_param(u"Stay", 40, u"");
    select({"$Which way?", "North", "South"});
    EXPECT_EQ(menu().caption, u"Which way?");
    ASSERT_EQ(menu().items.size(), 3u) << "those of _param stay in front";
    EXPECT_TRUE(rig.waiting());

    rig.press_key(VK_DOWN);
    rig.press_key(VK_DOWN);
    rig.press_key(VK_RETURN);
    EXPECT_FALSE(rig.waiting());
    EXPECT_EQ(GetScriptVar("Result"), 2);
    EXPECT_EQ(GetScriptVar("Code"), 1);
    EXPECT_EQ(CurrentSelectMenu(), nullptr);
    EXPECT_EQ(SavePointState.picks, (std::vector<SavePointPick>{{2, 1}}));
    EXPECT_EQ(Backlog::Instance().entries().back().text, u"South");
}

TEST_F(Choices, TheCursorFollowsTheMouseOnlyWhenItMoves)
{
    select({"North", "South", "East"});
    RECT south{};
    ASSERT_TRUE(menu().GetItemRect(south, 1));
    const D3DXVECTOR2 at = DesignToScreen(D3DXVECTOR2{(south.left + south.right) / 2.0f,
                                                      (south.top + south.bottom) / 2.0f});
    rig.host.move_pointer({static_cast<int>(at.x), static_cast<int>(at.y)});
    rig.frame();
    EXPECT_EQ(menu().current, 1);
    rig.press_key(VK_DOWN);
    rig.frame();
    EXPECT_EQ(menu().current, 2) << "a resting mouse leaves the keys their choice";

    AdvMouseTracking.Reset();
    rig.frame();
    EXPECT_EQ(menu().current, 1) << "after a reset the pointer's place counts as new";
}

TEST_F(Choices, ACancelIsMinusOneWhereAllowed)
{
    select({"Yes", "No"});
    rig.press_key(VK_ESCAPE);
    EXPECT_TRUE(rig.waiting()) << "this menu cannot be cancelled";
    rig.press_key(VK_RETURN);

    select({"Yes", "No"}, true);
    rig.press_key(VK_ESCAPE);
    EXPECT_FALSE(rig.waiting());
    EXPECT_EQ(GetScriptVar("Result"), -1);
    EXPECT_EQ(GetScriptVar("Code"), -1);
}

TEST_F(Choices, NothingToChooseFromDoesNotWait)
{
    select({});
    EXPECT_FALSE(rig.waiting());
    EXPECT_EQ(GetScriptVar("Result"), -1);
    AdvCmd_startlink(true, u"", u"");
    EXPECT_FALSE(rig.waiting()) << "nor does a wait for links when there are none";
    EXPECT_EQ(GetScriptVar("Code"), -1);
}

TEST_F(Choices, AReplayAnswersFromTheRecordUntilItRunsOut)
{
    SavePointState.picks = {{1, 1}, {0, 7}};
    SavePointState.replayPosition = 0;
    SavePointState.replaying = true;
    AdvCmd_param(u"Not shown", 0, u"");
    EXPECT_EQ(CurrentSelectMenu(), nullptr) << "nothing is added while replaying";

    select({"a", "b"});
    EXPECT_EQ(GetScriptVar("Result"), 1);
    select({"a", "b"});
    EXPECT_EQ(GetScriptVar("Code"), 7);
    EXPECT_FALSE(rig.waiting());
    select({"a", "b"});
    EXPECT_TRUE(rig.log.contains("Script Loading Error. select(0)"));
    EXPECT_EQ(GetScriptVar("Code"), 7);

    // Once the replay has ended and the screen is being restored, the player chooses again.
    SavePointState.restoring = true;
    AdvCmd_param(u"Shown", 5, u"");
    select({"a"});
    EXPECT_TRUE(rig.waiting());
    EXPECT_TRUE(SavePointState.restoreChanged);
    EXPECT_EQ(menu().items.size(), 2u);
    rig.press_key(VK_RETURN);
    EXPECT_EQ(GetScriptVar("Code"), 5);
    SavePointState = {};
}

TEST_F(Choices, AMessageBoxHoldsTheStoryUntilItIsRead)
{
    AdvCmd_Message(640, u"*Found:/a {glowing/x} key\r\n+and a map", false, nullptr);
    ASSERT_TRUE(IsMessageBoxShown());
    const RECT frame = CMenu::Live().back()->frame;
    EXPECT_LT(frame.left, 640) << "centred on the x it was given, in design pixels";
    EXPECT_GT(frame.right, 640);
    EXPECT_TRUE(rig.waiting());
    EXPECT_EQ(Backlog::Instance().entries().back().text, u"Found:\na  key\nand a map");
    rig.press_key(VK_RETURN);
    EXPECT_FALSE(IsMessageBoxShown());
    EXPECT_FALSE(rig.waiting());

    // A line feed or a carriage return alone ends a line as the pair does.
    AdvCmd_Message(640, u"one\ntwo\rthree", false, nullptr);
    EXPECT_EQ(CMenu::Live().back()->items.size(), 3u);
    EXPECT_EQ(Backlog::Instance().entries().back().text, u"one\ntwo\nthree");
    rig.press_key(VK_RETURN);
}

TEST_F(Choices, AMessageBoxIsReadByAClickAnywhereAndByEveryDecideKey)
{
    // Away from the box, where the story's own window would be clicked.
    rig.host.move_pointer({20, 700});
    const std::pair<const char*, std::function<void()>> reads[] = {
        {"a click away from it", [&] { rig.click(); }},
        {"Enter", [&] { rig.press_key(VK_RETURN); }},
        {"Space", [&] { rig.press_key(VK_SPACE); }},
        {"a right click", [&] {
             rig.host.press_button(platform::MouseButton::right);
             rig.frame();
             rig.host.release_button(platform::MouseButton::right);
             rig.frame();
         }},
    };
    for (const auto& [how, read] : reads) {
        AdvCmd_Message(640, u"Tonight/+The Reed Lantern/in one act", false, nullptr);
        rig.frame();
        ASSERT_TRUE(IsMessageBoxShown()) << how;
        read();
        EXPECT_FALSE(IsMessageBoxShown()) << how;
        EXPECT_FALSE(rig.waiting()) << how;
    }
}

TEST(ChoiceWindow, ItemRectanglesAreClippedToTheList)
{
    CMenu menu;
    for (int i = 0; i < 3; ++i)
        menu.AddItem(u"item", 0);
    menu.list = {100, 200, 300, 260};
    menu.itemHeight = 30;
    menu.current = 1;
    RECT rect{1, 2, 3, 4};
    EXPECT_FALSE(menu.GetItemRect(rect, 3));
    EXPECT_EQ(rect, (RECT{1, 2, 3, 4}));
    ASSERT_TRUE(menu.GetItemRect(rect, -1));
    EXPECT_EQ(rect, (RECT{100, 230, 300, 260}));

    menu.scroll = 15;
    menu.GetItemRect(rect, 0);
    EXPECT_EQ(rect, (RECT{100, 200, 300, 215})) << "half above the list top";
    menu.scroll = -100;
    menu.GetItemRect(rect, 2);
    EXPECT_EQ(rect, (RECT{100, 260, 300, 260})) << "below the list bottom";
    EXPECT_EQ(menu.CallCallback(1, 0), 0) << "without a callback";
    EXPECT_TRUE(CMenu::IsLive(&menu));
}

TEST(ChoiceWindow, ItsLinesAreAsTallOnEveryScreen)
{
    // The line height is given in the screen's pixels: 1.2 base font heights of 25 at 1280x720,
    // of 31 at 1600x900. The window is laid out in the design's pixels.
    const double kept = AppSettings.display_scale;
    for (const auto& [scale, line] : {std::pair{1.0, 30}, std::pair{1.25, 37}, std::pair{1.5, 45}}) {
        AppSettings.display_scale = scale;
        CMenu menu;
        menu.Setup({0.5f, 0.5f}, 0, line, nullptr, nullptr);
        EXPECT_EQ(menu.itemHeight, 40) << scale;
    }
    AppSettings.display_scale = kept;
}

TEST(ChoiceWindow, ItIsWideEnoughForItsCaption)
{
    CMenu menu;
    menu.Setup({0.5f, 0.5f}, 0, 30, nullptr, nullptr);
    menu.AddItem(u"Yes", 0);
    menu.caption = u"A question that runs much wider than any of its answers could";
    menu.Open();
    const RECT wide = menu.frame;
    menu.caption.clear();
    menu.Open();
    EXPECT_GT(wide.right - wide.left, menu.frame.right - menu.frame.left)
        << "the caption widens the window";
}

} // namespace
