#pragma once

#include "camp/itemlike_menu.h"
#include "camp/system.h"
#include "core/pre_shared.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/menu_item.h"

namespace pellmar::camp {

/// Marks `item` chosen and keeps the list's cursor as `record` tells, once `sub` stands beside the
/// list; a buzz and false when no menu attached.
template <class Sub>
bool mark_opened(itemlike_menu_t& menu, menu2::CMenu2Item& item, const inputter::state_t& state,
                 const position_restorer_t::store_t& record, const std::shared_ptr<Sub>& sub)
{
    if (!sub || !sub->is_attached()) {
        sound::play_se(u"se003");
        return false;
    }
    menu.cursor_memory = record;
    state.consume();
    item.SetMarkedColour();
    return true;
}

/// Opens `Menu` beside the valet list for `row`'s valet. A menu that offered nothing
/// (`Menu::rows_ready` false) buzzes, and the valet's panels go back into the balloon it keeps.
template <class Menu>
result_id open_valet_submenu(const typename Menu::data_t& row, itemlike_menu_t& menu,
                             menu2::CMenu2Item& item, const inputter::state_t& state)
{
    const position_restorer_t::store_t record = menu.capture_position();
    if (!mark_opened(menu, item, state, record,
                     pre_shared::make<Menu>(*row.system, menu.chain, row)))
        return result_id::refused;
    sound::play_se(Menu::rows_ready ? u"se001" : u"se003");
    if (!Menu::rows_ready)
        if (const auto shown = Menu::current.lock())
            row.describe_parts(shown->kept_pieces, row.system->balloon_viewer.get());
    return result_id::stay;
}

} // namespace pellmar::camp
