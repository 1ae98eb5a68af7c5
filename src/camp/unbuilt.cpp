#include "camp/itemlike_menu.h"
#include "corex/unbuilt.h"

namespace pellmar::camp {

bool open_register_shortcut_menu(const inputter::state_t&, int, row_key_t, itemlike_menu_t&)
{
    unbuilt("open_register_shortcut_menu");
}

} // namespace pellmar::camp
