// The slot table, the newest saves, the window menu's slot items, pictures, and copying, exchanging
// and deleting slots.

#include "save_fixture.h"

#include "adv/engine.h"
#include "adv/system_flags.h"
#include "corex/files/game_path.h"
#include "corex/files/user_folder_lock.h"
#include "platform/host/menu_bar.h"

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace save_test;
using std::filesystem::file_time_type;

class Slots : public SaveTest {
protected:
    /// A game that the story lets the player save and load.
    Slots() { ResetSystemFlags(); }

    /// A save in the slot, with a picture when asked, and its file's time `minutes` on.
    void save_at(int slot, int minutes, bool picture = true)
    {
        prepare(slot_title(slot).c_str());
        if (save_slot::is_manual(slot)) {
            ASSERT_EQ(SaveGameData(save_command_of(slot), true), 0);
        } else {
            MainSaveImage.resume.clear();
            ASSERT_TRUE(WriteSaveFile(save_file_path(save_slot::file_number(slot)), MainSaveImage));
        }
        if (picture) {
            ASSERT_EQ(WriteSlotPicture(&thumbnail, slot, false, u"Caption"), 0);
        }
        std::filesystem::last_write_time(slot_disk(slot), epoch + std::chrono::minutes(minutes));
    }
    static std::u16string working_file(std::u16string_view extension)
    {
        return replace_path_extension(save_file_path(save_slot::working_file), extension);
    }
    void expect_no_work_files() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(slot_disk(0).parent_path()))
            EXPECT_EQ(entry.path().string().find("save112"), std::string::npos) << entry.path();
    }

    /// Another game that still runs, half-way through swapping slots 3 and 5: slot 5 already
    /// holds slot 3's save, and its note names that game with no start time to tell it by.
    struct half_done_swap_t {
        bytes_t three, five;
        pid_t other = -1;
    };
    half_done_swap_t start_half_done_swap()
    {
        half_done_swap_t swap;
        save_at(3, 10);
        save_at(5, 20);
        swap.three = *load_data_file(save_file_path(4));
        swap.five = *load_data_file(save_file_path(6));
        swap.other = fork();
        if (swap.other == 0) {
            pause();
            _exit(0);
        }
        EXPECT_TRUE(SaveFile(working_file(u".b.body.bak"), swap.three));
        EXPECT_TRUE(SaveFile(working_file(u".a.body.bak"), swap.five));
        const std::string note = "swap 3 5 " + std::to_string(swap.other) + " 0 12\n";
        EXPECT_TRUE(SaveFile(working_file(u".undo"),
                             byte_view_t(reinterpret_cast<const std::uint8_t*>(note.data()),
                                         note.size())));
        EXPECT_TRUE(SaveFile(save_file_path(6), swap.three));
        return swap;
    }
    static void end_game(pid_t other)
    {
        kill(other, SIGKILL);
        waitpid(other, nullptr, 0);
    }
    static std::u16string slot_title(int slot) { return u"Slot " + utf8_to_wide(std::to_string(slot)); }

    std::optional<SlotPicture> picture_of(int slot) const
    {
        const auto file = load_data_file(SlotFilePath(false, slot, u".bmp"));
        return file ? ReadSlotPicture(*file, slot) : std::nullopt;
    }

    SaveThumbnail thumbnail = [] {
        SaveThumbnail picture;
        picture.width = 4;
        picture.height = 3;
        for (std::uint32_t i = 0; i < 12; ++i)
            picture.pixels.push_back(0xFF000000u | i * 0x111111u);
        return picture;
    }();
    const file_time_type epoch = file_time_type::clock::now() - std::chrono::hours(24);
};

