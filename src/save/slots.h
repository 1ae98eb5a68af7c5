#pragma once

// The save slots as the player sees them: the slot table kept in step with the files, the newest
// saves, the slot items of the window menu, the slot pictures, and copying, exchanging and
// deleting slots, each with backups that are put back when a step fails.

#include "corex/bytes.h"
#include "corex/code_page.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
struct MenuBar;
}
struct SaveThumbnail;

/// Rebuilds the slot table from the save files; without `force` only when it is not loaded.
void RefreshSlotTable(bool force);
/// Points `AutoSlotCursor` at the newest automatic save, or 109 when there is none.
void FindNewestSave();
/// The occupied slot of [first, last) with the newest time (the lowest of equal ones), or -1.
int NewestSlotInRange(int first, int last);

/// Fills the slot items of the window menu: their dates and titles, the newest marked. Null uses
/// the menu bar given last.
void UpdateSlotMenus(platform::MenuBar* menu);
/// Gives the slot's load and save items their text and state.
bool SetSlotMenuItem(platform::MenuBar& menu, int slot, bool is_default);
/// Takes the mark of the newest save from the items of the Load and Save menus.
void ClearDefaultMenuItems(platform::MenuBar& menu);

/// The record that a slot picture carries between its bitmap header and its pixels.
struct SlotPicture {
    int slot = -1;
    bool flag = false;
    std::u16string caption;
    bytes_t bitmap; ///< The picture with the record taken out.
};

/// The largest slot picture that is read: a bitmap far larger than a screen.
inline constexpr std::uint64_t largest_slot_picture = std::uint64_t{64} << 20;

/// Writes the picture of a save beside its slot file: 0 done, 2 when none was written (without
/// pixels the old picture is deleted).
int WriteSlotPicture(const SaveThumbnail* picture, int slot, bool flag, std::u16string_view caption);
/// Puts the record into a bitmap and stores the file.
bool WritePictureFile(std::u16string_view path, byte_view_t bitmap, int slot, bool flag,
                      std::u16string_view caption);
/// Reads a picture file and checks its record; nothing when it does not check out for `slot`.
std::optional<SlotPicture> ReadSlotPicture(byte_view_t file, int slot,
                                           code_page_t code_page = 0);
/// True also when there was none.
bool DeleteSlotPicture(int slot);
/// Makes a picture file the picture of another slot. A picture that does not check out is deleted.
bool RetagSlotPicture(std::u16string_view path, int expected_slot, int new_slot);
/// The 24-bit bitmap of a save picture.
bytes_t EncodeSavePicture(const SaveThumbnail& picture);

/// Automatic saves waiting for the next save picture, oldest first.
extern std::vector<int> PendingPictureSlots;
/// Writes the picture just taken for every waiting slot, newest first.
void TakePendingSavePictures();
/// Writes the story's last save picture as the slot's picture now.
bool StoreSavePicture(int slot);
/// Makes the picture and caption of a slot just loaded the story's last save picture, so that a
/// save before the next picture is taken shows the loaded game and not what ran before the load.
/// A slot without a picture leaves none.
void TakeLoadedSlotPicture(int slot);

/// 0, or the system's error number.
int DeleteFileRetry(std::u16string_view path);
/// Copies a file with its time. A missing source makes the destination missing too.
bool CopyFileRetry(std::u16string_view destination, std::u16string_view source);

bool CopySlot(int destination, int source);
bool SwapSlots(int b, int a);
bool DeleteSlot(int slot);
/// At start-up: puts back a suspend save that was loaded but not replaced.
bool RestoreSuspendSave();
/// Puts back the slots of a copy or move that was cut off, from its backups, and logs it; then
/// clears the work files. False when its backups could not all go back: they stay for a retry.
/// Run at start-up, and before each copy or move.
bool UndoUnfinishedSlotChange();
/// At start-up: removes the unfinished files of saves that a game killed while saving left behind.
void RemoveUnfinishedSaves();

/// A title or caption without ruby readings, colour tags and line breaks.
std::u16string PlainSlotTitle(std::u16string_view text);
/// Where a title or caption that only fits up to `fits` characters is best cut: never inside a
/// bracketed group it opens, nor in the middle of a word that spaces part, nor after a space or
/// comma. `fits` itself when the text is whole, or when no better place comes before it.
std::size_t SlotTextCut(std::u16string_view text, std::size_t fits);
/// A narrow slot text as at most 53 wide characters.
std::u16string SlotTextToWide(code_page_t code_page, std::string_view text);
