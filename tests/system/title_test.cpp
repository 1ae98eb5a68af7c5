// The title's data: its name, balloon and flag files, its item tables, and how the pointer and
// the keys play its items.

#include "adv/backlog.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "platform/input/virtual_keys.h"
#include "script/variables.h"
#include "support/adv/story_rig.h"
#include "corex/files/data_files.h"
#include "corex/files/file_names.h"
#include "corex/files/save_file.h"
#include "save/slots.h"
#include "support/corex/game_files.h"
#include "support/corex/log_capture.h"
#include "system/title_data.h"
#include "system/title_screen.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bytes_t records(const std::vector<std::string>& texts)
{
    bytes_t file(texts.size() * 64, 0);
    for (std::size_t i = 0; i < texts.size(); ++i)
        std::memcpy(file.data() + i * 64, texts[i].data(), std::min<std::size_t>(texts[i].size(), 64));
    return file;
}

TitleItemRow button_row(int id, int left)
{
    TitleItemRow row{};
    row.id = id;
    for (auto& picture : row.pictures)
        std::strcpy(picture, "*");
    std::strcpy(row.script, "*");
    std::strcpy(row.label, "choose");
    row.columns = row.rows = row.visit_limit = 1;
    row.fill_order = 1;
    row.cell_width = 100;
    row.cell_height = 40;
    row.step_x = 120;
    row.step_y = 50;
    row.x = 100;
    row.y = 100;
    row.left_result = left;
    row.right_result = -1;
    row.flag_condition = -1;
    return row;
}

class Title : public testing::Test {
protected:
    Title()
    {
        TitleNameList.clear();
        TitleBalloonList.clear();
        TitleFlagBytes.clear();
        TitleRememberedNames.clear();
        TitleScrambleCode = 0x57454E44;
        TitleMode = -1;
        TitlePageMax.clear();
        TitlePageCurrent.clear();
        TitleInit();
    }
    ~Title() override { TitleScreen.reset(); }

    /// The names remembered, in order.
    static std::vector<std::string> remembered()
    {
        std::vector<std::string> names;
        std::string_view rest = TitleRememberedNames;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\0');
            names.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end + 1);
        }
        return names;
    }

    void names(std::vector<std::string> entries)
    {
        TitleNameList = std::move(entries);
        TitleFlagBytes.assign(TitleNameList.size(), 0);
    }

    support::story_rig_t story;
};

TEST_F(Title, NameFilesAreCountedInWholeRecords)
{
    bytes_t file = records({"opening+well", "camp"});
    file.resize(130);
    ASSERT_TRUE(TitleParseNameData(file));
    EXPECT_EQ(TitleNameList, (std::vector<std::string>{"opening+well", "camp"}));
    EXPECT_FALSE(TitleParseNameData(bytes_t(63, 'a')));

    // A name that fills its record is cut before the record's last byte.
    ASSERT_TRUE(TitleParseNameData(bytes_t(64, 'x')));
    EXPECT_EQ(TitleNameList[0].size(), 63u);
}

TEST_F(Title, AnUntrackedNameIsSkippedAndCompletingFillsTheRest)
{
    names({"a+*+c"});
    ASSERT_TRUE(TitleSetMeFlag("A", false)) << "names compare without case";
    EXPECT_EQ(TitleFlagBytes[0], 0b001);
    EXPECT_FALSE(TitleCheckFullCompFlag());
    EXPECT_FALSE(TitleFindFlag("*"));
    ASSERT_TRUE(TitleSetFullCompFlag(false));
    EXPECT_EQ(TitleFlagBytes[0], 0b101);
    EXPECT_EQ(remembered(), (std::vector<std::string>{"A", "c"}));
    EXPECT_TRUE(TitleCheckFullCompFlag());
}

TEST_F(Title, AFlagOfTwoEntriesIsTheFirstOnes)
{
    names({"x", "y", "story+well", "z", "w", "well"});
    ASSERT_TRUE(TitleSetMeFlag("well", false));
    EXPECT_EQ(TitleFlagBytes[2], 0b10);
    EXPECT_EQ(TitleFlagBytes[5], 0);
    EXPECT_TRUE(TitleSetMeFlag("well", false));
    EXPECT_EQ(remembered().size(), 1u) << "a flag is remembered once";
    EXPECT_FALSE(TitleSetMeFlag("elsewhere", false));
}