TEST_F(Slots, TheNewestAutomaticSaveWrapsRoundTheRing)
{
    save_at(100, 10, false);
    save_at(109, 10, false);
    save_at(101, 5, false);
    FindNewestSave();
    EXPECT_EQ(AutoSlotCursor, 100) << "100 follows 109";
    ASSERT_EQ(SaveGameState(u"Next", "top", true, false, save_kind::main), 0);
    EXPECT_EQ(AutoSlotCursor, 101);

    for (const int slot : {100, 101, 109})
        std::filesystem::last_write_time(slot_disk(slot), epoch);
    RefreshSlotTable(true);
    FindNewestSave();
    EXPECT_EQ(AutoSlotCursor, 109) << "all equal: the highest";

    for (int slot = 100; slot <= 109; ++slot)
        std::filesystem::remove(slot_disk(slot));
    RefreshSlotTable(true);
    FindNewestSave();
    EXPECT_EQ(AutoSlotCursor, 109);
}

TEST_F(Slots, TheTableReadsEachFileOnlyAsFarAsItsHeader)
{
    save_at(2, 10);
    const bytes_t whole = *load_data_file(save_file_path(3));
    const auto put = [](int slot, bytes_t bytes) {
        ASSERT_TRUE(SaveFile(save_file_path(save_slot::file_number(slot)), bytes));
    };
    // Past the header the packed bytes are wrong: only the load, which reads it all, finds that.
    bytes_t damaged_tail = whole;
    for (std::size_t i = damaged_tail.size() - 8; i < damaged_tail.size(); ++i)
        damaged_tail[i] ^= 0x5A;
    put(3, damaged_tail);
    // These are found at the start.
    bytes_t cut_short = whole;
    cut_short.resize(whole.size() - 1);
    put(4, cut_short);
    bytes_t damaged_start = whole;
    for (std::size_t i = 12; i < 40; ++i)
        damaged_start[i] = 0xFF;
    put(5, damaged_start);

    RefreshSlotTable(true);
    EXPECT_TRUE(SlotTable.slots[2].valid);
    ASSERT_TRUE(SlotTable.slots[3].valid);
    EXPECT_EQ(SlotTable.slots[3].header.title_text(), u"Slot 2");
    EXPECT_FALSE(SlotTable.slots[4].valid);
    EXPECT_FALSE(SlotTable.slots[5].valid);
    SlotInfo info;
    EXPECT_FALSE(ReadSlotInfo(0, save_file_path(save_slot::file_number(4)), info));
    EXPECT_TRUE(ReadSlotInfo(0, save_file_path(save_slot::file_number(3)), info));
    EXPECT_EQ(info.header.title_text(), u"Slot 2");
    EXPECT_EQ(LoadGameData(false, load_command_of(3), false), save_result::unreadable);
}

TEST_F(Slots, TheWindowMenuMarksTheNewestAndGreysWhatCannotBeChosen)
{
    platform::MenuBar bar;
    for (const int first : {40200, 40400}) {
        platform::MenuItem menu;
        for (int slot = 0; slot < save_slot::count; ++slot)
            menu.children.push_back({.text = u"?", .command = first + slot});
        bar.menus.push_back(menu);
    }
    UpdateSlotMenus(&bar);
    for (const platform::MenuItem& item : bar.menus[0].children)
        EXPECT_FALSE(item.is_default);
    save_at(5, 1);
    save_at(9, 2);
    save_at(103, 3, false);
    RefreshSlotTable(true);
    UpdateSlotMenus(nullptr);
    EXPECT_TRUE(bar.find(40209)->is_default);
    EXPECT_TRUE(bar.find(40409)->is_default);
    EXPECT_FALSE(bar.find(40205)->is_default);
    EXPECT_TRUE(bar.find(40303)->is_default);
    EXPECT_TRUE(bar.find(40409)->text.ends_with(u" Slot 9"));
    // The quick slot's items read as every other slot's.
    EXPECT_EQ(bar.find(40200)->text, u"No data");
    EXPECT_EQ(bar.find(40400)->text, u"No data");
    EXPECT_EQ(bar.find(40201)->text, u"No data");
    save_at(0, 4);
    RefreshSlotTable(true);
    UpdateSlotMenus(nullptr);
    EXPECT_TRUE(bar.find(40400)->text.starts_with(u"20")) << "the date comes first";
    EXPECT_TRUE(bar.find(40200)->text.ends_with(u" Slot 0"));
    std::filesystem::remove(slot_disk(0));
    RefreshSlotTable(true);
    UpdateSlotMenus(nullptr);
    EXPECT_FALSE(bar.find(40200)->enabled);
    EXPECT_TRUE(bar.find(40205)->enabled);
    EXPECT_FALSE(bar.find(40503)->enabled) << "automatic slots take no manual save";
    EXPECT_FALSE(bar.find(40510)->enabled);
}

