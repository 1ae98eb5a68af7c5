// The window menu's slot commands, which scripts post too.

#include "device/sound/sound_effects.h"
#include "save/save_image.h"
#include "system/menu_stack.h"
#include "system/system_menus.h"

bool DoSlotCommand(int command, int ask, int result_box)
{
    if (const std::optional<int> slot = slot_of_save_command(command)) {
        SaveAndNotify(*slot, command, false, ask, result_box, true, {});
        return false;
    }
    if (const std::optional<int> slot = slot_of_load_command(command)) {
        LoadAndNotify(*slot, command, false, ask, result_box, true, {}, {});
        return true;
    }
    pellmar::sound::play_se(u"se003");
    return false;
}
