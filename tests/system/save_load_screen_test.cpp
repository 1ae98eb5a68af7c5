#include "adv/engine.h"
#include "core/app_state.h"
#include "core/process.h"
#include "core/window_commands.h"
#include "corex/app_settings.h"
#include "corex/files/data_files.h"
#include "corex/files/save_file.h"
#include "corex/product.h"
#include "device/input/di_application.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/input/virtual_keys.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "support/adv/story_rig.h"
#include "support/corex/game_files.h"
#include "support/device/graphics_fixture.h"
#include "support/device/sound_rig.h"
#include "support/script/script_rig.h"
#include "system/menu_stack.h"
#include "system/save_load_menu.h"
#include "system/system_menus.h"
#include "ui/menu2/widgets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sys/mount.h>

namespace {

constexpr std::string_view tale = R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) end
function _tale_loop_() return "c" end
)";

class SaveLoadScreenTest : public GraphicsTest {
protected:
    SaveLoadScreenTest() : GraphicsTest(1280, 720)
    {
        AppSettings = {};
        files.add(u"script\\tale.lua", tale);
        CallScript(u"tale", "top");
        SlotTable = {};
    }
    ~SaveLoadScreenTest() override
    {
        CloseAllSystemMenus();
        SlotTable = {};
        MainSaveImage = {};
    }

    /// A save in `slot`, a second later than the one before.
    void save(int slot, const char16_t* title = u"At the well")
    {
        story.machine.advance(1);
        if (slot == save_slot::suspend) {
            ASSERT_EQ(SaveGameState(title, "top", true, true, save_kind::suspend), 0);
            return;
        }
        ASSERT_EQ(SaveGameState(title, "top", false, false, save_kind::main), 0);
        ASSERT_EQ(SaveGameData(save_command_of(slot), true), 0);
    }

    static void picture(int slot, std::u16string_view caption)
    {
        SaveThumbnail thumbnail;
        thumbnail.width = 32;
        thumbnail.height = 18;
        thumbnail.pixels.assign(32 * 18, 0xFF2F8A8A);
        ASSERT_EQ(WriteSlotPicture(&thumbnail, slot, false, caption), 0);
    }

    std::shared_ptr<save_load_menu_t> open_load_screen()
    {
        SlotTable.loaded = false;
        auto screen = make_load_menu(false, true);
        toplevel_menus.push_front(screen);
        return screen;
    }

    void frame()
    {
        story.input.frame();
        ProcessStack::update(1.0 / 60);
        menu2::CWidgets::Instance().Update(1.0 / 60);
    }

    /// The middle of a slot's cell on the page shown.
    static POINT cell_of(save_load_menu_t& screen, int slot)
    {
        const RECTF cell = screen.page_grid()->GetCellRect({slot % 10 / 5, slot % 5});
        return {static_cast<int>((cell.left + cell.right) / 2),
                static_cast<int>((cell.top + cell.bottom) / 2)};
    }

    /// Presses on one point and lets go on another, a few steps away.
    void drag(POINT from, POINT to, int modifier = 0)
    {
        story.host.move_pointer(from);
        frame();
        story.host.press_button(platform::MouseButton::left);
        frame();
        if (modifier)
            story.host.press_key(modifier);
        for (int step = 1; step <= 4; ++step) {
            story.host.move_pointer(
                {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4});
            frame();
        }
        story.host.release_button(platform::MouseButton::left);
        frame();
        if (modifier)
            story.host.release_key(modifier);
        frame();
    }

    support::story_rig_t story;
    support::sample_files_t sample;
    support::test_files_t files;
    support::script_rig_t lua;
};

