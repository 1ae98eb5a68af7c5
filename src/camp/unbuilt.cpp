#include "corex/unbuilt.h"
#include "camp/buildup_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/record_menu.h"
#include "camp/youkon_sub_menu.h"

namespace pellmar::camp {

bool open_register_shortcut_menu(const inputter::state_t&, int, row_key_t, itemlike_menu_t&)
{
    unbuilt("open_register_shortcut_menu");
}

bool open_distribute_menu(menu_node_t&, std::int32_t)
{
    unbuilt("open_distribute_menu");
}

} // namespace pellmar::camp
