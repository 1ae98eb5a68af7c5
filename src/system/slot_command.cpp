// The window menu's slot commands, which scripts post too.

#include "adv/system_flags.h"
#include "device/sound/sound_effects.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "system/menu_stack.h"
#include "system/system_menus.h"

bool DoSlotCommand(int command, int ask, int result_box)
{
    if (const std::optional<int> slot = slot_of_save_command(command)) {
        // Where the story forbids saving (a scene watched again, say), no command writes a slot.
        if (!GetSystemFlag(system_flag::save_enable)) {
            pellmar::sound::play_se(u"se003");
            return false;
        }
        SaveAndNotify(*slot, command, false, ask, result_box, true, {});
        return false;
    }
    if (const std::optional<int> slot = slot_of_load_command(command)) {
        // An empty slot has nothing to ask about and nothing to load: the command is refused, as
        // the window menu's greyed entry refuses it.
        if (!SlotHoldsSave(*slot)) {
            pellmar::sound::play_se(u"se003");
            return false;
        }
        LoadAndNotify(*slot, command, false, ask, result_box, true, {}, {});
        return true;
    }
    pellmar::sound::play_se(u"se003");
    return false;
}

bool SlotHoldsSave(int slot)
{
    if (slot < 0 || slot >= save_slot::count)
        return false;
    SlotInfo info;
    return ReadSlotInfo(0, save_file_path(save_slot::file_number(slot)), info) && info.valid;
}
