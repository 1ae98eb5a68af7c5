// Copying, exchanging and deleting slots. Each step first backs up what it will replace, and puts
// the backups back when a later step fails: a slot is either changed whole or left as it was. A
// note beside the backups names the change and the game making it while it is under way, so that
// one cut off by a kill is undone at the next start, and one that another game is making is not.
// A file that was not there before the change is removed again by name; a copy never takes a
// missing file for an empty one, so a backup that went missing never costs a save.

#include "corex/files/data_files.h"
#include "corex/files/game_path.h"
#include "corex/files/save_file.h"
#include "corex/files/user_folder_lock.h"
#include "corex/format.h"
#include "corex/log.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "platform/processes.h"
#include "save/save_image.h"
#include "save/slots.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int attempts = 10;
constexpr double retry_seconds = 0.05;

/// Another program holding a file for a moment.
bool is_transient(int error)
{
    return error == EBUSY || error == ETXTBSY || error == EAGAIN;
}

std::u16string working_file(std::u16string_view extension)
{
    return replace_path_extension(save_file_path(save_slot::working_file), extension);
}

std::u16string slot_file(int slot)
{
    return save_file_path(save_slot::file_number(slot));
}

std::u16string slot_picture(int slot)
{
    return SlotFilePath(false, slot, u".bmp");
}

bool is_there(std::u16string_view path)
{
    return platform::is_file(disk_path(path));
}

using copy_list_t = std::vector<std::pair<std::u16string, std::u16string>>;

/// One file of a change made as another is: a copy of it, or its removal when that other was not
/// there (`nothing`).
struct carry_t {
    std::u16string destination;
    std::u16string source;
    bool nothing = false;
};

/// Carries each in turn; false at the first that fails.
bool carry_all(const std::vector<carry_t>& files)
{
    for (const carry_t& file : files) {
        const bool carried = file.nothing ? DeleteFileRetry(file.destination) == 0
                                          : CopyFileRetry(file.destination, file.source);
        if (!carried)
            return false;
    }
    return true;
}

void delete_all(const std::vector<std::u16string>& paths)
{
    for (const std::u16string& path : paths)
        DeleteFileRetry(path);
}

/// A copy or exchange of slots, by the slots it changes. While it changes them its note lies in the
/// save folder, so that the game puts back the backups when it was cut off.
struct slot_change_t {
    enum class kind_t { copy, swap };
    kind_t kind = kind_t::copy;
    int first = -1;  ///< The destination of a copy, or slot b of an exchange.
    int second = -1; ///< Slot a of an exchange.
    platform::process_t writer = platform::this_process();
    /// Bit n: the slot file of the n-th pair of `roll_back()` was not there before the change.
    unsigned absent = 0;

    static std::u16string note_path() { return working_file(u".undo"); }

    /// The backups and the work files, all of which go when the change is over.
    std::vector<std::u16string> work_files() const
    {
        if (kind == kind_t::copy)
            return {working_file(u".body.bak"), working_file(u".snap.bak"),
                    working_file(u".snap.wrk")};
        return {working_file(u".b.body.bak"), working_file(u".a.body.bak"),
                working_file(u".b.snap.bak"), working_file(u".a.snap.bak"),
                working_file(u".a.snap.wrk"), working_file(u".b.snap.wrk")};
    }

    /// What puts each changed file back as it was: pairs of (slot file, backup).
    copy_list_t roll_back() const
    {
        if (kind == kind_t::copy)
            return {{slot_file(first), working_file(u".body.bak")},
                    {slot_picture(first), working_file(u".snap.bak")}};
        return {{slot_file(first), working_file(u".b.body.bak")},
                {slot_file(second), working_file(u".a.body.bak")},
                {slot_picture(first), working_file(u".b.snap.bak")},
                {slot_picture(second), working_file(u".a.snap.bak")}};
    }

    std::u16string describe() const
    {
        if (kind == kind_t::copy)
            return format_text(u"the copy to slot %d", first);
        return format_text(u"the move between slots %d and %d", first, second);
    }

    /// Backs up every file that the change will replace, and notes those that are not there.
    bool take_backups()
    {
        absent = 0;
        std::vector<carry_t> backups;
        unsigned bit = 1;
        for (const auto& [slot_path, backup] : roll_back()) {
            const bool missing = !is_there(slot_path);
            absent |= missing ? bit : 0;
            backups.push_back({backup, slot_path, missing});
            bit <<= 1;
        }
        return carry_all(backups);
    }

    bool was_absent(std::size_t pair) const { return (absent >> pair & 1) != 0; }

    /// Written whole before the first slot file changes.
    bool write_note() const
    {
        const std::string text =
            format_text("%s %d %d %d %llu %u\n", kind == kind_t::copy ? "copy" : "swap", first,
                        second, writer.id, static_cast<unsigned long long>(writer.started), absent);
        return SaveFile(note_path(), byte_view_t(reinterpret_cast<const std::uint8_t*>(text.data()),
                                                 text.size()));
    }