TEST_F(Title, TheFlagFileReadsBackWhatItWrote)
{
    names({"opening+well", "camp"});
    ASSERT_TRUE(TitleLoadFlagData(950));
    ASSERT_TRUE(TitleSetMeFlag("well", true));
    ASSERT_TRUE(TitleSetMeFlag("camp", true));

    TitleFlagBytes.clear();
    ASSERT_TRUE(TitleLoadFlagData(950));
    EXPECT_EQ(TitleFlagBytes, (std::vector<std::uint8_t>{0b10, 0b1}));
    EXPECT_EQ(remembered(), (std::vector<std::string>{"well", "camp"}));

    // Without the key nothing is read.
    TitleScrambleCode = 0;
    const support::log_capture_t log;
    EXPECT_FALSE(TitleLoadFlagData(950));
    EXPECT_TRUE(log.contains("Title: LoadFlag error.")) << log.text();
    EXPECT_TRUE(TitleFlagBytes.empty());
    EXPECT_FALSE(TitleSaveFlagData());
}

TEST_F(Title, ADamagedFlagFileSetsNothingAndALostEndStillEndsTheLastName)
{
    names({"opening+well"});
    byte_writer_t damaged;
    damaged.u32(3);
    damaged.u32(0);
    damaged.bytes(bytes_of_text("well"));
    EXPECT_FALSE(TitleReadFlagFile(damaged.take()));
    EXPECT_EQ(TitleFlagBytes[0], 0);

    byte_writer_t plain;
    plain.u32(0);
    plain.u32(0);
    plain.bytes(bytes_of_text("opening"));
    plain.u8(0);
    plain.bytes(bytes_of_text("well"));
    ASSERT_TRUE(TitleReadFlagFile(plain.take()));
    EXPECT_EQ(TitleFlagBytes[0], 0b11);
}

TEST_F(Title, ADamagedFlagFileIsKeptBesideUnderANameThatSaysSo)
{
    names({"opening+well", "camp"});
    const std::u16string path = CreateFileNameByBase(user_file_row::save, 950);
    byte_writer_t damaged;
    damaged.u32(3);
    damaged.u32(0);
    damaged.bytes(bytes_of_text("well"));
    const bytes_t bytes = damaged.take();
    ASSERT_TRUE(SaveFile(path, bytes));
    {
        const support::log_capture_t log;
        EXPECT_FALSE(TitleLoadFlagData(950));
        EXPECT_TRUE(log.contains("Title: LoadFlag error.")) << log.text();
        EXPECT_TRUE(log.contains("save950.dat: error. Title: LoadFlag: the scene-flag file is "
                                 "damaged; it is kept as "))
            << log.text();
        EXPECT_FALSE(is_exist_data_file(path));
    }
    ASSERT_TRUE(TitleSetMeFlag("camp", true)) << "a new file is begun";
    EXPECT_TRUE(is_exist_data_file(path));
    EXPECT_EQ(load_data_file(path + u".damaged"), bytes) << "what the damaged one held is kept";

    // A file too short for its header holds no name: no flags, and no fault.
    ASSERT_TRUE(SaveFile(path, bytes_t{1, 2, 3}));
    EXPECT_TRUE(TitleLoadFlagData(950));
    EXPECT_EQ(TitleFlagBytes, (std::vector<std::uint8_t>{0, 0}));
}

TEST_F(Title, ScramblingUndoesItselfAndLeavesATailAlone)
{
    for (const std::uint32_t mode : {1u, 2u}) {
        bytes_t body(256 * 4 * 2 + 3);
        for (std::size_t i = 0; i < body.size(); ++i)
            body[i] = static_cast<std::uint8_t>(i * 7);
        const bytes_t original = body;
        TitleScramble(body, mode, 99, 0x1234);
        EXPECT_NE(body, original);
        EXPECT_TRUE(std::equal(body.end() - 3, body.end(), original.end() - 3));
        TitleScramble(body, mode, 99, 0x1234);
        EXPECT_EQ(body, original) << mode;
    }
}

