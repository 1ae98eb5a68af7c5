// The system menus that are not written yet.

#include "corex/unbuilt.h"
#include "system/system_menu.h"

bool ToggleSystemMenu()
{
    unbuilt("ToggleSystemMenu");
}
