#include "camp/belongings_rows.h"

#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "corex/app_settings.h"
#include "corex/numbers.h"
#include "data/query/io.h"
#include "ui/widget/menu/menu.h"

namespace pellmar::camp {

belongings_plugin_t::belongings_plugin_t(system_t& system, data::item_store store)
    : packed_itemlike_plugin_t(system, &data::item_list_for_change(store)), store(store)
{
    if (store == data::item_store::bag)
        system.io->refresh_active();
}

std::vector<data::item_t>* belongings_plugin_t::organized_row()
{
    list = &data::item_list_for_change(store);
    return packed_itemlike_plugin_t::organized_row();
}

namespace {
constexpr float screen_width = 1280.0f;
constexpr float left_of_centre = 50.0f;
constexpr std::int32_t list_top = 133;
constexpr std::int32_t sort_automatic = 3;
constexpr std::int32_t by_id = 3;

std::int32_t slot_of(const data::item_t& item)
{
    if (!item.is_equipment())
        return by_id;
    switch (item.kind()) {
    case info::unit_kind::weapon: return 0;
    case info::unit_kind::armour: return 1;
    case info::unit_kind::accessory: return 2;
    default: return by_id;
    }
}
} // namespace

void item_marker_t::remember(const data::item_t& item)
{
    const std::int32_t kept = slot_of(item);
    if (kept != by_id && item.wearer != 0)
        *this = {item.wearer, item.id, kept};
    else
        *this = {};
}

bool item_marker_t::matches(const data::item_t& item) const
{
    if (item.wearer != owner)
        return false;
    return slot == by_id ? item.id == item_id : item.is_equipment() && slot_of(item) == slot;
}

void marked_plugin_t::on_built(itemlike_menu_t&, widget::menu::menu_t& widget, std::int32_t)
{
    marked_row = take_marked_row(widget, marker);
}

int marked_plugin_t::restore_cursor_row(itemlike_menu_t& menu, bool last, int wanted) const
{
    // The equipment just handled, wherever the organizing put it.
    if (!last && marked_row >= 0)
        return marked_row;
    return belongings_plugin_t::restore_cursor_row(menu, last, wanted);
}

int take_marked_row(widget::menu::menu_t& widget, item_marker_t& marker)
{
    const item_marker_t kept = std::exchange(marker, {});
    if (AppSettings.BtlSortMode != sort_automatic || kept.empty())
        return -1;
    // Every row counts, the caption line and the organize row too.
    menu2::CMenu2& grid = widget.grid();
    const menu2::CMenu2::BuildColumnScope names(grid, 0);
    for (int row = 0; row < grid.GetBuildColumnSize(); ++row) {
        const any::CAny* payload = widget.user_data_of(grid.GetItemAt(0, row));
        const auto* entry = payload ? payload->get<row_payload_t>() : nullptr;
        const auto* item_row = entry ? dynamic_cast<const item_data_t*>(entry->first.get()) : nullptr;
        if (item_row && kept.matches(item_row->item))
            return row;
    }
    return -1;
}

position_t centred_list_position(int width)
{
    const float x = (screen_width - static_cast<float>(width)) * 0.5f - left_of_centre;
    return {static_cast<std::int32_t>(round_half_away(x)), list_top};
}

} // namespace pellmar::camp