TEST_F(Title, APictureThatCannotBeLoadedEndsTheTableAndKeepsTheItemsBeforeIt)
{
    const TitleItemRow good = button_row(1, 10);
    TitleItemRow broken = button_row(2, 20);
    std::strcpy(broken.pictures[0], "no_such_picture");
    const TitleItemRow after = button_row(3, 30);
    const support::log_capture_t log;
    const TitleItemRow rows[] = {good, broken, after};
    EXPECT_FALSE(TitleAddItemRows(rows, {}));
    ASSERT_EQ(TitleScreen->items.size(), 1u) << "neither the broken item nor the rows after it";
    EXPECT_EQ(TitleScreen->items[0]->id, 1);
    EXPECT_TRUE(log.contains("no_such_picture")) << log.text();
}

TEST_F(Title, AnItemTableOfGarbageIsRefusedByName)
{
    bytes_t garbage(sizeof(TitleItemRow) * 7);
    for (std::size_t i = 0; i < garbage.size(); ++i)
        garbage[i] = static_cast<std::uint8_t>((i * 7919 + 13) % 251 + 1);
    support::test_files_t files;
    files.add(u"data\\damagedItems.dat", garbage);
    const support::log_capture_t log;
    EXPECT_FALSE(TitleAddItem(u"damagedItems", u""));
    EXPECT_TRUE(log.contains("damagedItems.dat: not one row of it reads as an item")) << log.text();
    EXPECT_TRUE(TitleScreen->items.empty());

    const TitleItemRow good = button_row(1, 10);
    files.add(u"data\\goodItems.dat",
              byte_view_t(reinterpret_cast<const std::uint8_t*>(&good), sizeof good));
    EXPECT_TRUE(TitleAddItem(u"goodItems", u""));
}

TEST_F(Title, AGridRowMakesItsCellsInFillOrderUpToItsLimit)
{
    TitleItemRow row = button_row(1, 10);
    row.columns = 3;
    row.rows = 2;
    row.visit_limit = 4;
    ASSERT_TRUE(TitleAddItemRows(std::span(&row, 1), {}));
    const auto& items = TitleScreen->items;
    ASSERT_EQ(items.size(), 4u);
    const std::pair<float, float> expected[] = {{100, 100}, {220, 100}, {340, 100}, {100, 150}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->screen.left, expected[i].first) << i;
        EXPECT_EQ(items[i]->screen.top, expected[i].second) << i;
        EXPECT_EQ(items[i]->left_result, 10 + static_cast<int>(i));
    }
    EXPECT_EQ(items[3]->sources[0].top, 40) << "the picture's cell follows the grid";
}

TEST_F(Title, FlagConditionsShowCellsBySeenScenes)
{
    names({"*", "opening"});
    TitleBalloonList = {u"*", u"Watch again"};
    TitleItemRow unseen = button_row(1, 1);
    unseen.flag_condition = 1;
    TitleItemRow seen = button_row(2, 1);
    seen.flag_condition = 2;
    const TitleItemRow rows[] = {unseen, seen};

    ASSERT_TRUE(TitleAddItemRows(rows, {}));
    ASSERT_EQ(TitleScreen->items.size(), 1u);
    EXPECT_EQ(TitleScreen->items[0]->left_result, -1) << "an unseen cell cannot be clicked";

    TitleScreen->items.clear();
    TitleSetMeFlag("opening", false);
    ASSERT_TRUE(TitleAddItemRows(rows, {}));
    ASSERT_EQ(TitleScreen->items.size(), 1u);
    EXPECT_EQ(TitleScreen->items[0]->left_result, 1);
    EXPECT_EQ(TitleScreen->items[0]->balloon, 1);
}

