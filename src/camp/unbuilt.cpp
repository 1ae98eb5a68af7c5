#include "corex/unbuilt.h"
#include "camp/buildup_menu.h"
#include "camp/itemlike_menu.h"
#include "camp/record_menu.h"
#include "camp/tool_menus.h"
#include "camp/youkon_sub_menu.h"

namespace pellmar::camp {

std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t&, std::int32_t)
{
    unbuilt("make_appraise_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_food2sweets_plugin(system_t&, const info::skillinf_t*)
{
    unbuilt("make_food2sweets_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t&, std::int32_t)
{
    unbuilt("make_extra_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_appraise_plugin(system_t&, const data::item_t&)
{
    unbuilt("make_appraise_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_extra_plugin(system_t&, const data::item_t&)
{
    unbuilt("make_extra_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t&, const data::item_t&)
{
    unbuilt("make_transfer_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_swap_plugin(system_t&, const data::item_t&)
{
    unbuilt("make_swap_plugin");
}

std::unique_ptr<itemlike_plugin_t> make_transfer_plugin(system_t&, std::int32_t)
{
    unbuilt("make_transfer_plugin");
}

} // namespace pellmar::camp
