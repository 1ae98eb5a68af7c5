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

void SaveAndNotify(int /*slot*/, int /*command*/, bool /*group*/, int /*ask*/, int /*result_box*/,
                   bool /*from_window*/, std::function<void(int)> /*notify*/)
{
    unbuilt("SaveAndNotify");
}

void LoadAndNotify(int /*slot*/, int /*command*/, bool /*group*/, int /*ask*/, int /*result_box*/,
                   bool /*from_window*/, std::function<void(int)> /*notify*/,
                   load_source_t /*source*/)
{
    unbuilt("LoadAndNotify");
}

void OpenSettingsDialog(int /*command*/)
{
    unbuilt("OpenSettingsDialog");
}
