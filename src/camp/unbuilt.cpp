#include "corex/unbuilt.h"
#include "camp/belongings_menu.h"
#include "camp/buildup_menu.h"
#include "camp/config_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/lower_menu.h"
#include "camp/record_menu.h"
#include "camp/refine_menu.h"
#include "camp/shop_menus.h"
#include "camp/storage_menus.h"
#include "camp/tool_menus.h"
#include "camp/valet_plugins.h"

namespace pellmar::camp {

bool open_register_shortcut_menu(const inputter::state_t&, int, row_key_t, itemlike_menu_t&)
{
    unbuilt("open_register_shortcut_menu");
}

std::unique_ptr<itemlike_plugin_t> make_belongings_plugin(system_t&, text_id)
{
    unbuilt("make_belongings_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_sell_plugin(system_t&, std::int32_t)
{
    unbuilt("make_sell_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_buy_plugin(system_t&)
{
    unbuilt("make_buy_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_refine_plugin(system_t&, std::int32_t)
{
    unbuilt("make_refine_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_entrust_plugin(system_t&)
{
    unbuilt("make_entrust_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_withdraw_plugin(system_t&)
{
    unbuilt("make_withdraw_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_delivery_plugin(system_t&)
{
    unbuilt("make_delivery_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t&, std::int32_t)
{
    unbuilt("make_appraise_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_food2sweets_plugin(system_t&, const info::skillinf_t*)
{
    unbuilt("make_food2sweets_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t&, std::int32_t)
{
    unbuilt("make_transfer_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_youkon_plugin(system_t&)
{
    unbuilt("make_youkon_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_youriki_plugin(system_t&)
{
    unbuilt("make_youriki_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_buildup_plugin(system_t&)
{
    unbuilt("make_buildup_plugin");
}

bool open_lower_menu(menu_node_t&, const underfoot_t&, const inputter::state_t&)
{
    unbuilt("open_lower_menu");
}

bool open_record_menu(menu_node_t&, const inputter::state_t&)
{
    unbuilt("open_record_menu");
}

bool open_config_menu(menu_node_t&, const inputter::state_t&)
{
    unbuilt("open_config_menu");
}

} // namespace pellmar::camp
