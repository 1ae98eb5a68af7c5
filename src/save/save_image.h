#pragma once

// A save in memory and on disk. A save file is one zip block whose bytes are the header, the
// length and bytes of the body (the script variables, then the game data), and the length and
// bytes of the resume record: where the story stood since its save point. docs/formats.md has it
// field by field.

#include "corex/bytes.h"
#include "corex/code_page.h"
#include "platform/clock.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The header as version 6 writes it. Texts are zero-terminated within their fields.
struct SaveHeader {
    std::uint32_t size = 272;     ///< On disk: the length of the whole unpacked file.
    std::uint32_t version = 6;
    std::uint32_t marker = 1;     ///< Anything else lists the slot as empty.
    std::uint32_t program = 0;    ///< Major and minor in the top bytes, the revision below.
    char key[64] = {};            ///< The application key.
    char16_t title[64] = {};      ///< What the slot lists show.
    char script[32] = {};         ///< The script to resume, in UTF-8.
    char label[32] = {};          ///< Where it resumes.

    std::u16string title_text() const;
    std::string script_text() const;
    std::string label_text() const;
    void set_title(std::u16string_view text);
    void set_script(std::string_view text);
    void set_label(std::string_view text);
    /// Makes every text end inside its field.
    void terminate();
};
static_assert(sizeof(SaveHeader) == 272);

inline constexpr std::uint32_t save_version = 6;
inline constexpr std::uint32_t old_save_version = 5;
inline constexpr std::size_t old_header_size = 208;

/// A part of the body: where it starts and how long it is.
struct SaveSection {
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

struct SaveImage {
    SaveHeader header;
    bytes_t body;
    std::vector<SaveSection> sections; ///< Never written: a load reads the sections in turn.
    bytes_t resume;

    SaveImage() { body.reserve(2048); }
};

/// The two images of the run: the state of the last save point, written to manual and automatic
/// slots, and the state of a suspended battle.
extern SaveImage MainSaveImage;
extern SaveImage SuspendSaveImage;

/// What the slot lists know of a slot.
struct SlotInfo {
    SaveHeader header;
    platform::file_time_t time = 0; ///< The file's last change, in UTC.
    bool valid = false;
};

namespace save_slot {
inline constexpr int quick = 0;
inline constexpr int manual_count = 100;
inline constexpr int first_automatic = 100;
inline constexpr int last_automatic = 109;
inline constexpr int suspend = 110;
inline constexpr int count = 111;
/// File numbers that are no slots.
inline constexpr int global_file = 980;
inline constexpr int suspend_backup_file = 311;
inline constexpr int working_file = 112;

inline constexpr bool is_manual(int slot) { return slot >= 0 && slot < manual_count; }
inline constexpr bool is_automatic(int slot)
{
    return slot >= first_automatic && slot <= last_automatic;
}
/// Slot n lives in file n + 1.
inline constexpr int file_number(int slot) { return slot + 1; }
} // namespace save_slot

struct SlotTableRecord {
    std::array<SlotInfo, save_slot::count> slots;
    bool loaded = false;
};
extern SlotTableRecord SlotTable;

/// The automatic slot written last; -1 until it is known.
extern int AutoSlotCursor;
/// The slot of the last whole load (-2 before any) and the clock's seconds then.
extern int LastLoadedSlot;
extern double LastLoadTime;

/// The slot of a window-menu command, or nothing for one that is not a slot command.
std::optional<int> slot_of_save_command(int command);
std::optional<int> slot_of_load_command(int command);
int save_command_of(int slot);
int load_command_of(int slot);

/// The file of a number under the save folder (`other`: the import folder).
std::u16string save_file_path(int number, bool other = false);
/// A slot's file with its extension replaced, as ".bmp" for its picture.
std::u16string SlotFilePath(bool other, int slot, std::u16string_view extension);

/// Checks and reads the header of version 6, or of version 5 (whose title is in `code_page`; 0
/// means the language's). Nothing when `bytes` hold neither; else the size of the header read.
std::optional<std::size_t> ReadSaveHeader(SaveHeader* out, byte_view_t bytes,
                                          code_page_t code_page = 0);

/// The largest save, packed or unpacked, that is written or read: far beyond what a game writes,
/// and small enough that listing a folder of damaged saves stays quick.
inline constexpr std::uint64_t largest_save = std::uint64_t{64} << 20;

/// Writes the image safely, the whole file or nothing.
bool WriteSaveFile(std::u16string_view path, const SaveImage& image);
/// The unpacked bytes of a save file; nothing for a missing, short or damaged one, which is
/// logged unless it is missing.
std::optional<bytes_t> ReadSaveBytes(std::u16string_view path);
/// Reads the header of a save file, unpacking no more of it than the header: the slot lists read a
/// folder of saves at once. Nothing for a missing, short or damaged start, logged unless missing;
/// a fault further on is found by the load.
std::optional<SaveHeader> ReadSaveFileHeader(std::u16string_view path, code_page_t code_page = 0);
/// Reads a save file into `image`, which is emptied first. False for a file that is no save.
bool LoadSaveFile(std::u16string_view path, code_page_t code_page, SaveImage& image);
/// The header version of a save file; 0 when it cannot be read.
std::uint32_t GetSaveFileVersion(std::u16string_view path);
/// Fills `out` from the header of any save file, with the file's time.
bool ReadSlotInfo(code_page_t code_page, std::u16string_view path, SlotInfo& out);

/// The program's version as a header word.
std::uint32_t program_version_word();
