#pragma once

#include "camp/node.h"
#include "device/sound/sound_effects.h"
#include "ui/menu2/menu_item.h"

namespace pellmar::camp {

/// Opens the menu that `make` builds beside `menu`, for its decided `item`: the opener keeps its
/// cursor and marks the row, with "se001". False, with "se003", when it did not open.
template <class Make>
bool open_child_menu(menu_node_t& menu, menu2::CMenu2Item* item, const inputter::state_t& state,
                     const Make& make)
{
    const auto hold = menu.self.lock();
    const position_restorer_t::store_t record = menu.capture_position();
    const auto child = make();
    if (!child || !child->attached || !child->widget) {
        sound::play_se(sound::cue::refuse);
        return false;
    }
    menu.cursor_memory = record;
    state.consume();
    if (item)
        item->SetMarkedColour();
    sound::play_se(sound::cue::decide);
    return true;
}

} // namespace pellmar::camp