TEST_F(Slots, WhileTheStoryForbidsSavingOrLoadingNoSlotItemOffersIt)
{
    platform::MenuBar bar;
    for (const int first : {40200, 40400}) {
        platform::MenuItem menu;
        for (int slot = 0; slot < save_slot::count; ++slot)
            menu.children.push_back({.text = u"?", .command = first + slot});
        bar.menus.push_back(menu);
    }
    save_at(5, 1);
    RefreshSlotTable(true);
    SetSystemFlag(system_flag::save_enable, false);
    SetSystemFlag(system_flag::load_enable, false);
    UpdateSlotMenus(&bar);
    EXPECT_FALSE(bar.find(40402)->enabled);
    EXPECT_FALSE(bar.find(40205)->enabled);
    SetSystemFlag(system_flag::load_enable, true);
    SetSystemFlag(system_flag::save_enable, true);
    UpdateSlotMenus(nullptr);
    EXPECT_TRUE(bar.find(40402)->enabled);
    EXPECT_TRUE(bar.find(40205)->enabled);
}

TEST_F(Slots, APictureCarriesItsRecordBetweenHeaderAndPixels)
{
    ASSERT_EQ(WriteSlotPicture(&thumbnail, 3, true, u"[ff8080]Hello[]\r\nthere"), 0);
    const bytes_t file = *load_data_file(SlotFilePath(false, 3, u".bmp"));
    std::uint32_t offset = 0;
    std::memcpy(&offset, file.data() + 10, 4);
    EXPECT_EQ(offset, 54u + 132u);
    EXPECT_EQ(std::string(file.begin() + 54, file.begin() + 58), "DWSS");
    EXPECT_EQ(file[28], 24) << "bits a pixel";
    const std::optional<SlotPicture> picture = ReadSlotPicture(file, 3);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->flag);
    EXPECT_EQ(picture->caption, u"Hellothere");
    EXPECT_EQ(picture->bitmap, EncodeSavePicture(thumbnail)) << "the bitmap without the record";
    EXPECT_FALSE(ReadSlotPicture(file, 4)) << "another slot's";

    // Headers that place the record outside the file, a wrong CRC, a caption without its end.
    const auto changed = [&](std::size_t at, std::uint8_t value) {
        bytes_t bad = file;
        bad[at] = value;
        return ReadSlotPicture(bad, 3);
    };
    EXPECT_FALSE(changed(14, 0xF0)) << "info header size";
    EXPECT_FALSE(changed(28, 8)) << "a colour table pushes it out";
    EXPECT_FALSE(changed(54 + 30, 'x')) << "caption changed under the CRC";
    bytes_t unended = file;
    for (std::size_t at = 54 + 20; at < 54 + 128; at += 2)
        unended[at] = 'a';
    std::uint32_t crc = Crc32({unended.data() + 54, 128});
    std::memcpy(unended.data() + 54 + 128, &crc, 4);
    const auto long_caption = ReadSlotPicture(unended, 3);
    ASSERT_TRUE(long_caption);
    EXPECT_EQ(long_caption->caption.size(), 53u);
}