TEST_F(SaveLoadScreenTest, APictureIsShownOnlyWhenItsRecordLiesInTheFile)
{
    save(1);
    save(2);
    picture(1, u"Granny Orla: Then somebody has taken it, dear. Flames don't just wander off.");
    // A bitmap whose headers say that its record lies far beyond its end.
    bytes_t broken(64, 0);
    broken[0] = 'B';
    broken[1] = 'M';
    broken[14] = 0xFF;
    broken[15] = 0xFF;
    broken[16] = 0xFF;
    broken[17] = 0x7F;
    ASSERT_TRUE(SaveFile(SlotFilePath(false, 2, u".bmp"), broken));

    const auto screen = open_load_screen();
    const slot_entry_t* good = screen->entry(1);
    const slot_entry_t* bad = screen->entry(2);
    ASSERT_TRUE(good && bad);
    EXPECT_TRUE(good->picture);
    EXPECT_FALSE(good->texts[2].empty());
    // The caption stops where it would run into the picture.
    EXPECT_LT(good->texts[2].size(), 50u);
    EXPECT_TRUE(bad->has_data);
    EXPECT_TRUE(bad->texts[2].empty());
    ASSERT_TRUE(bad->picture);
    EXPECT_NE(bad->picture, good->picture);
    EXPECT_EQ(bad->picture, screen->entry(3)->picture); // the picture of a slot without one
}

TEST_F(SaveLoadScreenTest, ACaptionIsCutAfterItsLastCharacterThatFitsBesideThePicture)
{
    const std::u16string english = u"Ember Vault, floor 1 (Lv 4) (Hold M to look over the map; Tab lets";
    const std::u16string japanese = u"こけむす洞 地下1階（Lv1）（Mを押しているあいだ地図を見わたせます。";
    save(1, u"Ember Vault, floor 1 (Lv 4)");
    picture(1, english);
    save(2, u"こけむす洞 地下1階（Lv1）");
    picture(2, japanese);
    const auto screen = open_load_screen();
    for (const auto& [slot, caption, at_least] :
         {std::tuple{1, english, std::u16string(u"Ember Vault, floor 1 (Lv 4) (")},
          std::tuple{2, japanese, std::u16string(u"こけむす洞 地下1階（Lv1）")}}) {
        const std::u16string& shown = screen->entry(slot)->texts[2];
        EXPECT_LT(shown.size(), caption.size());
        EXPECT_EQ(caption.substr(0, shown.size()), shown) << "a prefix of the caption";
        EXPECT_TRUE(shown.starts_with(at_least)) << "not drawn back to a word or a bracket: " << wide_to_utf8(shown);
    }
}

TEST_F(SaveLoadScreenTest, TheQuickSlotIsNeverMarkedNewest)
{
    save(4, u"Older");
    save(0, u"Quick");
    const auto screen = open_load_screen();
    EXPECT_EQ(screen->entry(0)->kind, 4);
    EXPECT_EQ(screen->entry(4)->kind, 5);
    EXPECT_EQ(screen->entry(0)->texts[0], u"001");
    EXPECT_EQ(screen->entry(4)->texts[1], u"Older");
    EXPECT_EQ(screen->entry(7)->texts[1], u"No data");
    EXPECT_FALSE(screen->entry(7)->selectable);
    EXPECT_TRUE(screen->entry(4)->selectable);
}

TEST_F(SaveLoadScreenTest, TheLoadScreenOpensOnTheNewestSavesPageWithTheCursorOnItsFirstCell)
{
    save(3, u"Older");
    save(12, u"Newest");
    const auto screen = open_load_screen();
    EXPECT_EQ(screen->current_page(), 1);
    EXPECT_EQ(screen->entry(12)->kind, 5);
    EXPECT_EQ(screen->page_grid()->GetCursorCell(), (menu2::GridT{0, 0})) << "slot 11, not the newest";
}

TEST_F(SaveLoadScreenTest, ATitleTooLongForItsCellIsCutAtTheCellsEdge)
{
    const std::u16string long_title =
        u"The Reed Lantern: the last night, when the boat came home over the fen by the lantern's light";
    save(1, long_title.c_str());
    save(2, u"葦のランタン：最後の夜、葦の舟がランタンのあかりで沼をわたって家へ帰った夜");
    const auto screen = open_load_screen();
    const std::u16string& cut = screen->entry(1)->texts[1];
    EXPECT_FALSE(cut.empty());
    EXPECT_LT(cut.size(), long_title.size());
    EXPECT_EQ(long_title.substr(0, cut.size()), cut);
    EXPECT_LT(screen->entry(2)->texts[1].size(), 37u);
}

