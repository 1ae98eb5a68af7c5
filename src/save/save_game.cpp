#include "save/save_game.h"

#include "adv/save_point.h"
#include "adv/system_flags.h"
#include "corex/clock.h"
#include "corex/code_page.h"
#include "corex/files/data_files.h"
#include "corex/files/save_file.h"
#include "corex/log.h"
#include "corex/product.h"
#include "data/state/game_data.h"
#include "platform/clock.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "script/variables.h"

#include <utility>

namespace {

constexpr std::uint32_t resume_version = 1;
constexpr std::size_t longest_label = 31;
/// An automatic save this soon after loading its slot overwrites that slot.
constexpr double reload_grace_seconds = 1.0;

const char16_t* log_word(int slot)
{
    if (save_slot::is_automatic(slot))
        return u"Auto";
    return slot == save_slot::suspend ? u"Interrupt" : u"Normal";
}

SaveImage& image_of_slot(int slot)
{
    return slot == save_slot::suspend ? SuspendSaveImage : MainSaveImage;
}

void write_header(SaveHeader& header, const char16_t* title, const char* label)
{
    header.size = sizeof(SaveHeader);
    header.version = save_version;
    header.marker = 1;
    header.program = program_version_word();
    std::fill(std::begin(header.key), std::end(header.key), 0);
    const std::string key = wide_to_utf8(application_key);
    std::copy(key.begin(), key.end(), header.key);
    if (title[0] != 0 && title[0] != u'*')
        header.set_title(title);
    const char16_t* script = GetScriptStackName(0);
    header.set_script(script ? wide_to_utf8(script) : std::string());
    std::string_view where = label && label[0] ? label : "";
    if (where.empty())
        if (const char* running = GetScriptStackLabel(0))
            where = running;
    header.set_label(where.size() > longest_label ? std::string_view() : where);
}

/// The script variables as the first section of the body.
void write_variables(SaveImage& image)
{
    image.body.clear();
    image.sections.clear();
    byte_writer_t writer;
    ScriptVarMap.write(writer);
    image.body = writer.take();
    image.sections.push_back({0, static_cast<std::uint32_t>(image.body.size())});
}

/// Pages and picks since the save point, for the replay of a load.
void write_resume_record(SaveImage& image)
{
    byte_writer_t writer;
    writer.u32(resume_version);
    // A save point with a label of its own resumes at that label as the script goes on from
    // there; only one made without a label is replayed to the page that was shown.
    const bool counted = SavePointState.noLabel && !GetSystemFlag(system_flag::disable_save_point);
    writer.u32(counted ? static_cast<std::uint32_t>(SavePointState.pageCount) : 0);
    writer.u32(static_cast<std::uint32_t>(SavePointState.picks.size()));
    for (const SavePointPick& pick : SavePointState.picks) {
        writer.i32(pick.result);
        writer.i32(pick.code);
    }
    image.resume = writer.take();
}

int next_automatic_slot()
{
    if (AutoSlotCursor < 0)
        FindNewestSave();
    if (LastLoadedSlot == AutoSlotCursor && LastLoadTime + reload_grace_seconds > GetElapsedSeconds())
        return AutoSlotCursor;
    LastLoadedSlot = -1;
    const int next = AutoSlotCursor + 1;
    AutoSlotCursor = save_slot::is_automatic(next) ? next : save_slot::first_automatic;
    return AutoSlotCursor;
}

/// The newest automatic save is also the global game data file, which remembers variables.
void copy_to_global_file(int slot, const SaveImage& image)
{
    const std::u16string global = save_file_path(save_slot::global_file);
    if (CopyFileRetry(global, save_file_path(save_slot::file_number(slot))))
        return;
    if (!WriteSaveFile(global, image))
        debug_printf(u"%s:%s: error. Global game data(%d) save error.", u"saveload",
                     u"SaveGameData", save_slot::global_file);
}

void update_slot_info(int slot, const SaveImage& image)
{
    SlotInfo& info = SlotTable.slots[slot];
    info.header.marker = image.header.marker;
    info.header.program = image.header.program;
    std::copy(std::begin(image.header.key), std::end(image.header.key), info.header.key);
    info.header.set_title(image.header.title_text());
    info.header.set_script(image.header.script_text());
    info.header.set_label(image.header.label_text());
    info.time = platform::host_clock().now();
    info.valid = true;
}

save_notices_t* notices = nullptr;
/// Whether the player has been told of the failing automatic saves: a full disk fails every
/// save point, and one notice says it until a save goes through again.
bool failure_told = false;

/// One notice for a run of failed saves that the game took by itself.
void note_automatic_save(bool written)
{
    if (written) {
        failure_told = false;
        return;
    }
    if (notices && !std::exchange(failure_told, true))
        notices->automatic_save_failed();
}

class save_points_impl_t final : public save_points_t {
public:
    void record(std::u16string_view title, const char* label, bool flag) override
    {
        const std::u16string text(title);
        SaveGameState(text.c_str(), label, flag, false, save_kind::main);
    }
    void load_memory_vars() override { LoadMemoryVars(); }
    void picture_taken() override { TakePendingSavePictures(); }
};

} // namespace