TEST_F(Slots, CopyingAnAutomaticSaveRetagsItsPicture)
{
    save_at(104, 30);
    ASSERT_EQ(WriteSlotPicture(&thumbnail, 104, false, u"From 104"), 0);
    RefreshSlotTable(true);
    ASSERT_TRUE(CopySlot(3, 104));
    RefreshSlotTable(true);
    EXPECT_EQ(SlotTable.slots[3].header.title_text(), u"Slot 104");
    EXPECT_EQ(SlotTable.slots[3].time, SlotTable.slots[104].time) << "the time comes along";
    const auto picture = picture_of(3);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->caption, u"From 104");
    EXPECT_TRUE(picture_of(104));
    for (const auto& entry : std::filesystem::directory_iterator(slot_disk(0).parent_path()))
        EXPECT_EQ(entry.path().string().find("save112"), std::string::npos) << entry.path();
    EXPECT_FALSE(CopySlot(4, 110)) << "the suspend slot is no source";
    EXPECT_FALSE(CopySlot(100, 3)) << "an automatic slot is no destination";
}

TEST_F(Slots, SwappingMovesSavesAndPicturesBothWays)
{
    save_at(2, 1);
    RefreshSlotTable(true);
    ASSERT_TRUE(SwapSlots(2, 8));
    EXPECT_FALSE(std::filesystem::exists(slot_disk(2)));
    EXPECT_FALSE(std::filesystem::exists(disk_path(SlotFilePath(false, 2, u".bmp"))));
    EXPECT_FALSE(SlotTable.slots[2].valid);
    ASSERT_TRUE(SlotTable.slots[8].valid);
    EXPECT_TRUE(picture_of(8));
    RefreshSlotTable(true);
    EXPECT_EQ(SlotTable.slots[8].header.title_text(), u"Slot 2");
    EXPECT_FALSE(SwapSlots(2, 5)) << "two empty slots";
    EXPECT_FALSE(SwapSlots(8, 100));
}

TEST_F(Slots, ACopyThatCannotWriteLeavesTheDestinationAsItWas)
{
    save_at(104, 30);
    save_at(3, 10);
    RefreshSlotTable(true);
    const bytes_t before = *load_data_file(save_file_path(4));
    const SlotInfo kept = SlotTable.slots[3];
    // A folder in place of the destination's picture: the file is copied, the picture is not, and
    // the folder cannot be taken away again to put back the picture that was none.
    const auto picture = disk_path(SlotFilePath(false, 3, u".bmp"));
    std::filesystem::remove(picture);
    std::filesystem::create_directories(picture / "held");
    const support::log_capture_t log;
    EXPECT_FALSE(CopySlot(3, 104));
    EXPECT_EQ(*load_data_file(save_file_path(4)), before);
    EXPECT_TRUE(log.contains("the copy to slot 3 could not be undone")) << log.text();
    for (const char16_t* kept_file : {u".body.bak", u".undo"})
        EXPECT_TRUE(std::filesystem::exists(disk_path(working_file(kept_file))))
            << "the roll-back failed: its work files stay";
    EXPECT_EQ(SlotTable.slots[3].header.title_text(), kept.header.title_text());
    EXPECT_EQ(std::filesystem::last_write_time(slot_disk(3)), epoch + std::chrono::minutes(10));

    // Another copy or move would replace the backups: it is refused until they have gone back.
    EXPECT_FALSE(SwapSlots(3, 5));
    EXPECT_FALSE(CopySlot(6, 104));
    EXPECT_EQ(*load_data_file(save_file_path(4)), before);
    EXPECT_FALSE(std::filesystem::exists(slot_disk(5)));
    EXPECT_FALSE(std::filesystem::exists(slot_disk(6)));
    EXPECT_TRUE(SlotTable.slots[3].valid);
    EXPECT_FALSE(SlotTable.slots[5].valid);

    std::filesystem::remove_all(picture);
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    EXPECT_EQ(*load_data_file(save_file_path(4)), before);
    expect_no_work_files();
    EXPECT_TRUE(CopySlot(6, 104));
}