TEST_F(Title, AKeyFrameOfACurveThatNoTableHasIsDropped)
{
    const TitleItemRow row = button_row(7, 1);
    std::vector<TitleKeyFrame> frames{{7, 1, 0, 1, 0, 1, 22, 0, {}}, {7, 1, 0, 1, 0, 1, 23, 0, {}},
                                      {8, 1, 0, 1, 0, 1, 1, 0, {}}};
    ASSERT_TRUE(TitleAddItemRows(std::span(&row, 1), frames));
    ASSERT_EQ(TitleScreen->items[0]->frames.size(), 1u);
    EXPECT_EQ(TitleScreen->items[0]->frames[0].curve, 22);
}

TEST_F(Title, TheExtraMenuIsLeftByTheCancelKeyOrTheRightButton)
{
    TitleNameList = {"story+well+yard"};
    TitleFlagBytes = {0b011};
    const auto open_and = [&](auto&& cancel) {
        ASSERT_TRUE(TitleMeMenu(0, {u"Story", u"Well", u"Yard"}));
        ASSERT_TRUE(TitleExtraMenu.open());
        story.input.frame();
        UpdateTitleExtraMenu();
        cancel();
        story.input.frame();
        UpdateTitleExtraMenu();
    };
    open_and([&] { story.host.press_key(VK_ESCAPE); });
    story.host.release_key(VK_ESCAPE);
    EXPECT_FALSE(TitleExtraMenu.open());
    EXPECT_EQ(TitleExtraMenu.chosen, -1) << "nothing was chosen";

    story.input.frame();
    open_and([&] { story.host.press_button(platform::MouseButton::right); });
    story.host.release_button(platform::MouseButton::right);
    EXPECT_FALSE(TitleExtraMenu.open());
    EXPECT_EQ(TitleExtraMenu.chosen, -1);
}

TEST_F(Title, TheTitleStartsTheNextRunWithAnEmptyBacklog)
{
    Backlog::Instance().AddEntry(u"The lanterns went out.", u"Maren", 0, {}, 0, {}, 0);
    ASSERT_FALSE(Backlog::Instance().entries().empty());
    TitleInit();
    EXPECT_TRUE(Backlog::Instance().entries().empty()) << "a scene watched again reads from its start";
}

TEST_F(Title, AnAutomaticSaveOfTheRunThatEndedTakesNoPictureFromTheNext)
{
    PendingPictureSlots = {103};
    TitleInit();
    EXPECT_TRUE(PendingPictureSlots.empty()) << "a scene watched again would draw over slot 103";
}

TEST_F(Title, PagesGoRoundWithinTheirMode)
{
    TitleMode = 0;
    TitlePageMax = {3, -1};
    TitlePageCurrent = {3, 2};
    StepTitlePage(1);
    EXPECT_EQ(TitleCurrentPage(), 1);
    StepTitlePage(-1);
    EXPECT_EQ(TitleCurrentPage(), 3);
    TitlePageCurrent = {};
    StepTitlePage(1);
    EXPECT_EQ(TitleCurrentPage(), 3) << "from no page, one on is the last";
    TitleMode = 1;
    StepTitlePage(1);
    EXPECT_EQ(TitleCurrentPage(), -1) << "a mode without paging does not step";
    TitleMode = -1;
    EXPECT_EQ(TitleCurrentPage(), -1);
}

class TitlePlay : public Title {
protected:
    TitlePlay()
    {
        const TitleItemRow rows[] = {button_row(1, 1), button_row(2, 2), button_row(3, 1001)};
        TitleItemRow second_line = button_row(4, 4);
        second_line.y = 200;
        TitleAddItemRows(rows, {});
        TitleAddItemRows(std::span(&second_line, 1), {});
        for (int i = 0; i < 3; ++i) {
            TitleScreen->items[i]->screen.left += 120.0f * i;
            TitleScreen->items[i]->screen.right += 120.0f * i;
        }
        TitleBuildCursor();
        process = new CTitleProcess;
    }
    ~TitlePlay() override { process->Release(); }

    void send(std::uint32_t id, POINT at)
    {
        story.host.move_pointer(at);
        while (story.host.take_message(false)) {
        }
        process->on_message(platform::mouse_message(id, 0, at));
    }

    /// Hands the title what the keys posted.
    void deliver()
    {
        while (auto message = story.host.take_message(false))
            process->on_message(*message);
    }