TEST_F(SaveLoadScreenTest, TheSuspendPageHasOneSlot)
{
    save(save_slot::suspend, u"Suspended");
    const auto screen = open_load_screen();
    EXPECT_EQ(screen->current_page(), 11);
    EXPECT_EQ(screen->entry(110)->texts[0], u"111");
    EXPECT_TRUE(screen->entry(110)->selectable);
    for (int slot = 111; slot < 120; ++slot) {
        ASSERT_TRUE(screen->entry(slot));
        EXPECT_FALSE(screen->entry(slot)->exists);
        EXPECT_FALSE(screen->entry(slot)->selectable);
    }
}

TEST_F(SaveLoadScreenTest, TheSaveScreenOffersTheManualSlotsOnly)
{
    save(3);
    const auto screen = make_save_menu(false, true, false);
    toplevel_menus.push_front(screen);
    EXPECT_EQ(screen->page_count(), 10);
    EXPECT_FALSE(screen->ShowPage(10));
    EXPECT_TRUE(screen->entry(3)->selectable);
    EXPECT_TRUE(screen->entry(5)->selectable); // an empty slot can be saved into
}

TEST_F(SaveLoadScreenTest, OperationsChooseWhatCanBePicked)
{
    save(2);
    const auto screen = open_load_screen();
    ASSERT_TRUE(screen->SetOperation(slot_operation::copy_source, false, -1));
    EXPECT_TRUE(screen->entry(2)->selectable);
    EXPECT_FALSE(screen->entry(5)->selectable); // nothing to copy
    screen->decide_slot(2);
    EXPECT_EQ(screen->operation(), slot_operation::copy_destination);
    EXPECT_TRUE(screen->entry(5)->selectable);
    screen->decide_slot(5); // empty: copied at once
    EXPECT_TRUE(SlotTable.slots[5].valid);
    EXPECT_EQ(screen->operation(), slot_operation::copy_source);

    ASSERT_TRUE(screen->SetOperation(slot_operation::move_source, false, -1));
    screen->decide_slot(5);
    screen->decide_slot(8); // moves without asking
    EXPECT_FALSE(SlotTable.slots[5].valid);
    EXPECT_TRUE(SlotTable.slots[8].valid);
    EXPECT_EQ(screen->operation(), slot_operation::move_source);

    screen->cancel();
    EXPECT_EQ(screen->operation(), slot_operation::none);
    EXPECT_FALSE(screen->SetOperation(slot_operation::none, false, -1));
}

class SaveLoadScreenSoundTest : public SaveLoadScreenTest {
protected:
    /// Answers the open question with N, and tells whether anything was heard after it.
    bool declining_is_heard()
    {
        frame();
        sound.listen(1.5); // the cue of the choice dies away first
        story.host.press_key('N');
        frame();
        story.host.release_key('N');
        frame();
        const auto heard = sound.listen(0.3);
        return std::ranges::any_of(heard, [](std::int16_t s) { return std::abs(s) > 100; });
    }

    support::sound_rig_t sound{story.machine};
};

TEST_F(SaveLoadScreenSoundTest, DecliningADeleteOrACopyOverASaveIsHeard)
{
    save(2, u"Kept");
    save(4, u"Other");
    const auto screen = open_load_screen();
    frame();

    ASSERT_TRUE(screen->SetOperation(slot_operation::erase, false, -1));
    screen->decide_slot(2);
    EXPECT_TRUE(declining_is_heard()) << "the question asks without a sound of its own";
    EXPECT_TRUE(SlotTable.slots[2].valid);
    EXPECT_EQ(screen->operation(), slot_operation::erase);

    ASSERT_TRUE(screen->SetOperation(slot_operation::copy_source, false, -1));
    screen->decide_slot(4);
    screen->decide_slot(2);
    EXPECT_TRUE(declining_is_heard());
    EXPECT_EQ(SlotTable.slots[2].header.title_text(), u"Kept");
    EXPECT_EQ(screen->operation(), slot_operation::copy_destination);
}