int SaveGameState(const char16_t* title, const char* label, bool write, bool overwrite, int kind)
{
    SaveImage& image = kind == save_kind::suspend ? SuspendSaveImage : MainSaveImage;
    const bool refresh = title == nullptr && image.body.size() >= 4 && !image.sections.empty();
    if (refresh) {
        image.body.resize(image.sections.front().length);
        image.sections.resize(1);
    } else {
        if (title)
            write_header(image.header, title, label);
        write_variables(image);
    }
    const std::size_t start = image.body.size();
    if (!WriteGameData(image.body)) {
        image.body.resize(start);
        return save_result::rejected;
    }
    image.sections.push_back(
        {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(image.body.size() - start)});
    if (!write)
        return save_result::done;
    const int slot = kind == save_kind::suspend ? save_slot::suspend : next_automatic_slot();
    return SaveGameData(save_command_of(slot), overwrite);
}

int SaveGameData(int command, bool overwrite)
{
    const std::optional<int> found = slot_of_save_command(command);
    if (!found)
        return save_result::unknown_command;
    const int slot = *found;
    SaveImage& image = image_of_slot(slot);
    RefreshSlotTable(false);
    if (!overwrite && save_slot::is_manual(slot) && SlotTable.slots[slot].valid)
        return save_result::occupied;
    // Before the first save point there is nothing to save; an empty image would replace a save.
    if (image.body.empty()) {
        debug_printf(u"%s:%s: error. %s game data(%d) nothing to save.", u"saveload",
                     u"SaveGameData", log_word(slot), save_slot::file_number(slot));
        return save_result::not_written;
    }
    write_resume_record(image);
    const bool written = WriteSaveFile(save_file_path(save_slot::file_number(slot)), image);
    if (!save_slot::is_manual(slot))
        note_automatic_save(written);
    // A save that did not reach the disk is no save: the slot keeps what it listed before, and
    // the caller learns of it, an automatic or suspend save too (the player is told once above),
    // rather than being told that a save is there which a load would not find.
    if (!written) {
        debug_printf(u"%s:%s: error. %s game data(%zu) save error.", u"saveload", u"SaveGameData",
                     log_word(slot), static_cast<std::size_t>(save_slot::file_number(slot)));
        return save_result::not_written;
    }
    if (save_slot::is_automatic(slot)) {
        copy_to_global_file(slot, image);
        DeleteSlotPicture(slot);
        if (!IsReplaying())
            PendingPictureSlots.push_back(slot);
    } else {
        StoreSavePicture(slot);
    }
    update_slot_info(slot, image);
    return save_result::done;
}

void set_save_notices(save_notices_t* installed)
{
    notices = installed;
    failure_told = false;
}

void InstallSavePoints()
{
    static save_points_impl_t points;
    set_save_points(&points);
}
