// The system menus that are not written yet.

#include "corex/unbuilt.h"
#include "system/system_menus.h"

bool OpenSaveMenu(bool /*group*/, bool /*flag*/)
{
    unbuilt("OpenSaveMenu");
}

bool OpenLoadMenu(bool /*group*/)
{
    unbuilt("OpenLoadMenu");
}

bool ToggleSystemMenu()
{
    unbuilt("ToggleSystemMenu");
}

void OpenSettingsDialog(int /*command*/)
{
    unbuilt("OpenSettingsDialog");
}

bool OpenImportMenu(std::uint32_t /*code_page*/)
{
    unbuilt("OpenImportMenu");
}