TEST_F(Slots, AMoveCutOffIsUndoneFromItsBackups)
{
    save_at(3, 10);
    save_at(5, 20);
    RefreshSlotTable(true);
    const bytes_t three = *load_data_file(save_file_path(4));
    const bytes_t five = *load_data_file(save_file_path(6));
    const bytes_t picture_three = *load_data_file(SlotFilePath(false, 3, u".bmp"));

    // A folder in place of slot 5's picture stops the move at its last step, and its roll-back
    // at the same file.
    const auto obstacle = disk_path(SlotFilePath(false, 5, u".bmp"));
    const support::log_capture_t log;
    std::filesystem::remove(obstacle);
    std::filesystem::create_directories(obstacle / "held");
    EXPECT_FALSE(SwapSlots(3, 5));
    std::filesystem::remove_all(obstacle);
    EXPECT_EQ(*load_data_file(save_file_path(4)), three) << "both saves went back";
    EXPECT_EQ(*load_data_file(save_file_path(6)), five);
    EXPECT_EQ(SlotTable.slots[3].header.title_text(), u"Slot 3");
    EXPECT_EQ(SlotTable.slots[5].header.title_text(), u"Slot 5");
    ASSERT_TRUE(std::filesystem::exists(disk_path(working_file(u".undo"))));

    // What a kill in the middle of the move leaves: both slots hold the same save, and one
    // picture is gone; and what a start-up cannot put back at once: slot 3's file is held.
    ASSERT_TRUE(SaveFile(save_file_path(6), three));
    std::filesystem::remove(disk_path(SlotFilePath(false, 3, u".bmp")));
    std::filesystem::remove(slot_disk(3));
    std::filesystem::create_directories(slot_disk(3) / "held");
    EXPECT_FALSE(UndoUnfinishedSlotChange());
    EXPECT_EQ(*load_data_file(save_file_path(6)), five) << "every backup that can go back does";
    EXPECT_EQ(*load_data_file(SlotFilePath(false, 3, u".bmp")), picture_three);
    EXPECT_TRUE(std::filesystem::exists(disk_path(working_file(u".undo"))));

    std::filesystem::remove_all(slot_disk(3));
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    EXPECT_TRUE(log.contains("the move between slots 3 and 5 was cut off")) << log.text();
    EXPECT_EQ(*load_data_file(save_file_path(4)), three);
    EXPECT_EQ(*load_data_file(save_file_path(6)), five);
    EXPECT_FALSE(std::filesystem::exists(obstacle)) << "slot 5 had no picture, only the folder";
    expect_no_work_files();
    RefreshSlotTable(true);
    ASSERT_TRUE(SwapSlots(3, 5)) << "moves work again";
    EXPECT_EQ(*load_data_file(save_file_path(4)), five);
}

TEST_F(Slots, WorkFilesWithoutANoteAreStale)
{
    save_at(3, 10);
    const bytes_t three = *load_data_file(save_file_path(4));
    ASSERT_TRUE(SaveFile(working_file(u".b.body.bak"), three));
    ASSERT_TRUE(SaveFile(working_file(u".snap.wrk"), three));
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    expect_no_work_files();
    EXPECT_EQ(*load_data_file(save_file_path(4)), three);

    // A note that is there and cannot be read may name the only copy of a save: all stays.
    ASSERT_TRUE(SaveFile(working_file(u".b.body.bak"), three));
    std::filesystem::create_directories(disk_path(working_file(u".undo")) / "held");
    EXPECT_FALSE(UndoUnfinishedSlotChange());
    EXPECT_TRUE(std::filesystem::exists(disk_path(working_file(u".b.body.bak"))));
    EXPECT_FALSE(SwapSlots(3, 4));
    std::filesystem::remove_all(disk_path(working_file(u".undo")));

    const std::string_view damaged = "swap 3 100\n";
    ASSERT_TRUE(SaveFile(working_file(u".undo"),
                         byte_view_t(reinterpret_cast<const std::uint8_t*>(damaged.data()),
                                     damaged.size())));
    const support::log_capture_t log;
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    EXPECT_TRUE(log.contains("names no copy or move")) << log.text();
    expect_no_work_files();
    EXPECT_EQ(*load_data_file(save_file_path(4)), three);
}