    CTitleProcess* process = nullptr;
};

TEST_F(TitlePlay, AClickCountsOnlyWhereItBegan)
{
    SetScriptVar("Result", 0);
    send(WM_LBUTTONDOWN, {150, 120});
    send(WM_LBUTTONUP, {270, 120});
    EXPECT_EQ(TitleScreen->decided, -1);
    EXPECT_EQ(TitleScreen->to_run, -1);

    send(WM_LBUTTONDOWN, {270, 120});
    send(WM_LBUTTONUP, {270, 120});
    EXPECT_EQ(TitleScreen->decided, 1);
    EXPECT_EQ(TitleScreen->to_run, 1);
    EXPECT_EQ(GetScriptVar("Result"), 2);
}

TEST_F(TitlePlay, TheArrowsMoveThePointerAndEnterClicks)
{
    story.host.move_pointer({0, 0});
    ASSERT_TRUE(TitleCursorKey(VK_RIGHT));
    EXPECT_EQ(story.host.pointer_position().x, 150) << "the nearest item to the right";
    EXPECT_EQ(story.host.pointer_position().y, 139) << "a pixel above its bottom";
    ASSERT_TRUE(TitleCursorKey(VK_RIGHT));
    EXPECT_EQ(story.host.pointer_position().x, 270);
    ASSERT_TRUE(TitleCursorKey(VK_DOWN));
    EXPECT_EQ(story.host.pointer_position().y, 239) << "the line below";
    deliver();
    ASSERT_TRUE(TitleCursorKey(VK_RETURN));
    deliver();
    EXPECT_EQ(GetScriptVar("Result"), 4);
    EXPECT_FALSE(TitleCursorKey('Q'));
}

TEST_F(TitlePlay, ATitleOpenedUnderAPointerTheGameLeftOverAButtonLightsTheFirstOne)
{
    AppSettings.CursorAutoMove = 1;
    story.host.move_pointer({390, 120});
    TitleBuildCursor();
    EXPECT_EQ(story.host.pointer_position().x, 390) << "the player's own pointing holds";

    // The keys of an earlier screen left the pointer over the third button.
    story.host.set_pointer_position({390, 121});
    TitleBuildCursor();
    EXPECT_EQ(story.host.pointer_position().x, 150) << "the first button is lit, not the one under it";
}

TEST_F(TitlePlay, AButtonLitByTheKeysGlowsAndShowsItsBalloonInTime)
{
    story.host.move_pointer({0, 0});
    ASSERT_TRUE(TitleCursorKey(VK_RIGHT));
    deliver();
    const int lit = TitleScreen->hovered;
    ASSERT_GE(lit, 0) << "the keys light the button under the pointer they moved";
    process->update(5.0);
    EXPECT_EQ(TitleScreen->hovered, lit);
    EXPECT_EQ(TitleScreen->hover_time, 5.0) << "the lit button's time runs as under the pointer";
}

TEST_F(TitlePlay, TheHoldAfterAScriptEndsWhenItsKeysAndPadAreLetGo)
{
    // Held: a mouse button still down keeps nothing held; a title key does.
    const struct {
        bool mouse;
        bool key;
        bool held_after;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, true}};
    for (const auto& c : cases) {
        if (c.mouse)
            story.host.press_button(platform::MouseButton::left);
        if (c.key)
            story.host.press_key(VK_RETURN);
        story.input.frame();
        TitleInputHeld = true;
        process->update(0.0);
        EXPECT_EQ(TitleInputHeld, c.held_after) << "mouse " << c.mouse << ", key " << c.key;
        story.host.release_button(platform::MouseButton::left);
        story.host.release_key(VK_RETURN);
        story.input.frame();
        TitleInputHeld = false;
    }
}

TEST_F(TitlePlay, PageUpClicksTheItemOfResult1001)
{
    ASSERT_TRUE(TitleCursorKey(VK_PRIOR));
    deliver();
    EXPECT_EQ(GetScriptVar("Result"), 1001);
    EXPECT_EQ(TitleScreen->decided, 2);
}

} // namespace