TEST_F(SaveLoadScreenTest, DraggingMovesCopiesOrDeletesASave)
{
    save(3);
    const auto screen = open_load_screen();
    frame();
    // A manual save is moved, and the drop leaves the screen as it was.
    drag(cell_of(*screen, 3), cell_of(*screen, 6));
    EXPECT_FALSE(SlotTable.slots[3].valid);
    EXPECT_TRUE(SlotTable.slots[6].valid);
    EXPECT_EQ(screen->operation(), slot_operation::none);

    // Ctrl makes it a copy.
    drag(cell_of(*screen, 6), cell_of(*screen, 8), VK_LCONTROL);
    EXPECT_TRUE(SlotTable.slots[6].valid);
    EXPECT_TRUE(SlotTable.slots[8].valid);

    // Dropped anywhere else, nothing happens.
    drag(cell_of(*screen, 8), {20, 360});
    EXPECT_TRUE(SlotTable.slots[8].valid);
    EXPECT_EQ(screen->operation(), slot_operation::none);

    // Onto the basket, it is deleted once the question is answered.
    const RECT bin = screen->bin_rect();
    ASSERT_LT(bin.left, bin.right);
    const POINT last = cell_of(*screen, 9);
    const int panel_right = last.x + (last.x - cell_of(*screen, 4).x) / 2;
    EXPECT_GT(bin.left, panel_right) << "the basket stands clear of the panel";
    drag(cell_of(*screen, 8), {(bin.left + bin.right) / 2, (bin.top + bin.bottom) / 2});
    EXPECT_TRUE(SlotTable.slots[8].valid);
    story.host.press_key('Y');
    frame();
    story.host.release_key('Y');
    frame();
    EXPECT_FALSE(SlotTable.slots[8].valid);
    EXPECT_TRUE(SlotTable.slots[6].valid);
}

TEST_F(SaveLoadScreenTest, ADropThatComesToNothingLeavesTheScreenAsBeforeTheDrag)
{
    save(3, u"Dragged");
    save(4, u"Kept");
    const auto screen = open_load_screen();
    frame();
    const auto answer_no = [&] {
        ASSERT_TRUE(IsMessageBoxOpen());
        story.host.press_key('N');
        frame();
        story.host.release_key('N');
        frame();
        ASSERT_FALSE(IsMessageBoxOpen());
    };

    // Chosen to copy, then dragged onto a save and declined: still choosing what to copy.
    ASSERT_TRUE(screen->SetOperation(slot_operation::copy_source, false, -1));
    drag(cell_of(*screen, 3), cell_of(*screen, 4));
    answer_no();
    EXPECT_EQ(screen->operation(), slot_operation::copy_source);
    EXPECT_EQ(SlotTable.slots[4].header.title_text(), u"Kept");

    // A move that Ctrl makes a copy, declined: no operation, as before the drag.
    ASSERT_TRUE(screen->SetOperation(slot_operation::none, false, -1));
    drag(cell_of(*screen, 3), cell_of(*screen, 4), VK_LCONTROL);
    answer_no();
    EXPECT_EQ(screen->operation(), slot_operation::none);
    EXPECT_EQ(SlotTable.slots[4].header.title_text(), u"Kept");
}

TEST_F(SaveLoadScreenTest, QuestionsAboutASaveAskUnderTheGamesName)
{
    save(2);
    const auto screen = open_load_screen();
    frame();
    // While the game ends, the host's own box asks, and its caption is seen.
    ShutdownFlag = true;
    SaveAndNotify(2, 0, false, 0, 0, false, {});
    ASSERT_TRUE(screen->SetOperation(slot_operation::erase, false, -1));
    screen->decide_slot(2);
    ShutdownFlag = false;
    const std::u16string title = GetVersionStrings().title;
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(story.host.record().message_box_captions,
              std::vector<std::u16string>({title, title}));
}