    /// The change a note names; nothing when there is none, or it names no change (`damaged`),
    /// or it cannot be read now (`unread`).
    static std::optional<slot_change_t> read_note(bool& damaged, bool& unread)
    {
        constexpr std::uint64_t largest_note = 4096;
        damaged = false;
        const std::optional<bytes_t> bytes = load_data_file(note_path(), 0, largest_note);
        unread = !bytes && platform::entry_exists(disk_path(note_path()));
        if (!bytes)
            return std::nullopt;
        const std::string text(bytes->begin(), bytes->end());
        char word[8] = {};
        slot_change_t change;
        unsigned long long started = 0;
        change.writer = {};
        const int fields = std::sscanf(text.c_str(), "%7s %d %d %d %llu %u", word, &change.first,
                                       &change.second, &change.writer.id, &started, &change.absent);
        change.writer.started = started;
        const std::string_view kind(word);
        change.kind = kind == "copy" ? kind_t::copy : kind_t::swap;
        damaged = (fields != 3 && fields != 6) || (kind != "copy" && kind != "swap") ||
                  !save_slot::is_manual(change.first) ||
                  (change.kind == kind_t::swap && !save_slot::is_manual(change.second));
        if (damaged)
            return std::nullopt;
        // An older game noted neither itself nor the missing files: a backup that is not there
        // stood for a file that was not.
        if (fields == 3) {
            unsigned bit = 1;
            for (const auto& pair : change.roll_back()) {
                change.absent |= platform::entry_exists(disk_path(pair.second)) ? 0 : bit;
                bit <<= 1;
            }
        }
        return change;
    }

    /// Whether another game that still runs is making the change. While this game holds the user
    /// folder no other can be changing its slots, whatever runs under the number in the note.
    bool made_elsewhere() const
    {
        return writer != platform::this_process() && !HoldsUserFolder() && still_runs(writer);
    }

    /// Puts one file back as it was: a file that was not there goes again; a backup that went
    /// missing leaves the file as it stands, since it is all that is left.
    bool put_back(std::size_t pair, const std::u16string& slot_path,
                  const std::u16string& backup) const
    {
        if (was_absent(pair))
            return DeleteFileRetry(slot_path) == 0;
        if (!platform::entry_exists(disk_path(backup))) {
            debug_printf(u"%s:%s: error. the backup %s of %s is missing; the file stays as it is",
                         u"saveload", u"SlotChange", backup, slot_path);
            return true;
        }
        return CopyFileRetry(slot_path, backup);
    }

    /// Ends the change: the note goes first, so a kill afterwards leaves only stale work files.
    void finish() const
    {
        DeleteFileRetry(note_path());
        delete_all(work_files());
    }

    /// Puts every backup back. When one cannot go back, the note and the work files stay, and
    /// the game tries again at the next start, or before the next copy or move.
    bool undo() const
    {
        // Every pair, also those after one that fails: a roll-back puts back all it can.
        bool all = true;
        std::size_t pair = 0;
        for (const auto& [slot_path, backup] : roll_back())
            all = put_back(pair++, slot_path, backup) && all;
        if (!all) {
            debug_printf(u"%s:%s: error. %s could not be undone: its backups stay in %s",
                         u"saveload", u"SlotChange", describe(), note_path());
            return false;
        }
        finish();
        return true;
    }
};

} // namespace

bool UndoUnfinishedSlotChange()
{
    bool damaged = false;
    bool unread = false;
    const std::optional<slot_change_t> change = slot_change_t::read_note(damaged, unread);
    // Its backups may be all that is left of a save: they stay until the note can be read.
    if (unread)
        return false;
    if (change && change->made_elsewhere()) {
        debug_printf(u"%s:%s: %s is under way in another game, which runs: it is left to it",
                     u"saveload", u"UndoUnfinishedSlotChange", change->describe());
        return false;
    }
    if (!change) {
        // Without a note no slot was changed yet, or the change was over: what is left is stale.
        if (damaged)
            debug_printf(u"%s:%s: error. %s names no copy or move; it is removed", u"saveload",
                         u"UndoUnfinishedSlotChange", slot_change_t::note_path());
        DeleteFileRetry(slot_change_t::note_path());
        delete_all(slot_change_t{slot_change_t::kind_t::copy}.work_files());
        delete_all(slot_change_t{slot_change_t::kind_t::swap}.work_files());
        return true;
    }
    if (!change->undo())
        return false;
    debug_printf(u"%s:%s: %s was cut off; its slots are as they were before it", u"saveload",
                 u"UndoUnfinishedSlotChange", change->describe());
    if (SlotTable.loaded)
        RefreshSlotTable(true);
    return true;
}

int DeleteFileRetry(std::u16string_view path)
{
    if (path.empty())
        return 3;
    const platform::path_t file = disk_path(path);
    int error = 0;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (platform::remove_file(file))
            return 0;
        error = platform::last_file_error();
        if (!is_transient(error))
            break;
        platform::host_clock().sleep(retry_seconds);
    }
    return error == 0 ? -1 : error;
}

