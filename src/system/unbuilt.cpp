// The system menus that are not written yet.

#include "corex/unbuilt.h"
#include "system/system_menus.h"

void OpenSettingsDialog(int /*command*/)
{
    unbuilt("OpenSettingsDialog");
}