TEST_F(SaveLoadScreenTest, TheDeleteKeyAsksNothingWhileASaveIsDragged)
{
    save(3);
    const auto screen = open_load_screen();
    frame();
    const POINT from = cell_of(*screen, 3);
    story.host.move_pointer(from);
    frame();
    const auto press_delete = [&] {
        story.host.press_key(VK_DELETE);
        frame();
        story.host.release_key(VK_DELETE);
        frame();
    };
    for (int row = 0; row < 3; ++row) { // the screen opens on the page's first cell
        story.machine.advance(0.5);
        menu2::CWidgets::Instance().DrawAll();
        story.host.press_key(VK_DOWN);
        frame();
        menu2::CWidgets::Instance().DrawAll();
        story.host.release_key(VK_DOWN);
        frame();
    }
    press_delete();
    ASSERT_TRUE(IsMessageBoxOpen()) << "the key asks about the save under the cursor";
    story.host.press_key('N');
    frame();
    story.host.release_key('N');
    frame();
    ASSERT_FALSE(IsMessageBoxOpen());

    story.host.press_button(platform::MouseButton::left);
    frame();
    for (int step = 1; step <= 3; ++step) {
        story.host.move_pointer({from.x + 12 * step, from.y + 12 * step});
        frame();
    }
    press_delete();
    EXPECT_FALSE(IsMessageBoxOpen());
    story.host.move_pointer({20, 360});
    frame();
    story.host.release_button(platform::MouseButton::left);
    frame();
    frame();
    EXPECT_TRUE(SlotTable.slots[3].valid);
    EXPECT_EQ(screen->operation(), slot_operation::none);
}

} // namespace

namespace {

TEST_F(SaveLoadScreenTest, TheWheelTurnsPagesWithoutComingRound)
{
    const auto screen = open_load_screen();
    frame();
    ASSERT_EQ(screen->current_page(), 0);
    story.host.move_pointer(cell_of(*screen, 2));
    frame();
    const auto turn = [&](int notches) {
        story.machine.advance(0.5); // a pause between the notches
        story.host.turn_wheel(notches);
        frame();
        menu2::CWidgets::Instance().DrawAll();
        return screen->current_page();
    };
    EXPECT_EQ(turn(1), 0); // away from the player: back, and there is no page before the first
    EXPECT_EQ(turn(-1), 1);
    EXPECT_EQ(turn(1), 0);
    EXPECT_TRUE(screen->ShowPage(11));
    EXPECT_EQ(turn(-1), 11); // nor one after the last
}

} // namespace

namespace {

TEST_F(SaveLoadScreenTest, OnlyAScriptsOwnScreenIsFoundByItsMode)
{
    EXPECT_FALSE(FindOpenSaveLoadMenu(save_load_mode::load));
    const auto grouped = make_load_menu(true, true);
    toplevel_menus.push_front(grouped);
    EXPECT_FALSE(FindOpenSaveLoadMenu(save_load_mode::load)); // the system menu's own
    grouped->close(false);

    const auto screen = open_load_screen();
    EXPECT_EQ(FindOpenSaveLoadMenu(save_load_mode::load), screen);
    EXPECT_FALSE(FindOpenSaveLoadMenu(save_load_mode::save));
}

} // namespace

namespace {

/// A frame of input and updates, then one of drawing: a menu takes input once it has been drawn.
class MenuStackTest : public SaveLoadScreenTest {
protected:
    void shown_frame()
    {
        frame();
        menu2::CWidgets::Instance().DrawAll();
    }

    void key(int virtual_key)
    {
        story.host.press_key(virtual_key);
        shown_frame();
        story.host.release_key(virtual_key);
        shown_frame();
    }