TEST_F(Slots, AMissingFileIsNeverCopiedAsNothing)
{
    save_at(3, 10);
    const bytes_t three = *load_data_file(save_file_path(4));
    EXPECT_FALSE(CopyFileRetry(save_file_path(4), save_file_path(50)));
    ASSERT_EQ(load_data_file(save_file_path(4)), std::optional(three)) << "slot 3 is not emptied";

    // A move cut off after slot 5's file took slot 3's save, and whose backup of slot 5 has gone
    // since: slot 5 keeps the save it holds, and slot 3 gets its own back.
    save_at(5, 20);
    ASSERT_TRUE(SaveFile(working_file(u".b.body.bak"), three));
    const std::string note = "swap 3 5 0 0 0\n";
    ASSERT_TRUE(
        SaveFile(working_file(u".undo"),
                 byte_view_t(reinterpret_cast<const std::uint8_t*>(note.data()), note.size())));
    ASSERT_TRUE(SaveFile(save_file_path(6), three));
    ASSERT_TRUE(SaveFile(save_file_path(4), *load_data_file(save_file_path(6))));
    const support::log_capture_t log;
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    EXPECT_TRUE(log.contains(".a.body.bak of")) << log.text();
    EXPECT_EQ(*load_data_file(save_file_path(4)), three);
    ASSERT_TRUE(load_data_file(save_file_path(6))) << "slot 5 is not emptied";
    EXPECT_EQ(*load_data_file(save_file_path(6)), three);
    expect_no_work_files();

    // A slot that was empty before the change is emptied again.
    ASSERT_TRUE(SaveFile(working_file(u".b.body.bak"), three));
    const std::string with_empty = "swap 3 7 0 0 2\n";
    ASSERT_TRUE(SaveFile(
        working_file(u".undo"),
        byte_view_t(reinterpret_cast<const std::uint8_t*>(with_empty.data()), with_empty.size())));
    ASSERT_TRUE(SaveFile(save_file_path(8), three));
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    EXPECT_FALSE(std::filesystem::exists(slot_disk(7)));
    EXPECT_EQ(*load_data_file(save_file_path(4)), three);
}

TEST_F(Slots, AChangeThatAnotherGameIsMakingIsLeftToIt)
{
    const half_done_swap_t swap = start_half_done_swap();
    ASSERT_GT(swap.other, 0);
    EXPECT_FALSE(UndoUnfinishedSlotChange());
    EXPECT_FALSE(SwapSlots(3, 5)) << "nor does this game start one over its backups";
    EXPECT_TRUE(std::filesystem::exists(disk_path(working_file(u".a.body.bak"))));
    EXPECT_EQ(*load_data_file(save_file_path(6)), swap.three);

    // Once it has been killed its change is undone.
    end_game(swap.other);
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    EXPECT_EQ(*load_data_file(save_file_path(4)), swap.three);
    EXPECT_EQ(*load_data_file(save_file_path(6)), swap.five);
    expect_no_work_files();
}

TEST_F(Slots, WhileThisGameHoldsTheFolderAnyOtherChangeIsOneCutOff)
{
    // No game can be changing the slots while this one holds the folder, whatever runs under the
    // number in the note: the change is undone, not waited for.
    const half_done_swap_t swap = start_half_done_swap();
    ASSERT_GT(swap.other, 0);
    ASSERT_EQ(LockUserFolder(), user_folder_lock_t::held);
    EXPECT_TRUE(UndoUnfinishedSlotChange());
    UnlockUserFolder();
    end_game(swap.other);
    EXPECT_EQ(*load_data_file(save_file_path(4)), swap.three);
    EXPECT_EQ(*load_data_file(save_file_path(6)), swap.five);
    expect_no_work_files();
}

