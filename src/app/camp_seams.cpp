#include "app/camp_seams.h"

#include "camp/battle_menus.h"
#include "camp/system_screens.h"
#include "system/system_menus.h"

namespace {

/// The camp's load and save commands open the screens on their own, not inside the system menu.
class camp_screens_t final : public pellmar::camp::system_screens_t {
public:
    bool open_load() override { return OpenLoadMenu(true); }
    bool open_save() override { return OpenSaveMenu(true, false); }
};

} // namespace

void ConnectCamp()
{
    static camp_screens_t screens;
    pellmar::camp::set_system_screens(&screens);
    pellmar::camp::connect_battle_menus();
}