    static POINT middle_of(const RECTF& rect)
    {
        return {static_cast<int>((rect.left + rect.right) / 2),
                static_cast<int>((rect.top + rect.bottom) / 2)};
    }
};

TEST_F(MenuStackTest, OnlyTheNewestMenuTakesKeysAndThePointerAndOneEscapeClosesOne)
{
    ASSERT_TRUE(OpenSystemMenu());
    shown_frame();
    menu2::CMenu2& system_menu = toplevel_menus.front()->menu();
    const menu2::GridT system_cursor = system_menu.GetCursorCell();
    ASSERT_TRUE(OpenSaveMenu(false, false));
    // A key at once, before the save screen has been drawn, is not the system menu's either.
    key(VK_DOWN);
    EXPECT_EQ(system_menu.GetCursorCell(), system_cursor);
    const save_load_menu_t& screen = *toplevel_menus.front()->as_save_load();
    menu2::CMenu2& slots = *screen.page_grid();
    EXPECT_GT(slots.group, system_menu.group) << "the newer screen is drawn over the older";
    const menu2::GridT slot_cursor = slots.GetCursorCell();

    key(VK_DOWN);
    EXPECT_EQ(system_menu.GetCursorCell(), system_cursor);
    EXPECT_NE(slots.GetCursorCell(), slot_cursor);

    // The pointer over a row of the system menu, which lies under the save screen.
    story.host.move_pointer(middle_of(system_menu.GetCellRect({0, 5})));
    shown_frame();
    shown_frame();
    EXPECT_EQ(system_menu.GetCursorCell(), system_cursor);

    key(VK_ESCAPE);
    EXPECT_FALSE(IsSaveLoadMenuOpen());
    EXPECT_TRUE(IsSystemMenuOpen()) << "one Escape closes one menu";
    key(VK_DOWN);
    EXPECT_NE(system_menu.GetCursorCell(), system_cursor) << "the system menu takes keys again";
}

TEST_F(MenuStackTest, ARefusedLoadLeavesTheRunningGameGoingOn)
{
    std::vector<int> commands;
    story.host.set_window_procedure([&](const WindowMessage& message) {
        if (message.id == WM_COMMAND)
            commands.push_back(message.command());
        DIApplication::HandleWindowMessage(message);
    });
    // A listed save whose sections cannot be read: the load refuses it before the game gives way.
    save(3);
    const std::u16string path = save_file_path(save_slot::file_number(3));
    SaveImage damaged;
    ASSERT_TRUE(LoadSaveFile(path, 0, damaged));
    damaged.body.assign(16, 0xFF);
    ASSERT_TRUE(WriteSaveFile(path, damaged));

    ASSERT_TRUE(OpenSystemMenu());
    shown_frame();
    ASSERT_TRUE(OpenLoadMenu(false));
    shown_frame();
    std::vector<int> results;
    LoadAndNotify(3, 0, true, -1, 0, false, [&](int result) { results.push_back(result); }, {});
    EXPECT_EQ(results, std::vector<int>{save_result::rejected});
    ASSERT_TRUE(IsMessageBoxOpen());
    shown_frame();
    key(VK_RETURN);
    for (int i = 0; i < 5; ++i)
        shown_frame();
    EXPECT_FALSE(IsMessageBoxOpen());
    EXPECT_EQ(std::ranges::count(commands, window_command::restart), 0)
        << "the story was never left: closing the notice does not start it again";
    EXPECT_TRUE(IsSaveLoadMenuOpen()) << "another save can be chosen";
    ASSERT_NE(GetScriptStackName(0), nullptr);
    EXPECT_EQ(std::u16string(GetScriptStackName(0)), u"tale");
}

/// The lines of the newest message box.
std::u16string front_box_text()
{
    const menu2::CMenu2& box = toplevel_menus.front()->menu();
    std::u16string text;
    for (int row = 0;; ++row) {
        const menu2::CMenu2Item* item = box.GetItem({0, row});
        if (!item || item->payload.is_integer())
            return text;
        text += (row ? u"\r\n" : u"") + item->text;
    }
}

std::filesystem::path save_folder()
{
    return disk_path(save_file_path(1)).parent_path();
}

TEST_F(MenuStackTest, ASaveBlockedByAFileInPlaceOfItsFolderSaysSo)
{
    save(3);
    std::filesystem::rename(save_folder(), save_folder().string() + ".aside");
    std::ofstream(save_folder()) << "in the way";
    SaveAndNotify(5, 0, false, -1, 0, false, {});
    ASSERT_TRUE(IsMessageBoxOpen());
    EXPECT_EQ(front_box_text(), u"Failed to save game data.\r\n \r\n"
                                u"A file stands where the save folder should be:\r\n" +
                                    save_folder().u16string() +
                                    u"\r\nPlease move it elsewhere and try again.");
}

TEST_F(MenuStackTest, ASaveBlockedByAFolderInPlaceOfItsFileSaysSo)
{
    save(3);
    const std::filesystem::path slot_file = disk_path(save_file_path(save_slot::file_number(5)));
    std::filesystem::create_directories(slot_file);
    std::ofstream(slot_file / "kept.txt") << "not a save";
    SaveAndNotify(5, 0, false, -1, 0, false, {});
    ASSERT_TRUE(IsMessageBoxOpen());
    EXPECT_EQ(front_box_text(), u"Failed to save game data.\r\n \r\n"
                                u"A folder stands where the save file should be:\r\n" +
                                    slot_file.u16string() +
                                    u"\r\nPlease move it elsewhere and try again.");
    EXPECT_TRUE(std::filesystem::exists(slot_file / "kept.txt"));
}

/// A small disk of its own in place of the save folder, while it lives.
class small_disk_t {
public:
    explicit small_disk_t(const std::filesystem::path& folder) : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=4m") == 0;
    }
    ~small_disk_t()
    {
        if (mounted_)
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    /// Fills the disk until no more than `room` bytes are left on it.
    void fill(std::uintmax_t room = 0) const
    {
        std::ofstream ballast(folder_ / "ballast", std::ios::binary);
        const std::string block(4096, 'b');
        while (std::filesystem::space(folder_).available > room &&
               ballast.write(block.data(), std::ssize(block)) && ballast.flush()) {
        }
    }
    bool make_read_only() const
    {
        std::filesystem::remove(folder_ / "ballast");
        return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=4m") == 0;
    }

private:
    std::filesystem::path folder_;
    bool mounted_ = false;
};

/// Saves from slot 3's image into slot 5, and copies and moves slot 3 to slot 6: each is refused,
/// and the notice tells `cause`.
void expect_refusals_told(save_load_menu_t& screen, const char* what, std::u16string_view cause)
{
    SaveAndNotify(5, 0, false, -1, 0, false, {});
    ASSERT_TRUE(IsMessageBoxOpen()) << what;
    EXPECT_EQ(front_box_text(), u"Failed to save game data.\r\n \r\n" + std::u16string(cause))
        << what;
    toplevel_menus.front()->close(false);
    for (const auto& [operation, notice] :
         {std::pair{slot_operation::copy_source, u"The data could not be copied."},
          std::pair{slot_operation::move_source, u"The data could not be moved."}}) {
        screen.SetOperation(operation, false, -1);
        screen.decide_slot(3);
        screen.decide_slot(6);
        ASSERT_TRUE(IsMessageBoxOpen()) << what;
        EXPECT_EQ(front_box_text(), notice + std::u16string(u"\r\n \r\n") + std::u16string(cause))
            << what;
        toplevel_menus.front()->close(false);
    }
    EXPECT_TRUE(SlotTable.slots[3].valid) << what;
    EXPECT_FALSE(SlotTable.slots[6].valid) << what;
}

constexpr std::u16string_view disk_full_text =
    u"The disk is full.\r\nPlease make room on it and try again.";

TEST_F(MenuStackTest, ASaveCopyOrMoveThatTheDiskRefusesSaysWhy)
{
    const small_disk_t disk(save_folder());
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here";
    save(3);
    const auto screen = open_load_screen();
    frame();
    disk.fill();
    expect_refusals_told(*screen, "full", disk_full_text);
    ASSERT_TRUE(disk.make_read_only());
    expect_refusals_told(*screen, "read-only",
                         u"The save folder cannot be written to.\r\n"
                         u"Please make sure that it is not read-only.");
}

/// Script variables under long names of random letters, which make a save large that does not
/// pack small; they go with the test.
class bulky_variables_t {
public:
    explicit bulky_variables_t(int count)
    {
        constexpr int name_length = 1000;
        std::mt19937 letters(7);
        for (int made = 0; made < count; ++made) {
            std::string name(name_length, 'a');
            for (char& letter : name)
                letter = static_cast<char>('a' + letters() % 26);
            ScriptVarMap.set_bits(name, letters());
            names_.push_back(std::move(name));
        }
    }
    ~bulky_variables_t()
    {
        for (const std::string& name : names_)
            ScriptVarMap.erase(name);
    }

private:
    std::vector<std::string> names_;
};

TEST_F(MenuStackTest, ASaveLargerThanTheRoomLeftSaysTheDiskIsFullThoughSomeRoomIsLeft)
{
    const small_disk_t disk(save_folder());
    if (!disk.mounted())
        GTEST_SKIP() << "a small disk cannot be mounted here";
    const bulky_variables_t bulk(2400);
    save(3);
    const std::uintmax_t size =
        std::filesystem::file_size(disk_path(save_file_path(save_slot::file_number(3))));
    const std::uintmax_t room = platform::full_disk_room + (size - platform::full_disk_room) / 2;
    ASSERT_GT(size, room + 64 * 1024);
    const auto screen = open_load_screen();
    frame();
    disk.fill(room);
    ASSERT_GT(std::filesystem::space(save_folder()).available, platform::full_disk_room);
    expect_refusals_told(*screen, "larger than the room left", disk_full_text);
}

TEST_F(MenuStackTest, AMenuThatTheGameMakesBelowTheSystemMenusStaysBelowThem)
{
    ASSERT_TRUE(OpenSystemMenu());
    shown_frame();
    menu2::CMenu2& system_menu = toplevel_menus.front()->menu();
    menu2::CWidgets& widgets = menu2::CWidgets::Instance();

    // The game below runs after the system menus' own update, and lifts a menu of its own.
    ProcessStack::update(1.0 / 60);
    const auto game_menu = std::make_shared<menu2::CMenu2>();
    EXPECT_LT(game_menu->group, widgets.min_group) << "made under the blocker";
    widgets.NewTopGroup(*game_menu);
    shown_frame();
    EXPECT_EQ(widgets.GetFront()->group, system_menu.group);
    EXPECT_LT(game_menu->group, widgets.min_group) << "neither drawn nor offered input";

    CloseAllSystemMenus();
    shown_frame();
    EXPECT_EQ(widgets.min_group, 0u);
    EXPECT_EQ(widgets.guest_group, 0u);
}

} // namespace