TEST_F(Slots, DeletingTakesAManualSaveAndItsPicture)
{
    save_at(6, 1);
    save_at(100, 1);
    RefreshSlotTable(true);
    EXPECT_FALSE(DeleteSlot(100));
    EXPECT_TRUE(std::filesystem::exists(slot_disk(100)));
    EXPECT_TRUE(DeleteSlot(6));
    EXPECT_FALSE(std::filesystem::exists(slot_disk(6)));
    EXPECT_FALSE(picture_of(6));
    EXPECT_FALSE(SlotTable.slots[6].valid);
}

TEST_F(Slots, AnAutomaticSaveWaitsForTheNextPicture)
{
    ASSERT_EQ(SaveGameState(u"Auto", "top", true, false, save_kind::main), 0);
    EXPECT_FALSE(picture_of(100));
    EXPECT_EQ(PendingPictureSlots, std::vector<int>{100});
    TakePendingSavePictures();
    EXPECT_TRUE(PendingPictureSlots.empty());
    EXPECT_FALSE(picture_of(100)) << "the story has taken no picture here";
}

TEST(SlotTitles, MarkupAndLineBreaksGo)
{
    const std::pair<std::u16string_view, std::u16string_view> titles[] = {
        {u"{A/B}[ff8080]C[ffffff]\r\nD", u"ACD"},
        {u"x{nothing}y", u"xy"},
        {u"x{open", u"x"},
        {u"x[open", u"x"},
        {u"line\none", u"lineone"},
    };
    for (const auto& [title, plain] : titles)
        EXPECT_EQ(PlainSlotTitle(title), plain) << wide_to_utf8(title);
    EXPECT_EQ(SlotTextToWide(CP_UTF8, std::string(80, 'a')).size(), 53u);
}

TEST(SlotTitles, ACutTextEndsOnAWholeWordOrGroup)
{
    struct cut_case {
        std::u16string_view text;
        std::size_t fits;
        std::u16string_view shown;
    };
    const cut_case cases[] = {
        // A floor's card: its title, then the hint in brackets.
        {u"Ember Vault, floor 1 (Lv 4) (Hold M to look", 29, u"Ember Vault, floor 1 (Lv 4)"},
        {u"Ember Vault, floor 1 (Lv 4) (Hold M to look", 38, u"Ember Vault, floor 1 (Lv 4)"},
        {u"こけむす洞 地下1階（Lv1）（Mを押しているあいだ", 16, u"こけむす洞 地下1階（Lv1）"},
        {u"こけむす洞 地下1階（Lv1）（Mを押しているあいだ", 12, u"こけむす洞 地下1階"},
        {u"Granny Orla: [Then] somebody has taken it", 28, u"Granny Orla: [Then] somebody"},
        {u"Granny Orla: Then somebody has taken it", 15, u"Granny Orla"},
        {u"Granny Orla: Then somebody has taken it", 24, u"Granny Orla: Then"},
        {u"Granny Orla: Then somebody", 13, u"Granny Orla"},
        {u"葦のランタン：最後の夜、葦の舟が", 12, u"葦のランタン：最後の夜"},
        // Nothing better before the cut: the characters that fit.
        {u"(Hold M to look over", 6, u"(Hold "},
        {u"Supercalifragilistic", 9, u"Supercali"},
        // A whole text is never touched.
        {u"Mossy Hollow (", 14, u"Mossy Hollow ("},
    };
    for (const cut_case& each : cases) {
        const std::size_t cut = SlotTextCut(each.text, each.fits);
        EXPECT_EQ(each.text.substr(0, cut), each.shown) << wide_to_utf8(each.text) << " / " << each.fits;
    }
}

} // namespace
