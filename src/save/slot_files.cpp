// Copying, exchanging and deleting slots. Each step first backs up what it will replace, and puts
// the backups back when a later step fails: a slot is either changed whole or left as it was.

#include "corex/files/data_files.h"
#include "corex/files/game_path.h"
#include "corex/log.h"
#include "platform/clock.h"
#include "platform/file.h"
#include "save/save_image.h"
#include "save/slots.h"

#include <cerrno>
#include <initializer_list>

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

/// Copies each pair (destination, source); false at the first that fails.
bool copy_all(std::initializer_list<std::pair<std::u16string, std::u16string>> copies)
{
    for (const auto& [destination, source] : copies)
        if (!CopyFileRetry(destination, source))
            return false;
    return true;
}

void delete_all(std::initializer_list<std::u16string> paths)
{
    for (const std::u16string& path : paths)
        DeleteFileRetry(path);
}

} // namespace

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
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (!platform::is_file(from))
            break;
        if (platform::duplicate_file(from, to))
            return true;
        if (!is_transient(platform::last_file_error()))
            return false;
        platform::host_clock().sleep(retry_seconds);
    }
    // A copy of nothing is nothing.
    return !platform::is_file(from) && DeleteFileRetry(destination) == 0;
}

bool CopySlot(int destination, int source)
{
    if (source < 0 || source >= save_slot::suspend || !SlotTable.slots[source].valid ||
        !save_slot::is_manual(destination))
        return false;
    if (destination == source)
        return true;
    const std::u16string body_backup = working_file(u".body.bak");
    const std::u16string picture_backup = working_file(u".snap.bak");
    const std::u16string picture_work = working_file(u".snap.wrk");
    const SlotInfo kept = SlotTable.slots[destination];

    bool done = copy_all({{body_backup, slot_file(destination)},
                          {picture_backup, slot_picture(destination)},
                          {picture_work, slot_picture(source)}}) &&
                RetagSlotPicture(picture_work, source, destination);
    bool backups_needed = false;
    if (done) {
        done = copy_all({{slot_file(destination), slot_file(source)},
                         {slot_picture(destination), picture_work}});
        if (done) {
            SlotTable.slots[destination] = SlotTable.slots[source];
        } else {
            backups_needed = !copy_all({{slot_file(destination), body_backup},
                                        {slot_picture(destination), picture_backup}});
            SlotTable.slots[destination] = kept;
        }
    }
    if (backups_needed)
        debug_printf(u"%s:%s: error. kept %s", u"saveload", u"CopySlot", body_backup);
    else
        delete_all({body_backup, picture_backup});
    DeleteFileRetry(picture_work);
    return done;
}

bool SwapSlots(int b, int a)
{
    if (!save_slot::is_manual(a) || !save_slot::is_manual(b) ||
        (!SlotTable.slots[a].valid && !SlotTable.slots[b].valid))
        return false;
    if (a == b)
        return true;
    const std::u16string b_body = working_file(u".b.body.bak");
    const std::u16string a_body = working_file(u".a.body.bak");
    const std::u16string b_picture = working_file(u".b.snap.bak");
    const std::u16string a_picture = working_file(u".a.snap.bak");
    const std::u16string a_work = working_file(u".a.snap.wrk");
    const std::u16string b_work = working_file(u".b.snap.wrk");
    const SlotInfo kept_a = SlotTable.slots[a];
    const SlotInfo kept_b = SlotTable.slots[b];

    bool done = copy_all({{b_body, slot_file(b)},
                          {a_body, slot_file(a)},
                          {b_picture, slot_picture(b)},
                          {a_picture, slot_picture(a)},
                          {a_work, a_picture},
                          {b_work, b_picture}}) &&
                RetagSlotPicture(a_work, a, b) && RetagSlotPicture(b_work, b, a);
    bool backups_needed = false;
    if (done) {
        done = copy_all({{slot_file(b), a_body},
                         {slot_file(a), b_body},
                         {slot_picture(b), a_work},
                         {slot_picture(a), b_work}});
        if (done) {
            std::swap(SlotTable.slots[a], SlotTable.slots[b]);
        } else {
            backups_needed = !copy_all({{slot_file(b), b_body},
                                        {slot_file(a), a_body},
                                        {slot_picture(b), b_picture},
                                        {slot_picture(a), a_picture}});
            SlotTable.slots[a] = kept_a;
            SlotTable.slots[b] = kept_b;
        }
    }
    if (backups_needed)
        debug_printf(u"%s:%s: error. kept %s", u"saveload", u"SwapSlots", b_body);
    else
        delete_all({b_body, a_body, b_picture, a_picture});
    return done;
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
