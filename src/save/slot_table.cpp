// The slot table, the newest saves and the slot items of the window menu.

#include "adv/system_flags.h"
#include "core/window_commands.h"
#include "corex/files/data_files.h"
#include "corex/format.h"
#include "corex/language/catalog.h"
#include "corex/log.h"
#include "platform/host/menu_bar.h"
#include "save/save_image.h"
#include "save/slots.h"

namespace {

constexpr int no_data_text = 6;

platform::MenuBar* remembered_menu = nullptr;

/// The slot's entry from its file, or an empty one. Only a missing file is empty without a word.
SlotInfo read_slot(int slot)
{
    SlotInfo info;
    const std::u16string path = save_file_path(save_slot::file_number(slot));
    const std::optional<SaveHeader> header = ReadSaveFileHeader(path);
    const std::optional<file_info_t> file = header ? GetFileInfo(path) : std::nullopt;
    if (!file)
        return {};
    info.header = *header;
    if (info.header.size == 0 || info.header.marker != 1) {
        debug_printf(u"%s:%s: error. %s: no save header", u"saveload", u"RefreshSlotTable", path);
        return {};
    }
    info.time = file->write_time;
    info.valid = true;
    return info;
}

std::u16string slot_item_text(const SlotInfo& info)
{
    if (!info.valid)
        return std::u16string(catalog_text(catalog_t::saveload, no_data_text));
    const platform::calendar_time_t at = platform::local_time(info.time);
    const std::u16string date = format_text(u"%04d/%02d/%02d", at.year, at.month, at.day);
    const std::u16string time = format_text(u"%02d:%02d:%02d", at.hour, at.minute, at.second);
    return format_text(u"%s %s %s", date, time, info.header.title_text());
}

void clear_default_marks(std::vector<platform::MenuItem>& items)
{
    for (platform::MenuItem& item : items) {
        item.is_default = false;
        clear_default_marks(item.children);
    }
}

} // namespace

bool SetSlotMenuItem(platform::MenuBar& menu, int slot, bool is_default)
{
    if (slot < 0 || slot >= save_slot::count)
        return false;
    const SlotInfo& info = SlotTable.slots[slot];
    const std::u16string text = slot_item_text(info);
    if (platform::MenuItem* save = menu.find(save_command_of(slot))) {
        save->text = text;
        save->is_default = is_default;
        // Where the story forbids saving or loading, no slot offers it.
        save->enabled = slot < save_slot::manual_count && GetSystemFlag(system_flag::save_enable);
    }
    if (platform::MenuItem* load = menu.find(load_command_of(slot))) {
        load->text = text;
        load->is_default = is_default;
        load->enabled = info.valid && GetSystemFlag(system_flag::load_enable);
    }
    return true;
}

void ClearDefaultMenuItems(platform::MenuBar& menu)
{
    for (std::size_t index = 0; index < 2 && index < menu.menus.size(); ++index)
        clear_default_marks(menu.menus[index].children);
}

void RefreshSlotTable(bool force)
{
    if (force)
        SlotTable.loaded = false;
    if (SlotTable.loaded)
        return;
    for (int slot = 0; slot < save_slot::count; ++slot)
        SlotTable.slots[slot] = read_slot(slot);
    SlotTable.loaded = true;
}

void FindNewestSave()
{
    AutoSlotCursor = save_slot::last_automatic;
    RefreshSlotTable(false);
    platform::file_time_t newest = 0;
    for (int slot = save_slot::first_automatic; slot <= save_slot::last_automatic; ++slot) {
        const SlotInfo& info = SlotTable.slots[slot];
        if (info.valid && info.time >= newest) {
            newest = info.time;
            AutoSlotCursor = slot;
        }
    }
    // The ring goes on from 109 to 100: equally new saves at its start come after slot 109.
    for (int slot = save_slot::first_automatic; slot <= save_slot::last_automatic; ++slot) {
        const SlotInfo& info = SlotTable.slots[slot];
        if (!info.valid)
            continue;
        if (info.time != newest)
            break;
        AutoSlotCursor = slot;
    }
}

int NewestSlotInRange(int first, int last)
{
    int newest = -1;
    for (int slot = std::max(first, 0); slot < std::min(last, save_slot::count); ++slot) {
        const SlotInfo& info = SlotTable.slots[slot];
        if (info.valid && (newest < 0 || info.time > SlotTable.slots[newest].time))
            newest = slot;
    }
    return newest;
}

void UpdateSlotMenus(platform::MenuBar* menu)
{
    if (menu)
        remembered_menu = menu;
    if (!remembered_menu)
        return;
    RefreshSlotTable(false);
    const int newest_manual = NewestSlotInRange(0, save_slot::manual_count);
    const int newest_automatic = NewestSlotInRange(save_slot::first_automatic, save_slot::suspend);
    ClearDefaultMenuItems(*remembered_menu);
    for (int slot = 0; slot < save_slot::count; ++slot) {
        const int newest = slot < save_slot::manual_count ? newest_manual : newest_automatic;
        SetSlotMenuItem(*remembered_menu, slot, slot == newest);
    }
}