namespace {

TEST_F(SaveLoadScreenTest, OnThePageTabsTheArrowsTurnPagesAndLeadBackToTheSlots)
{
    const auto screen = open_load_screen();
    frame();
    const auto key = [&](int vk) {
        story.machine.advance(0.5); // no key repeat
        menu2::CWidgets::Instance().DrawAll();
        story.host.press_key(vk);
        frame();
        menu2::CWidgets::Instance().DrawAll();
        story.host.release_key(vk);
        frame();
    };
    menu2::CMenu2& tabs = screen->menu();
    key(VK_UP); // from the top row of slots up onto the tabs
    ASSERT_TRUE(tabs.IsFocused());
    key(VK_RIGHT);
    EXPECT_EQ(screen->current_page(), 1);
    EXPECT_TRUE(tabs.IsFocused());
    key(VK_LEFT);
    key(VK_LEFT); // before the first page comes the last
    EXPECT_EQ(screen->current_page(), 11);
    key(VK_RIGHT);
    EXPECT_EQ(screen->current_page(), 0);

    key(VK_DOWN);
    ASSERT_TRUE(screen->page_grid()->IsFocused());
    EXPECT_EQ(screen->page_grid()->GetCursorCell().y, 0);
    key(VK_UP);
    ASSERT_TRUE(tabs.IsFocused());
    key(VK_UP); // the row above the slots goes round to their bottom row
    ASSERT_TRUE(screen->page_grid()->IsFocused());
    EXPECT_EQ(screen->page_grid()->GetCursorCell().y, 4);
}

} // namespace
