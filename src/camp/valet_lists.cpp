#include "camp/valet_lists.h"

#include "camp/balloon_viewer.h"
#include "camp/itemlike_menu.h"
#include "camp/money_viewer.h"
#include "camp/system.h"
#include "camp/valet_balloon.h"
#include "camp/valet_plugins.h"
#include "camp/valet_submenu.h"
#include "camp/valet_tables.h"
#include "camp/youkon_sub_menu.h"
#include "corex/format.h"
#include "corex/numbers.h"
#include "data/info/tables.h"
#include "data/text/text_tables.h"
#include "data/valet/youkon.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/menu_item.h"
#include "ui/widget/menu/menu.h"

#include <cmath>
#include <limits>
#include <map>

namespace pellmar::camp {
namespace {

constexpr std::int32_t list_y = 133;
constexpr std::int32_t all_parts = 4;
constexpr std::int32_t unsorted = std::numeric_limits<std::int32_t>::max();

std::int32_t total_youkon(std::int32_t valet_id)
{
    const data::youkon_t youkon = data::valet_youkon_block(valet_id);
    return youkon[1] + youkon[2] + youkon[3];
}

valet_under_line under_line_of(std::int32_t info_kind)
{
    switch (info_kind) {
    case 1: return valet_under_line::level;
    case 2: return valet_under_line::youkon;
    case 3: return valet_under_line::youriki;
    default: return valet_under_line::none;
    }
}

} // namespace

void add_valet_sheet(system_t& system, itemlike_data_t::pieces_t& parts, std::int32_t valet_id,
                     std::int32_t info_kind)
{
    if (system.balloon_viewer)
        parts.push_back(
            valet_balloon_plain(*system.balloon_viewer, valet_id, under_line_of(info_kind)));
}

valetslike_menu_t::data_t::data_t(system_t* system, const itemlike_menu_t* parent,
                                  std::int32_t valet_id, std::int32_t info_kind)
    : itemlike_data_t(system), key_id(valet_id), valet_id(valet_id), info_kind(info_kind)
{
    if (parent)
        this->parent = parent->self;
}

void valetslike_menu_t::data_t::describe(pieces_t& pieces, std::int32_t /*mode*/) const
{
    describe_parts(pieces, system->balloon_viewer.get());
    shown_parts.assign(pieces.begin(), pieces.end());
}

void valetslike_menu_t::data_t::on_focus(pieces_t& pieces) const
{
    describe(pieces, 0);
}

void valetslike_menu_t::plugin_t::on_attach(position_t& position)
{
    constexpr double layout_width = 1280.0;
    constexpr double left_of_centre = 50.0;
    const double x = (layout_width - menu_width()) * 0.5 - left_of_centre;
    position = {real_to_int(round_half_even(x)), list_y};
}

void valetslike_menu_t::plugin_t::populate(widget::menu::menu_t& widget, itemlike_menu_t& menu)
{
    std::multimap<std::int32_t, std::int32_t> order;
    for (const auto& [id, valet] : data::valet_map()) {
        if (valet.temporary)
            continue;
        const info::unitinf_t* unit = info::find_unitinf(id);
        order.emplace(unit ? unit->sort_order : unsorted, id);
    }
    for (const auto& [key, id] : order)
        add_row(widget, make_row(menu, id));
}

wstring_t base_valets_menu_t::data_t::label() const
{
    return bt_name(valet_id);
}

wstring_t youkon_menu_t::data_t::right_text() const
{
    return FormatString(u"%I32i%s", total_youkon(valet_id), u"");
}

result_id youkon_menu_t::data_t::decide(itemlike_menu_t& menu, menu2::CMenu2Item& item,
                                        const inputter::state_t& state, bool /*flag*/) const
{
    const position_restorer_t::store_t record = menu.capture_position();
    if (!mark_opened(menu, item, state, record,
                     pre_shared::make<youkon_sub_menu_t>(*system, menu.chain, valet_id)))
        return result_id::refused;
    sound::play_se(u"se001");
    return result_id::stay;
}

void youkon_menu_t::data_t::describe_parts(pieces_t& parts, balloon_viewer_t* viewer) const
{
    if (viewer)
        add_valet_sheet(*system, parts, valet_id, info_kind);
    if (auto table = show_youkon_table(valet_id, all_parts, nullptr, 0))
        parts.push_back(std::move(table));
}

youkon_menu_t::plugin_t::plugin_t(system_t& system) : valet_plugin_t(system)
{
    if (auto* counter = dynamic_cast<dynamic_youkon_viewer_t*>(system.money_viewer.get()))
        pending_youkon =
            counter->select_target(std::make_shared<gameid::RACE_ID>(party_youkon_target), true);
}

std::unique_ptr<itemlike_plugin_t> make_youkon_plugin(system_t& system)
{
    return std::make_unique<youkon_menu_t::plugin_t>(system);
}

} // namespace pellmar::camp