bool CopyFileRetry(std::u16string_view destination, std::u16string_view source)
{
    if (destination.empty() || source.empty())
        return false;
    const platform::path_t from = disk_path(source);
    const platform::path_t to = disk_path(destination);
    // A missing source is no empty file: the destination stays as it is.
    for (int attempt = 0; attempt < attempts && platform::is_file(from); ++attempt) {
        if (platform::duplicate_file(from, to))
            return true;
        if (!is_transient(platform::last_file_error()))
            return false;
        platform::host_clock().sleep(retry_seconds);
    }
    return false;
}

bool CopySlot(int destination, int source)
{
    if (source < 0 || source >= save_slot::suspend || !SlotTable.slots[source].valid ||
        !save_slot::is_manual(destination))
        return false;
    if (destination == source)
        return true;
    // A change that could not be undone before keeps its backups, which this one would replace.
    if (!UndoUnfinishedSlotChange())
        return false;
    slot_change_t change{slot_change_t::kind_t::copy, destination};
    const std::u16string picture_work = working_file(u".snap.wrk");
    const SlotInfo kept = SlotTable.slots[destination];

    if (!change.take_backups() ||
        !carry_all({{picture_work, slot_picture(source), !is_there(slot_picture(source))}}) ||
        !RetagSlotPicture(picture_work, source, destination) || !change.write_note()) {
        change.finish();
        return false;
    }
    // The copy goes on without a picture when the source has none, or none that checks out.
    if (carry_all({{slot_file(destination), slot_file(source)},
                   {slot_picture(destination), picture_work, !is_there(picture_work)}})) {
        SlotTable.slots[destination] = SlotTable.slots[source];
        change.finish();
        return true;
    }
    SlotTable.slots[destination] = kept;
    if (!change.undo())
        RefreshSlotTable(true);
    return false;
}

bool SwapSlots(int b, int a)
{
    if (!save_slot::is_manual(a) || !save_slot::is_manual(b) ||
        (!SlotTable.slots[a].valid && !SlotTable.slots[b].valid))
        return false;
    if (a == b)
        return true;
    if (!UndoUnfinishedSlotChange())
        return false;
    slot_change_t change{slot_change_t::kind_t::swap, b, a};
    const std::u16string b_body = working_file(u".b.body.bak");
    const std::u16string a_body = working_file(u".a.body.bak");
    const std::u16string b_picture = working_file(u".b.snap.bak");
    const std::u16string a_picture = working_file(u".a.snap.bak");
    const std::u16string a_work = working_file(u".a.snap.wrk");
    const std::u16string b_work = working_file(u".b.snap.wrk");
    const SlotInfo kept_a = SlotTable.slots[a];
    const SlotInfo kept_b = SlotTable.slots[b];

    // The pairs of `roll_back()`: b's file, a's file, b's picture, a's picture.
    if (!change.take_backups() ||
        !carry_all({{a_work, a_picture, change.was_absent(3)},
                    {b_work, b_picture, change.was_absent(2)}}) ||
        !RetagSlotPicture(a_work, a, b) || !RetagSlotPicture(b_work, b, a) ||
        !change.write_note()) {
        change.finish();
        return false;
    }
    if (carry_all({{slot_file(b), a_body, change.was_absent(1)},
                   {slot_file(a), b_body, change.was_absent(0)},
                   {slot_picture(b), a_work, !is_there(a_work)},
                   {slot_picture(a), b_work, !is_there(b_work)}})) {
        std::swap(SlotTable.slots[a], SlotTable.slots[b]);
        change.finish();
        return true;
    }
    SlotTable.slots[a] = kept_a;
    SlotTable.slots[b] = kept_b;
    if (!change.undo())
        RefreshSlotTable(true);
    return false;
}

bool DeleteSlot(int slot)
{
    if (!save_slot::is_manual(slot))
        return false;
    if (DeleteFileRetry(slot_file(slot)) != 0)
        return false;
    DeleteSlotPicture(slot);
    SlotTable.slots[slot] = {};
    return true;
}

bool RestoreSuspendSave()
{
    const std::u16string suspend = slot_file(save_slot::suspend);
    const std::u16string backup = save_file_path(save_slot::suspend_backup_file);
    if (is_exist_data_file(suspend) || !is_exist_data_file(backup))
        return true;
    if (CopyFileRetry(suspend, backup)) {
        DeleteFileRetry(backup);
        DeleteSlotPicture(save_slot::suspend);
        RefreshSlotTable(true);
    }
    return true;
}

void RemoveUnfinishedSaves()
{
    const platform::path_t folder = disk_path(save_file_path(save_slot::global_file)).parent_path();
    if (const std::size_t removed = platform::remove_abandoned_temporaries(folder))
        debug_printf(u"%s:%s: removed %zu unfinished files", u"saveload", u"RemoveUnfinishedSaves",
                     removed);
}
